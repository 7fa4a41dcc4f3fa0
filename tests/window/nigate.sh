#!/usr/bin/env bash
# にがて through the real window: a learner whose mistake log names six pairs, chosen in learner
# selection, opens 「にがて」 by a mouse click; the six most missed are on the first page, and
# clearing it cleanly writes one ok line each to the にがて file, byte for byte, and ends the
# day's practice. A second session the same day finds nothing due; the next day (the date given
# to the program by KOTONOHA_TODAY) 「にがて」, pressed by keys, brings the six back.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/lib.bash"
begin_window_test "$0" "$@"
begin_reader_session "$0" "$@"

cp932() { iconv -f UTF-8 -t CP932; }

# The program's folder, laid down before it starts: the list, the record (page 3 reached) and the
# log: 水 and 虫 (page 1-03) missed three times, 土 and 石 twice, 雨 and 男 (1-01) once.
dir=$(make_program_folder "$exe")
export TMPDIR=$dir/tmp
cd "$dir"
printf ' 1 \r\nhana\r\n' >so7siyou.dat
printf ' 3  10 \r\n' >hana.dat
{
    for _ in 1 2 3; do printf '2026-12-01,2,水,むし,虫,みず\r\n'; done
    for _ in 1 2; do printf '2026-12-02,2,土,いし,石,つち\r\n'; done
    printf '2026-12-03,0,雨,おとこ,男,あめ\r\n'
} | cp932 >hana.mis
cp hana.dat "$TMPDIR/record-before"

pid=
start_on() {
    KOTONOHA_TODAY=$1 ./kotonohamaru &
    pid=$!
}
trap 'kill $pid ${bus:-} 2>/dev/null || true; rm -rf "$dir"' EXIT

m=64
view=
read_view() { view=$("$here/labels.py"); }
card_at() {
    awk -F '\t' -v t="$1" -v m=$m \
        '$1 == t && $3 >= 3 * m && $2 < 12 * m { print $2 + $4 / 2, $3 + $5 / 2; exit }' <<<"$view"
}
card_shown() { read_view && [ -n "$(card_at "$1")" ]; }
click_card() {
    local where
    where=$(card_at "$1")
    [ -n "$where" ] || fail "no card $1 on the board"
    # shellcheck disable=SC2086
    xdotool mousemove $where click 1
}
# Whether learner selection's 「にがて」 can be pressed, and what it says (「にがて　３」 with three pairs due,
# 「にがて」 with none), as the screen-reader view tells it: "on:にがて　３".
nigate_enabled() {
    /usr/bin/python3 - <<'PY'
import sys
import pyatspi

def walk(node, depth=0):
    if node is None or depth > 40:
        return None
    try:
        if (node.name or "").startswith("にがて") and node.getRole() == pyatspi.ROLE_PUSH_BUTTON:
            enabled = node.getState().contains(pyatspi.STATE_ENABLED)
            return ("on:" if enabled else "off:") + node.name
    except Exception:
        return None
    for child in node:
        found = walk(child, depth + 1)
        if found is not None:
            return found
    return None

for app in pyatspi.Registry.getDesktop(0):
    if app is not None and "kotonohamaru" in (app.name or ""):
        for window in app:
            found = walk(window)
            if found is not None:
                print(found)
                sys.exit(0)
print("none")
PY
}
nigate_is() { [[ "$(nigate_enabled)" == $1 ]]; }
# Learner selection from the cover, with hana chosen in the list.
choose_hana() {
    open_learner_selection
    at 900 900
}
on_nigate_screen() { read_view && grep -q $'^にがて　れんしゅう\t' <<<"$view"; }

# ---- The first day ----
start_on 2026-12-13
choose_hana
wait_for 10 nigate_is 'on:にがて　*' || fail "にがて does not offer hana's pairs ($(nigate_enabled))"
import -window root "$shots/nigate-learners.png"
at 847 3607                                 # 「にがて」, left of はじめる
wait_for 10 window_gone 'がくしゅうするひとをえらびます' || fail "learner selection did not hand over"
wait_for 10 card_shown 水 || fail "no card 水 on the にがて board"
wait_for 10 on_nigate_screen || fail "the にがて screen's title is not on show"
grep -q $'^のこり　0\t' <<<"$view" || fail "the counter does not read のこり　0"
import -window root "$shots/nigate.png"
pairs=(水 みず 虫 むし 土 つち 石 いし 雨 あめ 男 おとこ)
for ((k = 0; k < ${#pairs[@]}; k += 2)); do
    click_card "${pairs[k]}"
    click_card "${pairs[k + 1]}"
done
box=$(wait_window 'にがて' 10) || fail "the end of the day's practice was not told"
[ -n "$box" ] || fail "the end of the day's practice was not told"
import -window root "$shots/nigate-done.png"
# One ok line a pair, in the order found, each naming its bank page and its place there.
{
    printf '2026-12-13,3,%s,ok\r\n' 1 2 3 4
    printf '2026-12-13,1,%s,ok\r\n' 1 4
} >"$TMPDIR/expected.nig"
nig_written() { cmp -s "$TMPDIR/expected.nig" hana.nig; }
wait_for 10 nig_written || fail "hana.nig is $(od -c hana.nig 2>&1 | head -8)"
eval "$(xdotool getwindowgeometry --shell "$box")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 3)) key Return
dialog=$(wait_window 'がくしゅうするひとをえらびます' 10) || fail "learner selection did not come back"
[ -n "$dialog" ] || fail "learner selection did not come back"
cmp -s "$TMPDIR/record-before" hana.dat || fail "the record was touched: $(od -c hana.dat | head -2)"

# ---- A second session the same day: the six are in box 2, nothing is due, and the button, still
# reachable, counts none ----
eval "$(xdotool getwindowgeometry --shell "$dialog")"
menu=$((HEIGHT - 268))
at 900 900
sleep 0.5
wait_for 10 nigate_is 'on:にがて' || fail "にがて offers pairs again the same day ($(nigate_enabled))"
kill "$pid"
wait "$pid" 2>/dev/null || true

# ---- The next day: box 2 is due; 「にがて」 by keys ----
start_on 2026-12-14
choose_hana
wait_for 10 nigate_is 'on:にがて　*' || fail "にがて does not offer the pairs the next day ($(nigate_enabled))"
# From the list: Tab to はじめる, Tab to にがて, Space presses it.
xdotool key --delay 100 Tab Tab space
wait_for 10 window_gone 'がくしゅうするひとをえらびます' || fail "にがて by keys did not hand over"
wait_for 10 card_shown 水 || fail "the next day, 水 is not on the にがて board"
for k in 虫 土 石 雨 男; do
    [ -n "$(card_at $k)" ] || fail "the next day, $k is not on the にがて board"
done
import -window root "$shots/nigate-next-day.png"
# 「おわり」 at (0.2, 9) masu in the side panel: back to learner selection, nothing written.
xdotool mousemove $((12 * m + 2 * m)) $((9 * m + m / 2)) click 1
wait_window 'がくしゅうするひとをえらびます' 10 >/dev/null || fail "おわり did not go back to learner selection"
[ "$(wc -l <hana.nig)" -eq 6 ] || fail "おわり wrote to hana.nig"
kill -0 "$pid" || fail "the program ended"
echo "にがて: six most-missed pairs cleared through the real window; hana.nig byte-exact; nothing due the same day, due the next"
