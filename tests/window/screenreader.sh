#!/usr/bin/env bash
# The program as a screen reader hears it over AT-SPI, played with keys: names, roles and states
# on the cover, both games, learner selection and the test, the events of a matching page, and no
# face-down card giving its face away (tests/window/readertree.py holds the checks).
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/lib.bash"
begin_window_test "$0" "$@"
begin_reader_session "$0" "$@"
start_program "$exe"
wait_window 'ことのは丸　Ver 3$' >/dev/null || fail "no cover screen appeared"
# Keys go to the window under the pointer without a window manager; it only rests there.
xdotool mousemove 683 384
sleep 0.5
"$here/readertree.py" || { import -window root "$shots/screenreader-fault.png"; fail "the screen-reader view is wrong"; }
import -window root "$shots/screenreader-end.png"
kill -0 "$pid" || fail "the program ended"
echo "names, roles, states and events as a screen reader hears them; no face-down card read out"
