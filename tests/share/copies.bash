# Real copies of the program, each on a virtual display of its own as a PC of the class, driven as
# a child drives them (xdotool). Sourced after tests/window/lib.bash by tests/share/share.sh and
# bench/share/class.sh, which set
#   root     a folder for each copy's home, runtime folders and output (pc<n>/)
#   program  a folder holding the program with its sounds and libraries
#   shots    the screenshot folder
# Every copy and display started is in `copies` and `displays`, for stop_copies.

copies=()
displays=()
stop_copies() {
    local pid
    for pid in "${copies[@]}" "${displays[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
}

declare -A DISP PID
# Copy n on a 1366×768 display of its own, as PC pc<n>, on the mount given.
start_copy() {
    local n=$1 folder=$2 home
    home=$root/pc$n
    mkdir -p "$home/tmp" "$home/run" "$home/home"
    chmod 700 "$home/run"
    if [ -z "${DISP[$n]:-}" ]; then
        Xvfb -displayfd 9 -screen 0 1366x768x24 -nolisten tcp -noreset 9>"$home/display" >/dev/null 2>&1 &
        displays+=($!)
        wait_for 10 test -s "$home/display" || fail "no virtual display for copy $n"
        DISP[$n]=$(cat "$home/display")
    fi
    DISPLAY=:${DISP[$n]} HOME=$home/home TMPDIR=$home/tmp XDG_RUNTIME_DIR=$home/run QT_QPA_PLATFORM=xcb \
        unshare -u sh -c 'hostname "$0" && exec "$@"' "pc$n" "$program/kotonohamaru" --data-dir "$folder" \
        >"$home/out" 2>&1 &
    PID[$n]=$!
    copies+=($!)
}
on() {
    local n=$1
    shift
    DISPLAY=:${DISP[$n]} "$@"
}
# The first visible window of that name on copy n's display, waiting up to `seconds` for one; nothing
# when none came. Not a pipeline into head: under pipefail a search that timed out, or an xdotool ended
# by SIGPIPE writing to a head that had gone, failed it, and a step in the background ended without a
# word.
window() {
    local found
    found=$(on "$1" timeout "${3:-20}" xdotool search --sync --onlyvisible --name "$2" 2>/dev/null) || true
    echo "${found%%$'\n'*}"
}
# A step of each copy started (or of those given) at the same moment, each in the background with
# its output kept: fails naming the copy whose step failed, with what it said.
on_all_at_once() {
    local step=$1 n failed= numbers
    local -A pids=()
    shift
    numbers=("$@")
    [ "$#" -gt 0 ] || numbers=("${!PID[@]}")
    for n in "${numbers[@]}"; do "$step" "$n" >"$root/step-$n.log" 2>&1 & pids[$n]=$!; done
    for n in "${!pids[@]}"; do
        wait "${pids[$n]}" || failed+=" $n ($(tail -n 3 "$root/step-$n.log" | tr '\n' ' '))"
    done
    [ -z "$failed" ] || fail "$step failed on copy$failed"
}
shot() { on "$1" import -window root "$shots/share-$2.png"; }
# Learner selection opened from the cover, its place kept for `at`.
declare -A GX GY GM
open_learners() {
    local n=$1 cover dialog X Y WIDTH HEIGHT SCREEN WINDOW
    cover=$(window "$n" 'ことのは丸')
    [ -n "$cover" ] || fail "copy $n showed no cover screen: $(tail -n 3 "$root/pc$n/out")"
    wait_for 10 on "$n" covers_screen "$cover" || fail "copy $n's cover never covered its display"
    # "試験モード", clicked again while learner selection does not come: on a busy machine a copy
    # that shows its cover may not take a click yet. A second click lands beside the dialog, on the
    # cover it keeps from clicks.
    for _ in 1 2 3; do
        on "$n" xdotool mousemove 700 110 click 1
        dialog=$(window "$n" 'がくしゅうするひとをえらびます' 10)
        [ -z "$dialog" ] || break
    done
    [ -n "$dialog" ] || { shot "$n" "no-learners-$n"; fail "copy $n did not open learner selection"; }
    wait_for 10 on "$n" centred "$dialog" || fail "copy $n's learner selection was never placed"
    eval "$(on "$n" xdotool getwindowgeometry --shell "$dialog")"
    GX[$n]=$X
    GY[$n]=$Y
    GM[$n]=$((HEIGHT - 268))
}
at() { on "$1" xdotool mousemove $((GX[$1] + $2 / 15)) $((GY[$1] + GM[$1] + $3 / 15)) click 1; }
type_new_name() {
    at "$1" 3300 360      # "あたらしい名前"
    at "$1" 1500 960      # the name box
    on "$1" xdotool type --delay 20 "$2"
}
press_start() { at "$1" 3100 3600; }    # "はじめる"
in_test() { window_gone_on "$1" 'がくしゅうするひとをえらびます'; }
window_gone_on() { [ -z "$(on "$1" xdotool search --onlyvisible --name "$2" 2>/dev/null)" ]; }
# Return on a box of copy n, the pointer over it: the box is given the keyboard first, since on a
# busy machine a key sent the moment the box appeared went to the window under it (no window
# manager hands it over), and the question stayed unanswered.
press_return_on() {
    local n=$1 box=$2
    on "$n" timeout 5 xdotool windowfocus --sync "$box" 2>/dev/null || true
    on "$n" xdotool mousemove "$3" "$4" key Return
}
# Return over the box of that title on copy n's display, when one is up; OK is its only button.
answer_box() {
    local n=$1 box geometry X Y WIDTH HEIGHT SCREEN WINDOW
    ! window_gone_on "$n" "$2" || return 0
    box=$(window "$n" "$2" 1)
    [ -n "$box" ] || return 0
    geometry=$(on "$n" xdotool getwindowgeometry --shell "$box") || return 0
    eval "$geometry"
    press_return_on "$n" "$box" $((X + WIDTH / 2)) $((Y + HEIGHT / 3))
    wait_for 5 window_gone_on "$n" "$2" || true
}
# "おわり" on the test screen, then Return over the question: はい, save. As a child would on a busy
# PC: a click the display dropped is given again, and the page's ten seconds running out (before
# おわり, or behind the question, whose box then lies over it) is answered first.
answered_at=0
end_test() {
    local n=$1 deadline=$((SECONDS + 45)) box geometry X Y WIDTH HEIGHT SCREEN WINDOW
    while [ "$SECONDS" -lt "$deadline" ]; do
        answer_box "$n" 'じかんぎれ'
        if window_gone_on "$n" '終わりにします。'; then
            on "$n" xdotool mousemove 896 608 click 1
        fi
        box=$(window "$n" '終わりにします。' 2)
        [ -n "$box" ] || continue
        geometry=$(on "$n" xdotool getwindowgeometry --shell "$box") || continue
        eval "$geometry"
        # Unless the time ran out behind the question this moment: its box is answered first.
        window_gone_on "$n" 'じかんぎれ' || continue
        answered_at=$(date +%s%N)
        press_return_on "$n" "$box" $((X + WIDTH / 2)) $((Y + HEIGHT / 3))
        wait_for 5 window_gone_on "$n" '終わりにします。' && return 0
    done
    shot "$n" "no-answer-$n"
    fail "copy $n's save question was never asked and answered"
}
back_on_cover() { window_gone_on "$1" '終わりにします。' && window_gone_on "$1" 'エラー' && on "$1" one_program_window; }
one_program_window() {
    local windows
    mapfile -t windows < <(xdotool search --onlyvisible --name 'ことのは丸' 2>/dev/null)
    [ "${#windows[@]}" -eq 1 ] && covers_screen "${windows[0]}"
}
