#!/usr/bin/env bash
# From the cover screen, opens the matching game by its left picture, checks it covers the whole
# screen, chooses a grade and plays a card, keeping screenshots of the grade chooser and the board.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/lib.bash"
begin_window_test "$0" "$@"
start_program "$exe"

# The left picture lies at k × (150, 220)–(450, 520), k = client height / 722: (300, 380) is inside.
open_game_from_cover 300 380 "matching screen"
import -window root "$shots/matching-grades.png"

# masu = 64 at 768 pixels: "３年" is the label at (3, 9) masu, 4 × 2 masu.
m=64
xdotool mousemove $((5 * m)) $((10 * m)) click 1
# The chooser gone, the cards of the page lie white on the board.
wait_for 10 screen_shows "$shots/matching.png" 8 200 '*255,255,255*' '*FFFFFF*' '*ffffff*' '*white*' \
    || fail "the board did not show after choosing a grade"

# The card in the first slot turns grey when chosen.
xdotool mousemove $((3 * m / 2)) $((9 * m / 2)) click 1
wait_for 10 screen_shows "$shots/matching-chosen.png" 8 200 "${GREY[@]}" || true
pixel=$(convert "$shots/matching-chosen.png" -format '%[pixel:p{8,200}]' info:)
case "$pixel" in
    *192,192,192*|*C0C0C0*|*c0c0c0*|*gray75*|*grey75*|*silver*) ;;
    *) fail "the chosen card is not grey (saw $pixel)" ;;
esac

kill -0 "$pid" || fail "the program ended"
echo "matching screen ${WIDTH}x${HEIGHT} over the whole screen, grade 3 started, a card chosen; screenshots in $shots"
