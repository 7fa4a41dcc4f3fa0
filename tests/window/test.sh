#!/usr/bin/env bash
# Test mode through the real window: adds a learner in learner selection, starts the test, clears
# page 1 by clicking each kanji and then its reading, goes on to page 2, ends with saving, and
# checks the learner's record byte for byte. Where each card lies is read from the screen-reader
# view, since the cards are shuffled; which reading belongs to which kanji is known from the bank.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/lib.bash"
begin_window_test "$0" "$@"
begin_reader_session "$0" "$@"
start_program "$exe"

add_learner hana 1      # beginner, 10 seconds a page
wait_window 'ことのは丸　Ver 3$' 10 >/dev/null || fail "the test screen did not open"

mapfile -t windows < <(xdotool search --onlyvisible --name 'ことのは丸')
[ "${#windows[@]}" -eq 1 ] || fail "expected the test screen alone, found ${#windows[@]} windows"
eval "$(xdotool getwindowgeometry --shell "${windows[0]}")"
[ "$X" -eq 0 ] && [ "$Y" -eq 0 ] && [ "$WIDTH" -eq 1366 ] && [ "$HEIGHT" -eq 768 ] \
    || fail "test screen at ${X},${Y} ${WIDTH}x${HEIGHT}, not covering 1366x768"
printf '0,10\r\n' | cmp -s - hana.dat || fail "new record is $(od -c hana.dat | head -2)"

# masu = 64 at 768 pixels: the board is 12 × 9 masu under a strip 3 masu high.
m=64
# The centre of the card showing this text, from the screen-reader view (the strip above the
# board shows the kanji too, so only places on the board count). Cards keep their places while a
# page is played, so one reading of the view serves the whole page: reading it before every click
# can take longer than the page's ten seconds on a busy machine.
view=
read_view() { view=$("$here/labels.py"); }
card_at() {
    awk -F '\t' -v t="$1" -v m=$m \
        '$1 == t && $3 >= 3 * m && $2 < 12 * m { print $2 + $4 / 2, $3 + $5 / 2; exit }' <<<"$view"
}
click_card() {
    local where
    where=$(card_at "$1")
    [ -n "$where" ] || fail "no card $1 on the board"
    # shellcheck disable=SC2086
    xdotool mousemove $where click 1
}
# The screen-reader view fills in a moment after the screen shows.
card_shown() { read_view && [ -n "$(card_at "$1")" ]; }
wait_for 10 card_shown 雨 || fail "no card 雨 on the board"
import -window root "$shots/test.png"
# Grade 1, page 1 of the bank: each kanji, then its reading.
pairs=(雨 あめ 休 やす－む 小 しょう 男 おとこ 子 こ 女 おんな)
for ((k = 0; k < ${#pairs[@]}; k += 2)); do
    click_card "${pairs[k]}"
    click_card "${pairs[k + 1]}"
done
# Every slot shows its cover, green on the first page of a run.
wait_for 10 screen_shows "$shots/test-cleared.png" $((3 * m / 2)) $((9 * m / 2)) "${GREEN[@]}" || true
pixel=$(convert "$shots/test-cleared.png" -format "%[pixel:p{$((3 * m / 2)),$((9 * m / 2))}]" info:)
case "$pixel" in
    *0,255,0*|*00FF00*|*00ff00*|*lime*) ;;
    *) fail "page 1 is not cleared: the first slot shows $pixel" ;;
esac

# "つ　ぎ" at (0.2, 6) masu in the side panel, 3.6 × 1 masu.
xdotool mousemove $((12 * m + 2 * m)) $((6 * m + m / 2)) click 1
on_page_2() { read_view && grep -q $'^2 ページ\t' <<<"$view"; }
wait_for 10 on_page_2 || fail "the counter does not read 2 ページ"
[ -n "$(card_at 上)" ] || fail "page 2 (上 …) is not on the board"
import -window root "$shots/test-page2.png"

# "おわり" at (0.2, 9) masu, 3.6 × 1 masu; the question's default button is Yes.
xdotool mousemove $((12 * m + 2 * m)) $((9 * m + m / 2)) click 1
box=$(wait_window '終わりにします。' 10) || fail "the save question did not appear"
[ -n "$box" ] || fail "the save question did not appear"
import -window root "$shots/test-question.png"
# Without a window manager the keys go to the window under the pointer: Return there is Yes.
eval "$(xdotool getwindowgeometry --shell "$box")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 3)) key Return

# Page index 1 at 10 seconds, each number in its print form.
saved() { printf ' 1  10 \r\n' | cmp -s - hana.dat; }
wait_for 10 saved || fail "saved record is $(od -c hana.dat | head -2)"
wait_window 'ことのは丸　Ver 3$' 10 >/dev/null || fail "the cover screen did not come back"
kill -0 "$pid" || fail "the program ended"
echo "learner hana took page 1 of the test through the real window and saved page 2; record byte-exact"
