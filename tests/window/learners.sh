#!/usr/bin/env bash
# From the cover screen, opens learner selection with "試験モード", adds a learner at the advanced
# level through the real window, and checks the list and record files it leaves, byte for byte.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/lib.bash"
begin_window_test "$0" "$@"
start_program "$exe"

open_learner_selection
[ "$WIDTH" -eq 456 ] || fail "learner selection is $WIDTH pixels wide, not 456"
# Centred on the screen.
[ $((X + WIDTH / 2 - 683)) -le 1 ] && [ $((683 - X - WIDTH / 2)) -le 1 ] || fail "not centred: x $X"

# The teacher's menu by real keys: F10 opens えらぶ, two items down is きろくを見る, Return opens it.
xdotool key F10
sleep 0.3
xdotool key Down Down Return
records=$(wait_window '^きろく$' 10) || fail "F10, Down, Down, Return did not open the record"
[ -n "$records" ] || fail "F10, Down, Down, Return did not open the record"
python3 "$here/closewindow.py" "$records"
wait_for 10 window_gone '^きろく$' || fail "the record window did not close"

fill_new_learner taro 3 "$shots/learners.png"

# The test screen has taken over, with the learner's files written before it opened.
[ -f so7siyou.dat ] || fail "no learner list written"
printf ' 1 \r\ntaro\r\n' | cmp -s - so7siyou.dat || fail "learner list is $(od -c so7siyou.dat | head -3)"
printf '0,6\r\n' | cmp -s - taro.dat || fail "record is $(od -c taro.dat 2>&1 | head -2)"
wait_window 'ことのは丸　Ver 3$' 10 >/dev/null || fail "the test screen did not open"
kill -0 "$pid" || fail "the program ended"
echo "learner taro added at the advanced level through the real window; files byte-exact"
