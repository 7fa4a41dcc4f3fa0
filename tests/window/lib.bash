# Helpers for the real-window tests; sourced by each test inside its own virtual display.

# Window titles are Japanese: xdotool matches them only in a UTF-8 locale, which a login without
# one (a plain sudo user on a minimal system) does not have. C.UTF-8 is always there on Debian.
export LC_ALL=C.UTF-8

# Under `set -e`, a command that fails where no check of the test looks at it ends the test without
# a word; this names it, so that a failure on another machine can be read from the log alone. Only
# the test's own shell speaks: a command substitution or a background step that fails is for its
# caller to judge.
set -E
trap '[ "$BASHPID" != "$$" ] || echo "stopped at ${BASH_SOURCE[0]##*/} line $LINENO: $BASH_COMMAND (exit $?)" >&2' ERR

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

# A display number to start looking for a free one from, so that tests started together seldom
# try the same one: xvfb-run -a moves on to the next number, but only ten times.
display_to_try() {
    echo $((100 + RANDOM % 800))
}

# Re-runs the calling test on a virtual display of its own, the size of a common school laptop.
# Never reset: by default the server resets when its last client leaves and drops a connection
# being made meanwhile, so an xdotool call ending just as the program connected left the program
# without a display.
run_in_xvfb() {
    if [ -z "${INSIDE_XVFB:-}" ]; then
        exec env INSIDE_XVFB=1 xvfb-run -a -n "$(display_to_try)" -s "-screen 0 1366x768x24 -noreset" bash "$@"
    fi
}

# What every window test does first, after sourcing this file with `set -euo pipefail`: runs again
# on its own virtual display, and sets $exe (the program) and $shots (the screenshot folder) from
# its arguments and $here (the tests' folder).
begin_window_test() {
    local script=$1
    shift
    run_in_xvfb "$script" "$@"
    exe=$1
    shots=$2
    mkdir -p "$shots"
    here=$(cd "$(dirname "$script")" && pwd)
}

# Starts the program from a private folder of its own; sets $dir and $pid, and cleans up at exit.
start_program() {
    dir=$(make_program_folder "$1")
    export TMPDIR=$dir/tmp
    cd "$dir"
    ./kotonohamaru &
    pid=$!
    # The accessibility bus of begin_reader_session, where there is one, goes with the program.
    trap 'kill $pid ${bus:-} 2>/dev/null || true; pkill -f "$dir/kotonohamaru" 2>/dev/null || true; rm -rf "$dir"' EXIT
}

# Waits for a window whose title matches, printing its id.
wait_window() {
    local name=$1 seconds=${2:-20} found i
    # Asked again and again rather than with --sync: xdotool gives up on the whole search when a
    # window it is looking at goes meanwhile (BadWindow), as the screen being left does.
    for ((i = 0; i < seconds * 5; i++)); do
        found=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1)
        if [ -n "$found" ]; then
            echo "$found"
            return 0
        fi
        sleep 0.2
    done
    return 1
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs a check again and again until it holds or `seconds` have passed: quick on a quiet machine,
# patient on a busy one. Returns the check's last status.
wait_for() {
    local seconds=$1 deadline
    shift
    deadline=$(($(date +%s%N) + seconds * 1000000000))
    until "$@"; do
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# Re-runs the calling test (begin_reader_session "$0" "$@") inside a session bus of its own with
# the accessibility bus on it, so the program can be read as a screen reader reads it; sets $bus.
begin_reader_session() {
    if [ -z "${INSIDE_DBUS:-}" ]; then
        exec env INSIDE_DBUS=1 dbus-run-session -- bash "$@"
    fi
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    bus=$!
    trap 'kill $bus 2>/dev/null || true' EXIT
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    wait_for 10 reader_bus_up || fail "the accessibility bus did not start"
}

reader_bus_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}

# True when no visible window's title matches.
window_gone() {
    [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]
}

# True when the window covers the whole 1366×768 display.
covers_screen() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)" || return 1
    [ "$X" -eq 0 ] && [ "$Y" -eq 0 ] && [ "$WIDTH" -eq 1366 ] && [ "$HEIGHT" -eq 768 ]
}

# True when exactly one program window is on show and it is not the window given.
one_window_besides() {
    local windows
    mapfile -t windows < <(xdotool search --onlyvisible --name 'ことのは丸' 2>/dev/null)
    [ "${#windows[@]}" -eq 1 ] && [ "${windows[0]}" != "$1" ]
}

# The colour of the screen's pixel at (x, y), from a fresh screenshot kept as $shot.
pixel_now() {
    local shot=$1
    import -window root "$shot"
    convert "$shot" -format "%[pixel:p{$2,$3}]" info:
}

# True when a fresh screenshot, kept as $1, shows at (x, y) the colour that one of the patterns
# after it matches (as `case` matches).
screen_shows() {
    local shot=$1 x=$2 y=$3 pixel pattern
    shift 3
    pixel=$(pixel_now "$shot" "$x" "$y")
    for pattern in "$@"; do
        # shellcheck disable=SC2254
        case "$pixel" in $pattern) return 0 ;; esac
    done
    return 1
}
GREEN=('*0,255,0*' '*00FF00*' '*00ff00*' '*lime*')
GREY=('*192,192,192*' '*C0C0C0*' '*c0c0c0*' '*gray75*' '*grey75*' '*silver*')

# Waits for the cover screen, clicks one of its game pictures at (x, y), and checks that the game
# alone is left, covering the whole 1366×768 display; sets $game to its window.
open_game_from_cover() {
    local x=$1 y=$2 what=$3 cover windows
    cover=$(wait_window 'ことのは丸') || fail "no cover screen appeared"
    [ -n "$cover" ] || fail "no cover screen appeared"
    wait_for 10 covers_screen "$cover" || fail "the cover screen never covered the display"
    xdotool mousemove "$x" "$y" click 1
    wait_for 10 one_window_besides "$cover" || true
    mapfile -t windows < <(xdotool search --onlyvisible --name 'ことのは丸')
    [ "${#windows[@]}" -eq 1 ] || fail "expected the $what alone, found ${#windows[@]} windows"
    game=${windows[0]}
    [ "$game" != "$cover" ] || fail "the cover screen is still showing"
    eval "$(xdotool getwindowgeometry --shell "$game")"
    [ "$X" -eq 0 ] && [ "$Y" -eq 0 ] && [ "$WIDTH" -eq 1366 ] && [ "$HEIGHT" -eq 768 ] \
        || fail "$what at ${X},${Y} ${WIDTH}x${HEIGHT}, not covering 1366x768"
}

# From the cover screen, opens learner selection through "試験モード"; sets $dialog and its
# geometry ($X, $Y, $WIDTH, $HEIGHT), and defines `at LEFT TOP`, a click at a place inside the
# window given in twips below the menu bar, as learner selection is drawn up.
open_learner_selection() {
    local cover
    cover=$(wait_window 'ことのは丸') || fail "no cover screen appeared"
    [ -n "$cover" ] || fail "no cover screen appeared"
    wait_for 10 covers_screen "$cover" || fail "the cover screen never covered the display"
    # "試験モード" lies at k × (550, 50) with a size of k × (350, 100), k = client height / 722.
    xdotool mousemove 700 110 click 1
    dialog=$(wait_window 'がくしゅうするひとをえらびます' 10) || fail "learner selection did not open"
    [ -n "$dialog" ] || fail "learner selection did not open"
    wait_for 10 centred "$dialog" || fail "learner selection was never placed"
    # The clicks below wait for the window to settle: Wine fits its frame round it a moment after
    # placing it, and the Windows program under Wine takes no click for its first seconds there
    # (LEARNERS_SETTLE_SECONDS, set by the Windows play test).
    sleep "${LEARNERS_SETTLE_SECONDS:-0.5}"
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    menu=$((HEIGHT - 268))
    # The program takes the clicks and keys in the order they come, so no click waits for the last.
    at() { xdotool mousemove $((X + $1 / 15)) $((Y + menu + $2 / 15)) click 1; }
}

# True once the learner window has been placed in the middle of the display, as it opens.
centred() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)" || return 1
    [ "$WIDTH" -gt 1 ] && [ $((X + WIDTH / 2 - 683)) -le 1 ] && [ $((683 - X - WIDTH / 2)) -le 1 ]
}

# In learner selection: "あたらしい名前", a level (1, 2 or 3 for 初級, 中級 or 上級), the name typed
# into its box as a child does it (after clicking the box), an optional screenshot, then "はじめる".
fill_new_learner() {
    local name=$1 level=$2 shot=${3:-}
    at 3300 360                             # "あたらしい名前"
    at 4900 $((1320 + (level - 1) * 600))   # the level inside its frame at (3840, 840)
    at 1500 960                             # the name box
    xdotool type --delay 30 "$name"
    [ -z "$shot" ] || import -window root "$shot"
    at 3100 3600                            # "はじめる"
    wait_for 10 window_gone 'がくしゅうするひとをえらびます' || fail "learner selection did not hand over"
}

# From the cover screen, adds a learner through learner selection and starts its test.
add_learner() {
    open_learner_selection
    fill_new_learner "$@"
}
