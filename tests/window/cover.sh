#!/usr/bin/env bash
# Starts the built program on a virtual display, finds its cover screen covering the screen,
# types the maker's word, sees the credits box, refuses a second copy, and keeps a screenshot.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/lib.bash"
begin_window_test "$0" "$@"
start_program "$exe"

win=$(wait_window 'ことのは丸') || fail "no cover screen appeared"
[ -n "$win" ] || fail "no cover screen appeared"
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$X" -eq 0 ] && [ "$Y" -eq 0 ] && [ "$WIDTH" -eq 1366 ] && [ "$HEIGHT" -eq 768 ] \
    || fail "cover screen at ${X},${Y} ${WIDTH}x${HEIGHT}, not covering 1366x768"
# Drawn once its green shows in the empty corner below the pictures.
wait_for 10 screen_shows "$shots/cover.png" 1300 700 "${GREEN[@]}" || fail "the cover screen was never drawn"

xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool type --delay 50 "MOKUTA"
credits=$(wait_window '制作' 10) || fail "typing MOKUTA showed no credits box"
[ -n "$credits" ] || fail "typing MOKUTA showed no credits box"
import -window root "$shots/credits.png"
xdotool key --window "$credits" Return || true

# A second copy says where the first one is and ends; the first goes on.
./kotonohamaru &
second=$!
warning=$(wait_window '警告' 10) || fail "a second copy showed no warning"
[ -n "$warning" ] || fail "a second copy showed no warning"
kill "$second" 2>/dev/null || true
kill -0 "$pid" || fail "the first copy ended"
echo "cover screen ${WIDTH}x${HEIGHT}, credits box and second-copy warning seen; screenshots in $shots"
