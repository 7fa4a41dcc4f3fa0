#!/usr/bin/env bash
# Start-up of the Windows build under Wine, beside the floor (one label, gone after its first
# paint) built the same way: launch to exit after the first paint, on a virtual display of its own
# at 1366×768, N alternating runs of each (15 unless told) after two warm-up runs. Wine's own
# start is in both figures; the ratio says what the program adds.
#   bench/wine-startup.sh [runs]     (after ./test --windows, or tools/windows/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${INSIDE_XVFB:-}" ]; then
    exec env INSIDE_XVFB=1 xvfb-run -a -s "-screen 0 1366x768x24 -noreset" bash "$0" "$@"
fi
runs=${1:-15}
export WINEPREFIX="$PWD/build-windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
export PATH="/usr/lib/wine:$PATH"
bin=$PWD/build-windows/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A folder of the program's own, so that its learners' files and lock never mix with a test's.
cp -r "$bin"/. "$work/"
# Wine's server stays up between runs, as Windows itself is up before a program starts.
wineserver -p
once() {
    local start end
    start=$(date +%s%N)
    (cd "$work" && wine64 "./$1.exe" >/dev/null 2>&1)
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}
for w in 1 2; do once bench_floor >/dev/null; once bench_startup >/dev/null; done
floor=() program=()
for ((i = 0; i < runs; i++)); do
    floor+=("$(once bench_floor)")
    program+=("$(once bench_startup)")
done
wineserver -k || true
summary() {
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END {
        med = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "median %d ms  min %d ms  max %d ms", med, v[1], v[NR] }'
}
f=$(summary "${floor[@]}")
p=$(summary "${program[@]}")
echo "start-up under Wine, $runs runs each, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "  floor    $f"
echo "  program  $p"
fm=$(awk '{ print $2 }' <<<"$f"); pm=$(awk '{ print $2 }' <<<"$p")
echo "  ratio of the medians: $(awk -v a="$pm" -v b="$fm" 'BEGIN { printf "%.2f", a / b }')"
