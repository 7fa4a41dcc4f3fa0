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
