# Helpers for the real-window tests; sourced by each test inside its own virtual display.

# A private program folder: learner files written by the test never land in the build tree,
# and a private TMPDIR keeps its single-copy lock apart from a copy the developer is running.
make_program_folder() {
    local exe=$1 dir
    dir=$(mktemp -d)
    cp "$exe" "$dir/"
    cp "$(dirname "$exe")"/*.wav "$(dirname "$exe")"/*.so "$dir/" 2>/dev/null || true
    mkdir -p "$dir/tmp"
    echo "$dir"
}

# Re-runs the calling test on a virtual display of its own, the size of a common school laptop.
run_in_xvfb() {
    if [ -z "${INSIDE_XVFB:-}" ]; then
        exec env INSIDE_XVFB=1 xvfb-run -a -s "-screen 0 1366x768x24" bash "$@"
    fi
}

# Starts the program from a private folder of its own; sets $dir and $pid, and cleans up at exit.
start_program() {
    dir=$(make_program_folder "$1")
    export TMPDIR=$dir/tmp
    cd "$dir"
    ./kotonohamaru &
    pid=$!
    trap 'kill $pid 2>/dev/null || true; pkill -f "$dir/kotonohamaru" 2>/dev/null || true; rm -rf "$dir"' EXIT
}

# Waits for a window whose title matches, printing its id.
wait_window() {
    local name=$1 seconds=${2:-20}
    timeout "$seconds" xdotool search --sync --onlyvisible --name "$name" | head -n 1
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Adds a learner through learner selection, from the cover screen, the way a child does it:
# "試験モード", "あたらしい名前", a level, the name typed into its box, then "はじめる".
# Level 1, 2 or 3 is 初級, 中級 or 上級.
add_learner() {
    local name=$1 level=$2 shot=${3:-} dialog X Y WIDTH HEIGHT SCREEN menu
    # "試験モード" lies at k × (550, 50) with a size of k × (350, 100), k = client height / 722.
    xdotool mousemove 700 110 click 1
    dialog=$(wait_window 'がくしゅうするひとをえらびます' 10) || fail "learner selection did not open"
    [ -n "$dialog" ] || fail "learner selection did not open"
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    menu=$((HEIGHT - 268))
    click_twips() { xdotool mousemove $((X + $1 / 15)) $((Y + menu + $2 / 15)) click 1; sleep 0.3; }
    click_twips 3300 360                         # "あたらしい名前"
    click_twips 4900 $((1320 + (level - 1) * 600)) # the level inside its frame at (3840, 840)
    click_twips 1500 960                         # the name box, as a child clicks it before typing
    xdotool type --delay 30 "$name"
    [ -z "$shot" ] || import -window root "$shot"
    click_twips 3100 3600                        # "はじめる"
    sleep 1
}
