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

# Every process of a set-up runs in a process group of its own (setsid), which the set-up ends
# whole: the compositor's XWayland, the session bus dbus-run-session starts and the placeholder
# client are not its direct children, and outlived it before.
start_group() {
    setsid "$@" &
    groups+=($!)
}

end_groups() {
    local g left
    for g in "${groups[@]}"; do kill -TERM -- "-$g" 2>/dev/null; done
    sleep 0.5
    for g in "${groups[@]}"; do kill -KILL -- "-$g" 2>/dev/null; done
    wait 2>/dev/null
    # Checked: nothing of them runs on (a zombie waiting for init to reap it is gone already).
    for g in "${groups[@]}"; do
        for _ in $(seq 40); do
            left=$(ps -o pid=,stat=,comm= -g "$g" 2>/dev/null | awk '$2 !~ /^Z/ { printf "%s(%s) ", $1, $3 }')
            [ -z "$left" ] && break
            sleep 0.05
        done
        [ -z "$left" ] || echo "  left running from process group $g: $left"
    done
    groups=()
}

# Waits up to $2 seconds for a path to exist.
wait_for() {
    local i
    for i in $(seq $(( $2 * 20 ))); do [ -e "$1" ] && return 0; sleep 0.05; done
    return 1
}

run_setup() {
    local setup=$1 work n sock xdisp status
    groups=()
    work=$(mktemp -d)
    chmod 700 "$work"
    # The X server takes the first free display number itself and says which (no race with
    # another server starting meanwhile, as a number chosen here and passed to it had).
    : >"$work/display"
    start_group Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1
    for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
    n=$(tr -dc '0-9' <"$work/display")
    [ -n "$n" ] && wait_for "/tmp/.X11-unix/X$n" 10 || { echo "$setup: no Xvfb"; end_groups; rm -rf "$work"; return; }
    export XDG_RUNTIME_DIR=$work
    sock=koto-$$-$n
    local env_program=()
    case $setup in
        x11)
            env_program=(env -u WAYLAND_DISPLAY DISPLAY=":$n" QT_QPA_PLATFORM=xcb) ;;
        weston-*)
            local xw=(--xwayland)
            [ "$setup" = weston-wayland ] && xw=()
            DISPLAY=":$n" start_group weston --backend=x11-backend.so --socket="$sock" --width=1366 --height=768 \
                --idle-time=0 "${xw[@]}" >"$work/compositor.log" 2>&1 ;;
        mutter-*)
            local nox=()
            [ "$setup" = mutter-wayland ] && nox=(--no-x11)
            # mutter tells what it starts where its XWayland is and how to be let in: it takes a
            # free display number of its own, read back here rather than guessed.
            DISPLAY=":$n" MUTTER_DEBUG_DUMMY_MODE_SPECS=1366x768 start_group dbus-run-session -- \
                mutter --nested --wayland --wayland-display="$sock" "${nox[@]}" -- \
                bash -c 'echo "${DISPLAY:-} ${XAUTHORITY:-}" >"$XDG_RUNTIME_DIR/x11"; exec sleep 3600' \
                >"$work/compositor.log" 2>&1 ;;
    esac
    if [ "$setup" != x11 ]; then
        wait_for "$work/$sock" 20 || { echo "$setup: the compositor did not start"; cat "$work/compositor.log"; end_groups; rm -rf "$work"; return; }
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
                [ -n "$xdisp" ] || { echo "$setup: no XWayland"; end_groups; rm -rf "$work"; return; }
                # The number it took, checked: its socket is there and the lock names a live process.
                wait_for "/tmp/.X11-unix/X${xdisp#:}" 10 || { echo "$setup: XWayland's $xdisp has no socket"; end_groups; rm -rf "$work"; return; }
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
    # A screenshot of each box and window once the program says it has drawn it, named by what
    # it is ("box-over-frmsiyousya"): the tour notes it, so no count of steps can drift from it.
    (
        seen=0
        declare -A taken
        settle=$(python3 -c "print(min(0.4, $pace / 4000))")
        while kill -0 "$program" 2>/dev/null; do
            mapfile -t shown < <(sed -n 's/^shown //p' "$work/tour.log" 2>/dev/null)
            while [ "$seen" -lt "${#shown[@]}" ]; do
                name=${shown[$seen]//[^A-Za-z0-9_-]/_}
                seen=$((seen + 1))
                file=$shots/$setup-$name.png
                i=2
                while [ -e "$file" ] && [ -n "${taken[$file]:-}" ]; do file=$shots/$setup-$name-$i.png; i=$((i + 1)); done
                taken[$file]=1
                sleep "$settle"
                DISPLAY=":$n" import -window root "$file" 2>/dev/null
            done
            sleep 0.05
        done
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
    end_groups
    [ -n "${KEEP:-}" ] && echo "  kept $work" || rm -rf "$work"
}

for setup in "${setups[@]}"; do
    run_setup "$setup"
done
