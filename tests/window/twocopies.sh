#!/usr/bin/env bash
# Two copies of the program on one folder, as two users of one PC run them: both open learner
# selection on the same (empty) list, the second adds "hana", then the first, still showing the
# list as it read it, adds "taro". Both learners must be in the list, each with its record.
# Starting the second copy also clears what a killed write left behind.
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/lib.bash"
begin_window_test "$0" "$@"
start_program "$exe"

# Clicks at a place given in twips inside the learner window $1.
at() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + $2 / 15)) $((Y + HEIGHT - 268 + $3 / 15)) click 1
}
# The window under the pointer at (x, y).
window_at() {
    local WINDOW SCREEN X Y
    xdotool mousemove "$1" "$2"
    eval "$(xdotool getmouselocation --shell)"
    echo "$WINDOW"
}
# True once a full-screen cover lies under "試験モード", the newest copy's above the other's; sets
# $top to it.
cover_on_top() {
    top=$(window_at 700 110)
    [ "$(xdotool getwindowname "$top")" = 'ことのは丸　Ver 3' ] && covers_screen "$top"
}
# True once learner selection lies on top in the middle of the display, opened by the same program
# as the window $1 (the X server gives each program's windows ids from a block of its own).
learners_on_top() {
    local window
    window=$(window_at 683 "$2")
    [ $((window >> 21)) -eq $(($1 >> 21)) ] && [[ "$(xdotool getwindowname "$window")" == *がくしゅうするひとをえらびます* ]] \
        && top=$window
}
# Searches ask for the copy's pid and the title both (--all): the screen being left stays on
# show a moment after learner selection opens, and has the same pid.
open_learners() {
    local copy=$1 cover dialog top
    cover=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$copy" --name 'ことのは丸' | head -n 1)
    [ -n "$cover" ] || fail "copy $copy showed no cover screen"
    wait_for 10 cover_on_top || fail "copy $copy's cover screen never covered the display"
    cover=$top
    xdotool mousemove 700 110 click 1      # "試験モード"
    dialog=$(timeout 10 xdotool search --all --sync --onlyvisible --pid "$copy" --name 'がくしゅうするひとをえらびます' | head -n 1)
    [ -n "$dialog" ] || fail "copy $copy did not open learner selection"
    wait_for 10 centred "$dialog" || fail "copy $copy's learner selection was never placed"
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    wait_for 10 learners_on_top "$cover" $((Y + HEIGHT / 2)) || fail "copy $copy's learner selection is not on top"
    echo "$top"
}
add_learner() {
    at "$1" 3300 360                        # "あたらしい名前"
    at "$1" 1500 960                        # the name box
    xdotool type --delay 30 "$2"
    [ -z "${3:-}" ] || import -window root "$shots/$3"
    at "$1" 3100 3600                       # "はじめる"
    wait_for 10 written "$2" || fail "$2 was not written"
}
# True once the learner is in the list and has a record.
written() { [ -f "$1.dat" ] && grep -q "$1" so7siyou.dat 2>/dev/null; }

first=$(open_learners "$pid")
# What a copy killed in the middle of a write leaves: its temporary file, and a record whose
# list line never came. Starting clears the first away and leaves the second alone.
printf ' 3  8 \r\n' > ken.dat.Ab12Cd.kotonoha-tmp
printf ' 3  8 \r\n' > ken.dat
# The second user's copy: a lock folder of its own, as another user's temp folder would be.
mkdir -p "$dir/tmp2"
TMPDIR=$dir/tmp2 ./kotonohamaru &
pid2=$!
trap 'kill $pid $pid2 2>/dev/null || true; rm -rf "$dir"' EXIT
second=$(open_learners "$pid2")
[ ! -e ken.dat.Ab12Cd.kotonoha-tmp ] || fail "the stray temporary file was not cleared at start"
printf ' 3  8 \r\n' | cmp -s - ken.dat || fail "the unlisted record was touched"

add_learner "$second" hana
printf ' 1 \r\nhana\r\n' | cmp -s - so7siyou.dat || fail "second copy's list is $(od -c so7siyou.dat | head -3)"
xdotool windowraise "$first"
# Raised once the first copy's window is the one under the pointer, over its list.
on_top() {
    local X Y WINDOW SCREEN
    eval "$(xdotool getwindowgeometry --shell "$first")"
    xdotool mousemove $((X + 20)) $((Y + 40))
    eval "$(xdotool getmouselocation --shell)"
    [ "$WINDOW" = "$first" ]
}
wait_for 10 on_top || fail "the first copy's learner selection did not come on top"
add_learner "$first" taro twocopies.png

printf ' 2 \r\nhana\r\ntaro\r\n' | cmp -s - so7siyou.dat || fail "a learner was lost: the list is $(od -c so7siyou.dat | head -3)"
for name in hana taro; do
    printf '0,10\r\n' | cmp -s - "$name.dat" || fail "$name's record is $(od -c "$name.dat" 2>&1 | head -2)"
done
kill -0 "$pid" && kill -0 "$pid2" || fail "a copy ended"
echo "two copies on one folder each added a learner; both listed, both records byte-exact"
