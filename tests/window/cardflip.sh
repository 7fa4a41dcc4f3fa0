#!/usr/bin/env bash
# From the cover screen, opens the card-flip game by its right picture, checks it covers the whole
# screen, chooses grade 1 and turns two cards, keeping screenshots of the grade chooser and the board.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/lib.bash"
begin_window_test "$0" "$@"
start_program "$exe"

# The right picture lies at k × (550, 220)–(850, 520), k = client height / 722: (715, 380) is inside.
open_game_from_cover 715 380 "card-flip screen"
import -window root "$shots/cardflip-grades.png"

# A cell = 768 / 12 = 64 px: "１ねん" is the label at (3, 4) cells, 4 × 2 cells.
m=64
xdotool mousemove $((5 * m)) $((5 * m)) click 1

# The board starts 3 cells down; every cover is light green until it is turned.
pixel_at() {
    convert "$1" -format "%[pixel:p{$2,$3}]" info:
}
green_at() {
    case "$(pixel_at "$@")" in
        *0,255,0*|*00FF00*|*00ff00*|lime) return 0 ;;
        *) return 1 ;;
    esac
}
wait_for 10 screen_shows "$shots/cardflip.png" 10 $((3 * m + 10)) "${GREEN[@]}" \
    || fail "the first slot is not face down after choosing a grade"

# Turn the cards in the first two slots; their faces show (a try, matched or not), the second
# for the one-second pause at least.
face_up() { ! screen_shows "$1" 10 $((3 * m + 10)) "${GREEN[@]}" && ! green_at "$1" $((3 * m + 10)) $((3 * m + 10)); }
xdotool mousemove $((3 * m / 2)) $((9 * m / 2)) click 1
xdotool mousemove $((9 * m / 2)) $((9 * m / 2)) click 1
wait_for 10 face_up "$shots/cardflip-turned.png" || true
! green_at "$shots/cardflip-turned.png" 10 $((3 * m + 10)) || fail "the first card did not turn face up"
! green_at "$shots/cardflip-turned.png" $((3 * m + 10)) $((3 * m + 10)) || fail "the second card did not turn face up"
green_at "$shots/cardflip-turned.png" $((6 * m + 10)) $((3 * m + 10)) || fail "an unturned card is not face down"

kill -0 "$pid" || fail "the program ended"
echo "card-flip screen ${WIDTH}x${HEIGHT} over the whole screen, grade 1 started, two cards turned; screenshots in $shots"
