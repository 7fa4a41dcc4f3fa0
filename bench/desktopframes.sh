#!/usr/bin/env bash
# bench/desktopframes.sh BUILD [SHOTS] [SETUPS...]: runs the program through every change of screen
# and a few message boxes (bench_tour) on the desktops people have, and counts the moments the
# desktop showed through between two screens, sampling 20 points of the screen every few
# milliseconds (screen-sampler.py). Set-ups: x11 (a bare X server), weston and mutter (GNOME's
# compositor), each nested on a virtual X screen of 1366x768, with the program running natively
# on Wayland (-wayland), through XWayland (-xwayland), or as a desktop session starts it, both
# displays named and the choice left to the program (-desktop). Run by hand; it takes about half a
# minute a set-up. Screenshots of the message boxes and learner selection go to SHOTS.
set -uo pipefail
source "$(dirname "$0")/../tools/setup.sh"
ensure_packages "${DESKTOP_BENCH_PACKAGES[@]}" || exit 1
build=$(cd "$1" && pwd)
shots=${2:-$build/screenshots/desktopframes}
shift $(( $# >= 2 ? 2 : 1 ))
setups=("$@")
[ ${#setups[@]} -gt 0 ] || setups=(x11 weston-wayland weston-xwayland weston-desktop mutter-wayland mutter-xwayland
                                  mutter-desktop)
here=$(cd "$(dirname "$0")" && pwd)
sampler=${SAMPLER:-$here/../tools/screen-sampler.py}
[ -f "$sampler" ] || sampler=/work/shared/tools/screen-sampler.py
tour=$build/bench/bench_tour
pace=${TOUR_PACE_MS:-1500}
mkdir -p "$shots"

free_display() {
    local n=90
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    echo "$n"
}

# Waits up to $2 seconds for a path to exist.
wait_for() {
    local i
    for i in $(seq $(( $2 * 20 ))); do [ -e "$1" ] && return 0; sleep 0.05; done
    return 1
}

run_setup() {
    local setup=$1 work n pids=() sock xdisp status
    work=$(mktemp -d)
    chmod 700 "$work"
    n=$(free_display)
    Xvfb ":$n" -screen 0 1366x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    wait_for "/tmp/.X11-unix/X$n" 10 || { echo "$setup: no Xvfb"; return; }
    export XDG_RUNTIME_DIR=$work
    sock=koto-$$-$n
    local env_program=()
    case $setup in
        x11)
            env_program=(env -u WAYLAND_DISPLAY DISPLAY=":$n" QT_QPA_PLATFORM=xcb) ;;
        weston-*)
            local xw=(--xwayland)
            [ "$setup" = weston-wayland ] && xw=()
            DISPLAY=":$n" weston --backend=x11-backend.so --socket="$sock" --width=1366 --height=768 \
                --idle-time=0 "${xw[@]}" >"$work/compositor.log" 2>&1 &
            pids+=($!) ;;
        mutter-*)
            local nox=()
            [ "$setup" = mutter-wayland ] && nox=(--no-x11)
            # mutter tells what it starts where its XWayland is and how to be let in.
            DISPLAY=":$n" MUTTER_DEBUG_DUMMY_MODE_SPECS=1366x768 dbus-run-session -- \
                mutter --nested --wayland --wayland-display="$sock" "${nox[@]}" -- \
                bash -c 'echo "${DISPLAY:-} ${XAUTHORITY:-}" >"$XDG_RUNTIME_DIR/x11"; exec sleep 3600' \
                >"$work/compositor.log" 2>&1 &
            pids+=($!) ;;
    esac
    if [ "$setup" != x11 ]; then
        wait_for "$work/$sock" 20 || { echo "$setup: the compositor did not start"; cat "$work/compositor.log"; kill "${pids[@]}"; return; }
        sleep 1
        case $setup in
            *-wayland) env_program=(env -u DISPLAY WAYLAND_DISPLAY="$sock" QT_QPA_PLATFORM=wayland) ;;
            *-xwayland|*-desktop)
                local xauth=
                for _ in $(seq 100); do
                    if [ -s "$work/x11" ]; then
                        read -r xdisp xauth <"$work/x11"
                    else
                        xdisp=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/compositor.log" | head -n 1)
                    fi
                    [ -n "$xdisp" ] && break
                    sleep 0.1
                done
                [ -n "$xdisp" ] || { echo "$setup: no XWayland"; kill "${pids[@]}"; return; }
                if [ "${setup#*-}" = desktop ]; then
                    # As a desktop session starts it: both displays named, the platform left to the program.
                    local desktop=GNOME
                    [ "${setup%%-*}" = weston ] && desktop=weston
                    env_program=(env -u QT_QPA_PLATFORM DISPLAY="$xdisp" XAUTHORITY="$xauth" WAYLAND_DISPLAY="$sock"
                                 XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP="$desktop")
                else
                    env_program=(env -u WAYLAND_DISPLAY DISPLAY="$xdisp" XAUTHORITY="$xauth" QT_QPA_PLATFORM=xcb)
                fi ;;
        esac
    fi
    : >"$work/tour.log"
    python3 "$sampler" ":$n" $(( pace * 20 / 1000 + 15 )) "$work/samples.txt" "$work/tour.log" &
    local sampler_pid=$!
    # The desktop alone first: its colours are what counts as desktop later on.
    for _ in $(seq 200); do [ "$(grep -vc '^#' "$work/samples.txt" 2>/dev/null || true)" != 0 ] && [ -s "$work/samples.txt" ] && break; sleep 0.05; done
    sleep 0.3
    mkdir -p "$work/data"
    # A lock of its own: another copy of the program on this machine does not stop this one.
    TMPDIR=$work TOUR_LOG=$work/tour.log TOUR_PACE_MS=$pace "${env_program[@]}" "$tour" --data-dir "$work/data" \
        >"$work/program.log" 2>&1 &
    local program=$!
    # Screenshots of what a child sees once a box or learner selection is up.
    (
        shot_after() {
            local line=$1 name=$2 i
            for i in $(seq 600); do grep -qx "$line" "$work/tour.log" 2>/dev/null && break; sleep 0.05; done
            sleep "$(python3 -c "print($pace / 2000)")"
            DISPLAY=":$n" import -window root "$shots/$setup-$name.png" 2>/dev/null
        }
        shot_after "click mnusiken" box-over-cover
        shot_after "click opsiken" learners
        shot_after "type a/b into Text1" learners-name
        shot_after "click Command2" box-over-learners
        shot_after "click lblend" box-over-test
    ) &
    local shooter=$!
    status=0
    for _ in $(seq $(( pace * 20 / 1000 + 30 ))); do kill -0 "$program" 2>/dev/null || break; sleep 1; done
    kill "$program" 2>/dev/null && status=1
    wait "$program" 2>/dev/null
    sleep 0.3
    kill "$sampler_pid" "$shooter" 2>/dev/null
    wait "$sampler_pid" "$shooter" 2>/dev/null
    python3 "$here/desktopframes.py" "$setup" "$work/samples.txt"
    [ "$status" -eq 0 ] || { echo "  (the tour did not finish: $(tail -n 3 "$work/program.log" | tr '\n' ' '))"; }
    grep -E 'Could not|failed|abort' "$work/program.log" | head -n 3 | sed 's/^/  program: /'
    kill "${pids[@]}" 2>/dev/null
    wait 2>/dev/null
    [ -n "${KEEP:-}" ] && echo "  kept $work" || rm -rf "$work"
}

for setup in "${setups[@]}"; do
    run_setup "$setup"
done
