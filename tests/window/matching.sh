#!/bin/bash
# Real window under Xvfb: from the cover screen open the matching game, choose a grade, check the
# game covers the whole screen, and keep a screenshot.
# $1: the built program; $2: a folder for screenshots.
set -euo pipefail

program="$1"
shots="$2"
mkdir -p "$shots"

# The program keeps its learner files in its own folder: run a copy away from the build tree.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/"
cp "$(dirname "$program")"/*.wav "$work/" 2>/dev/null || true
exe="$work/$(basename "$program")"

cat > "$work/run.sh" <<'INNER'
#!/bin/bash
set -euo pipefail
exe="$1"
shots="$2"
"$exe" &
pid=$!
fail() { echo "FAIL: $*" >&2; kill "$pid" 2>/dev/null || true; exit 1; }

cover=$(timeout 20 xdotool search --sync --onlyvisible --name 'ことのは丸' | head -1) || fail "no cover window"
sleep 1
# The left picture: k × (150, 220) to k × (450, 520) with k = client height / 722.
xdotool mousemove 300 380 click 1
sleep 1.5

matching=$(xdotool search --onlyvisible --name 'ことのは丸' | head -1) || fail "no matching window"
geometry=$(xdotool getwindowgeometry "$matching")
echo "$geometry"
echo "$geometry" | grep -q 'Position: 0,0' || fail "matching window not at the top-left corner"
echo "$geometry" | grep -q 'Geometry: 1366x768' || fail "matching window does not cover 1366x768"

# masu = 64 at 768 px: the grade label "３年" lies at (3, 9) masu, 4 × 2 masu.
xdotool mousemove $((5 * 64)) $((10 * 64)) click 1
sleep 1.5
import -window root "$shots/matching.png"

# A card and a wrong partner, so the screenshot after them shows play going on.
xdotool mousemove $((64 * 3 / 2)) $((64 * 9 / 2)) click 1
sleep 0.3
import -window root "$shots/matching-chosen.png"

kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "matching window ok"
INNER
chmod +x "$work/run.sh"

cd "$work"
xvfb-run -a -s "-screen 0 1366x768x24" "$work/run.sh" "$exe" "$shots"
