#!/usr/bin/env bash
# The teacher's record through the real program: opened from learner selection's menu 「えらぶ」 on
# a folder with a learner's record and mistake log, a learner without a record and a damaged
# list line; then a second copy opens it with --records beside the running one, and the table is
# written with --records --csv without a display. No learner file changes on the way.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/lib.bash"
begin_window_test "$0" "$@"

dir=$(make_program_folder "$exe")
export TMPDIR=$dir/tmp
cd "$dir"
# Names inside the files in CP932 (たろう, はなこ), file names as the system writes them; the log
# holds two wrong pairs of page 1 (雨 with やす－む, 小 with あめ) and a broken line.
printf ' 3 \r\n\x82\xbd\x82\xeb\x82\xa4\r\n\x82\xcd\x82\xc8\x82\xb1\r\n../x\r\n' > so7siyou.dat
printf ' 29  10 \r\n' > たろう.dat
printf '2026-11-01,0,\x89\x4a,\x82\xe2\x82\xb7\x81\x7c\x82\xde,\x8b\x78,\x82\xa0\x82\xdf\r\n2026-11-02,0,\x8f\xac,\x82\xa0\x82\xdf,\x89\x4a,\x8f\xac\r\nbroken\r\n' \
    > たろう.mis
before=$(md5sum -- *.dat *.mis)
./kotonohamaru &
pid=$!
second=
trap 'kill $pid $second 2>/dev/null || true; rm -rf "$dir"' EXIT

open_learner_selection
# 「えらぶ」 is the first menu of the bar; its second item is 「きろくを見る」.
xdotool mousemove $((X + 20)) $((Y + menu / 2)) click 1
sleep 0.5
xdotool key Down Down Return
records=$(wait_window '^きろく$' 15) || fail "the record window did not open from the menu"
[ -n "$records" ] || fail "the record window did not open from the menu"
sleep 1.5
import -window root "$shots/records.png"
eval "$(xdotool getwindowgeometry --shell "$records")"
[ "$WIDTH" -ge 600 ] && [ "$HEIGHT" -ge 400 ] || fail "the record window is only ${WIDTH}x${HEIGHT}"
xdotool search --onlyvisible --name 'がくしゅうするひとをえらびます' >/dev/null || fail "learner selection is gone"
kill -0 "$pid" || fail "the program ended"

# A second copy shows the record beside the running one: it only reads, so it is not refused.
./kotonohamaru --records &
second=$!
timeout 15 bash -c 'until [ "$(xdotool search --onlyvisible --name "^きろく$" | wc -l)" -ge 2 ]; do sleep 0.2; done' \
    || fail "a second copy with --records showed no record window"
kill "$second"

# Without a display at all.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= ./kotonohamaru --records --csv "$dir/tmp/class.csv" --data-dir "$dir" \
    || fail "--records --csv failed"
head -c 3 "$dir/tmp/class.csv" | cmp -s - <(printf '\xef\xbb\xbf') || fail "the CSV has no byte-order mark"
grep -q 'たろう,初級,30,.*,2,のこり3・済0,雨(2) 休(1) 小(1)' "$dir/tmp/class.csv" || fail "the CSV row of たろう is $(sed -n 2p "$dir/tmp/class.csv")"
grep -q '^はなこ,きろくが　よめません,,,0,' "$dir/tmp/class.csv" || fail "the CSV row of はなこ is $(sed -n 3p "$dir/tmp/class.csv")"
grep -q '^\.\./x,きろくが　よめません' "$dir/tmp/class.csv" || fail "the CSV row of ../x is missing"

[ "$(md5sum -- *.dat *.mis)" = "$before" ] || fail "a learner file changed while the record was open"
echo "the record window opened from learner selection's menu and beside a running copy; CSV written without a display"
