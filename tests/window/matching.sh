#!/usr/bin/env bash
# From the cover screen, opens the matching game by its left picture, checks it covers the whole
# screen, chooses a grade and plays a card, keeping screenshots of the grade chooser and the board.
set -euo pipefail
exe=$1
shots=$2
mkdir -p "$shots"
here=$(cd "$(dirname "$0")" && pwd)

source "$here/lib.bash"
run_in_xvfb "$0" "$@"
start_program "$exe"

cover=$(wait_window 'ことのは丸') || fail "no cover screen appeared"
[ -n "$cover" ] || fail "no cover screen appeared"
sleep 0.5
# The left picture lies at k × (150, 220)–(450, 520), k = client height / 722: (300, 380) is inside.
xdotool mousemove 300 380 click 1
sleep 1

# The cover screen has closed; the one window left is the game.
mapfile -t windows < <(xdotool search --onlyvisible --name 'ことのは丸')
[ "${#windows[@]}" -eq 1 ] || fail "expected the game alone, found ${#windows[@]} windows"
game=${windows[0]}
[ "$game" != "$cover" ] || fail "the cover screen is still showing"
eval "$(xdotool getwindowgeometry --shell "$game")"
[ "$X" -eq 0 ] && [ "$Y" -eq 0 ] && [ "$WIDTH" -eq 1366 ] && [ "$HEIGHT" -eq 768 ] \
    || fail "matching screen at ${X},${Y} ${WIDTH}x${HEIGHT}, not covering 1366x768"
import -window root "$shots/matching-grades.png"

# masu = 64 at 768 pixels: "３年" is the label at (3, 9) masu, 4 × 2 masu.
m=64
xdotool mousemove $((5 * m)) $((10 * m)) click 1
sleep 1.3
import -window root "$shots/matching.png"

# The card in the first slot turns grey when chosen.
xdotool mousemove $((3 * m / 2)) $((9 * m / 2)) click 1
sleep 0.3
import -window root "$shots/matching-chosen.png"
pixel=$(convert "$shots/matching-chosen.png" -format '%[pixel:p{8,200}]' info:)
case "$pixel" in
    *192,192,192*|*C0C0C0*|*c0c0c0*|*gray75*|*grey75*|*silver*) ;;
    *) fail "the chosen card is not grey (saw $pixel)" ;;
esac

kill -0 "$pid" || fail "the program ended"
echo "matching screen ${WIDTH}x${HEIGHT} over the whole screen, grade 3 started, a card chosen; screenshots in $shots"
