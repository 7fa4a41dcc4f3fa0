#!/usr/bin/env bash
# Start-up to the first painted cover screen, and peak memory, side by side with the toolkit's floor
# (one label that quits after its first paint). Run from the project root after a build:
#   bench/startup.sh [runs] [build folder]
# Prints medians over the runs and the ratios program / floor, offscreen and under Xvfb.
set -euo pipefail
inside=${1:-}
[ "$inside" = "--inside-xvfb" ] && shift
runs=${1:-15}
build=${2:-build}
program=$(realpath "$build/bench/bench_startup")
floor=$(realpath "$build/bench/bench_floor")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR=$work XDG_RUNTIME_DIR=$work
chmod 700 "$work"

measure() { # prints "milliseconds kilobytes" for one run of the command given
    local start end
    start=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$work/t" "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo "$(( (end - start) / 1000 ))e-3 $(cat "$work/t")"
}

median() { sort -g | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

run_set() {
    local label=$1 t m
    : >"$work/pt"; : >"$work/pm"; : >"$work/ft"; : >"$work/fm"; : >"$work/st"; : >"$work/sm"
    measure "$program" >/dev/null; measure "$floor" >/dev/null # warm the file cache
    for _ in $(seq "$runs"); do
        read -r t m < <(measure "$program"); echo "$t" >>"$work/pt"; echo "$m" >>"$work/pm"
        read -r t m < <(measure "$floor"); echo "$t" >>"$work/ft"; echo "$m" >>"$work/fm"
        read -r t m < <(measure "$floor" --full-screen); echo "$t" >>"$work/st"; echo "$m" >>"$work/sm"
    done
    local pt pm ft fm st sm
    pt=$(median <"$work/pt"); pm=$(median <"$work/pm"); ft=$(median <"$work/ft"); fm=$(median <"$work/fm")
    st=$(median <"$work/st"); sm=$(median <"$work/sm")
    awk -v l="$label" -v pt="$pt" -v ft="$ft" -v pm="$pm" -v fm="$fm" -v st="$st" -v sm="$sm" -v n="$runs" 'BEGIN {
        printf "%-10s runs %d  start-up: program %.1f ms, floor %.1f ms, ratio %.2f   peak memory: program %.1f MB, floor %.1f MB, ratio %.2f\n",
            l, n, pt, ft, pt / ft, pm / 1024, fm / 1024, pm / fm
        printf "%-10s          against a full-screen label: %.1f ms, ratio %.2f; %.1f MB, ratio %.2f\n",
            "", st, pt / st, sm / 1024, pm / sm }'
}

if [ "$inside" = "--inside-xvfb" ]; then
    run_set xvfb
    exit 0
fi
QT_QPA_PLATFORM=offscreen run_set offscreen
if command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1366x768x24" "$0" --inside-xvfb "$runs" "$build"
fi
