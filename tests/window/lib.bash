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

# Waits for a window whose title matches, printing its id.
wait_window() {
    local name=$1 seconds=${2:-20}
    timeout "$seconds" xdotool search --sync --onlyvisible --name "$name" | head -n 1
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
