#!/usr/bin/env bash
# The keyboard alone through the real window: from the cover screen into the matching game, a
# grade chosen and its first page cleared with the arrows and Enter, back to the cover screen;
# then test mode, a new learner typed in, a test page cleared, the next page, おわり, and the save
# question answered by keys, Escape first (which must leave it open). No mouse click anywhere:
# the pointer only rests in the middle of the screen, where keys go without a window manager.
# Where each card lies is read from the screen-reader view, as a child reads it off the screen.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/lib.bash"
begin_window_test "$0" "$@"
begin_reader_session "$0" "$@"
start_program "$exe"

xdotool mousemove 683 384
press() { xdotool key --delay 40 "$@"; sleep 0.1; }
# Waits until exactly one window of the program is on show and its title matches.
alone() {
    local title=$1 what=$2 n
    for _ in $(seq 100); do
        mapfile -t windows < <(xdotool search --onlyvisible --name 'ことのは丸' 2>/dev/null || true)
        n=${#windows[@]}
        if [ "$n" -eq 1 ] && xdotool getwindowname "${windows[0]}" | grep -q -- "$title"; then
            return 0
        fi
        sleep 0.1
    done
    fail "expected $what alone"
}

m=64
view=
read_view() { view=$("$here/labels.py"); }
# Reads the view again until a control of this name is on show.
view_shows() {
    local name=$1
    for _ in $(seq 100); do
        read_view
        grep -q "^$name"$'\t' <<<"$view" && return 0
        sleep 0.1
    done
    fail "$name did not come on show"
}
# The slot (1 to 12) of the card showing this text, from the view: 3 × 3 cells each, under a strip
# 3 cells high.
slot_of() {
    awk -F '\t' -v t="$1" -v m=$m '$1 == t && $3 >= 3 * m && $2 < 12 * m {
        c = int(($2 + $4 / 2) / (3 * m)); r = int(($3 + $5 / 2 - 3 * m) / (3 * m)); print r * 4 + c + 1; exit }' <<<"$view"
}
# The arrows from the mark's slot to another, then Enter.
slot=1
enter_at() {
    local to=$1 keys=()
    [ -n "$to" ] || fail "a card is not on the board"
    while [ $(((slot - 1) / 4)) -lt $(((to - 1) / 4)) ]; do keys+=(Down); slot=$((slot + 4)); done
    while [ $(((slot - 1) / 4)) -gt $(((to - 1) / 4)) ]; do keys+=(Up); slot=$((slot - 4)); done
    while [ "$slot" -lt "$to" ]; do keys+=(Right); slot=$((slot + 1)); done
    while [ "$slot" -gt "$to" ]; do keys+=(Left); slot=$((slot - 1)); done
    press "${keys[@]}" Return
}
# Grade 1, page 1 of the bank, each kanji and then its reading.
pairs=(雨 あめ 休 やす－む 小 しょう 男 おとこ 子 こ 女 おんな)
clear_page() {
    view_shows 雨
    local where=()
    for t in "${pairs[@]}"; do where+=("$(slot_of "$t")"); done
    slot=1
    for s in "${where[@]}"; do enter_at "$s"; done
}
# Waits for the first slot to show its cover, green on the first page of a run.
covered() {
    local shot=$1 pixel
    for _ in $(seq 50); do
        import -window root "$shot"
        pixel=$(convert "$shot" -format "%[pixel:p{$((3 * m / 2)),$((9 * m / 2))}]" info:)
        case "$pixel" in
            *0,255,0*|*00FF00*|*00ff00*|*lime*) return 0 ;;
        esac
        sleep 0.1
    done
    return 1
}

# The cover: the focus on the left picture, Enter opens the matching game.
alone 'ことのは丸　Ver 3$' "the cover screen"
press Return
alone 'ことのは丸' "the matching screen"
view_shows １ねん
# The chooser's focus on １ねん; Enter chooses grade 1 and puts the focus on the board.
press Return
clear_page
covered "$shots/keys-matching-cleared.png" || fail "the matching page is not cleared by keys"

# ほかの学年 is the fourth stop after the board; on the chooser, 表紙へ is two back from １ねん.
press Tab Tab Tab Tab Return
view_shows 表紙へ
press shift+Tab shift+Tab Return
alone 'ことのは丸　Ver 3$' "the cover screen, back"
import -window root "$shots/keys-cover-again.png"

# Test mode: 試験モード is the third stop after the left picture.
press Tab Tab Tab Return
wait_window 'がくしゅうするひとをえらびます' 10 >/dev/null || fail "learner selection did not open by keys"
view_shows あたらしい名前
# あたらしい名前 is the next stop after えらぶ; Space takes the focus to the name box.
press Tab space
xdotool type --delay 30 hana
press Return
alone 'ことのは丸' "the test screen"
printf '0,10\r\n' | cmp -s - hana.dat || fail "new record is $(od -c hana.dat | head -2)"

clear_page
covered "$shots/keys-test-cleared.png" || fail "the test page is not cleared by keys"
# つ　ぎ is the first stop after the board; the next page then has only おわり besides the board.
press Tab Return
view_shows '2 ページ'
press Tab Return
box=$(wait_window '終わりにします。' 10) || fail "the save question did not appear"
[ -n "$box" ] || fail "the save question did not appear"
import -window root "$shots/keys-question.png"
# Escape answers nothing: the box stays, and nothing is written. (Something that must not happen
# can only be given a while to happen.)
press Escape
sleep 0.5
xdotool search --onlyvisible --name '終わりにします。' >/dev/null || fail "Escape closed the save question"
printf '0,10\r\n' | cmp -s - hana.dat || fail "Escape answered the question: record $(od -c hana.dat | head -2)"
# Enter on the default button, はい.
press Return
alone 'ことのは丸　Ver 3$' "the cover screen after the test"
for _ in $(seq 50); do
    printf ' 1  10 \r\n' | cmp -s - hana.dat && break
    sleep 0.1
done
printf ' 1  10 \r\n' | cmp -s - hana.dat || fail "saved record is $(od -c hana.dat | head -2)"
kill -0 "$pid" || fail "the program ended"
echo "keys alone: a matching page cleared and back to the cover, a learner made, a test page cleared, Escape refused on the save question, Enter saved page 2"
