#!/usr/bin/env bash
# The program closed while a line of the mistake log still waits for the folder lock, which another
# PC (a classwriter holding the lock) keeps for a few seconds: a wrong pair in the test, いいえ to
# the save question, the cover closed by its close box. The process must stay, say that it is
# writing in a small window of its own, write the line once the lock is free, and only then end.
# Screenshot: closing-notice.png.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/lib.bash"
begin_window_test "$0" "$@"
begin_reader_session "$0" "$@"
[ -x "${CLASSWRITER:-}" ] || fail "CLASSWRITER (the build's tests/classwriter) is not set"
start_program "$exe"

add_learner hana 1
test_screen=$(wait_window 'ことのは丸　Ver 3$' 10) || fail "the test screen did not open"
m=64
view=
read_view() { view=$("$here/labels.py"); }
card_at() {
    awk -F '\t' -v t="$1" -v m=$m \
        '$1 == t && $3 >= 3 * m && $2 < 12 * m { print $2 + $4 / 2, $3 + $5 / 2; exit }' <<<"$view"
}
card_shown() { read_view && [ -n "$(card_at 雨)" ] && [ -n "$(card_at おとこ)" ]; }
wait_for 10 card_shown || fail "雨 and おとこ are not on the board"

# Another PC takes the lock and keeps it for 8 s.
"$CLASSWRITER" "$dir" hold 8000 >"$dir/tmp/holder.txt" 2>&1 &
holder=$!
holding() { grep -qx held "$dir/tmp/holder.txt"; }
wait_for 10 holding || fail "the other PC never held the lock: $(cat "$dir/tmp/holder.txt")"
held_at=$SECONDS

# A wrong pair: its line waits for the lock.
xdotool mousemove $(card_at 雨) click 1
xdotool mousemove $(card_at おとこ) click 1
sleep 1.5
# おわり, then いいえ (Tab from the default はい, Return): the cover comes back at once.
xdotool mousemove $((12 * m + 2 * m)) $((9 * m + m / 2)) click 1
box=$(wait_window '終わりにします。' 10) || fail "the save question did not appear"
[ -n "$box" ] || fail "the save question did not appear"
eval "$(xdotool getwindowgeometry --shell "$box")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 3)) key Tab Return
cover_back() { window_gone '終わりにします。' && window_gone 'ことのは丸　Ver 3$' || [ "$(xdotool search --onlyvisible --name 'ことのは丸' | wc -l)" -eq 1 ]; }
wait_for 10 cover_back || fail "the cover did not come back after いいえ"
cover=$(xdotool search --onlyvisible --name 'ことのは丸' | head -n 1)
[ ! -e hana.mis ] || fail "the wrong pair's line was written while another PC held the lock"

python3 "$here/closewindow.py" "$cover"
notice_shown() { [ -n "$(xdotool search --onlyvisible --name 'ことのは丸　Ver 3$' 2>/dev/null)" ]; }
wait_for 5 notice_shown || fail "closed with a line still waiting, the program showed no notice (running: $(kill -0 "$pid" 2>/dev/null && echo yes || echo no); windows: $(xdotool search --onlyvisible --name . 2>/dev/null | while read -r w; do xdotool getwindowname "$w"; done | tr '\n' '|'))"
import -window root "$shots/closing-notice.png"
kill -0 "$pid" 2>/dev/null || fail "the program ended before the waiting line was written"

# The lock goes after 8 s; the line is written and the program ends.
ended() { ! kill -0 "$pid" 2>/dev/null; }
wait_for 25 ended || fail "the program did not end after the lock was free"
wait "$holder" || true
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ "$((SECONDS - held_at))" -ge 7 ] || fail "the program ended before the other PC let the lock go"
[ -f hana.mis ] && [ "$(wc -l <hana.mis)" -eq 1 ] || fail "the waiting line was not written: $(od -c hana.mis 2>&1 | head -2)"
echo "closed while a mistake line waited for another PC's lock: a notice, the line written, then the end"
