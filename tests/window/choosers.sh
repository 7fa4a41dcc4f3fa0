#!/usr/bin/env bash
# Both practice games' grade choosers at the screen sizes of school and home PCs, from a small
# laptop to a 4K monitor: every grade label must stand on the plain ground of the picture behind
# it (tests/window/grounds.py), not on a line, grass, a face or a playing card. Catches pictures
# laid out for the screen while the labels follow the game's grid. Screenshots:
# choosers-<game>-<width>x<height>.png.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.bash"
exe=$1
shots=$2
mkdir -p "$shots"

if [ -z "${CHOOSER_SIZE:-}" ]; then
    for size in 1024x768 1280x1024 1366x768 1920x1080 2560x1440 3840x2160; do
        CHOOSER_SIZE=$size xvfb-run -a -n "$(display_to_try)" -s "-screen 0 ${size}x24 -noreset" bash "$0" "$@" || exit 1
    done
    exit 0
fi

width=${CHOOSER_SIZE%x*}
height=${CHOOSER_SIZE#*x}
status=0
for game in matching cardflip; do
    (
        start_program "$exe"
        cover=$(wait_window 'ことのは丸' 30) || fail "no cover screen at $CHOOSER_SIZE"
        # The pictures lie at k × (150, 220) and k × (550, 220), 300 × 300, below a menu bar of
        # some 30 pixels; k = client height / 722. Their middles are safe from that guess.
        k=$(python3 -c "print(($height - 30) / 722)")
        x=$(python3 -c "print(round($k * (300 if '$game' == 'matching' else 700)))")
        y=$(python3 -c "print(round(30 + $k * 370))")
        xdotool mousemove "$x" "$y" click 1
        # Until the cover window has gone and the chooser has been drawn whole: a screenshot taken
        # before that fails, so only a failure that lasts for seconds counts.
        shot=$shots/choosers-$game-$CHOOSER_SIZE.png
        result=2
        deadline=$((SECONDS + 15))
        while [ "$SECONDS" -lt "$deadline" ]; do
            if ! xdotool search --onlyvisible --name 'ことのは丸' | grep -qx "$cover"; then
                import -window root "$shot"
                result=0
                python3 "$here/grounds.py" "$shot" "$game" "$width" "$height" >"$shot.txt" || result=$?
                [ "$result" -ne 0 ] || break
            fi
            sleep 0.2
        done
        echo "$game at $CHOOSER_SIZE:"
        cat "$shot.txt"
        [ "$result" -eq 0 ] || fail "$game at $CHOOSER_SIZE: a grade label not on plain ground"
    ) || status=1
done
exit $status
