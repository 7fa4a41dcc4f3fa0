#!/usr/bin/env bash
# The program as a real screen reader speaks it: Debian's Orca, started after the program (with
# no environment variable to wake the program's accessibility), under a window manager, played
# with keys; what Orca said is read back from its debug log ("SPEECH OUTPUT") and checked step by
# step by tests/window/orcapath.py. Run by `./test --orca` (CTest label "orca").
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/lib.bash"
begin_window_test "$0" "$@"
begin_reader_session "$0" "$@"
# The program must wake its accessibility itself, as on a desktop where Orca starts later.
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
command -v orca >/dev/null || fail "Orca is not installed (./test --orca installs it)"
# Orca's settings and speech-dispatcher's in a home of their own.
reader_home=$(mktemp -d)
log=$shots/orca-debug.log
rm -f "$log"
openbox >/dev/null 2>&1 &
wm=$!
# A window mapped while the window manager is still starting may never be shown.
sleep 2
start_program "$exe"
trap 'kill $pid ${bus:-} ${wm:-} ${orca:-} 2>/dev/null || true; pkill -f "$dir/kotonohamaru" 2>/dev/null || true; rm -rf "$dir" "$reader_home"' EXIT
wait_window 'ことのは丸　Ver 3$' 40 >/dev/null || { import -window root "$shots/orca-start-fault.png"; fail "no cover screen appeared"; }
xdotool mousemove 683 384
sleep 1
HOME=$reader_home XDG_CONFIG_HOME=$reader_home/.config XDG_DATA_HOME=$reader_home/.local/share \
    "$here/orcalauncher.py" --replace --debug-file="$log" >"$shots/orca-stdout.log" 2>&1 &
orca=$!
"$here/orcapath.py" "$log" || { import -window root "$shots/orca-fault.png"; fail "Orca did not say what it should"; }
kill -0 "$pid" || fail "the program ended"
echo "Orca speaks the choosers, the cards, every try's outcome and the counters; no hidden face"
