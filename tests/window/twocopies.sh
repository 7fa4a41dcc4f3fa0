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
    sleep 0.3
}
# Searches ask for the copy's pid and the title both (--all): the screen being left stays on
# show a moment after learner selection opens, and has the same pid.
open_learners() {
    local copy=$1 cover dialog
    cover=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$copy" --name 'ことのは丸' | head -n 1)
    [ -n "$cover" ] || fail "copy $copy showed no cover screen"
    sleep 0.5
    xdotool mousemove 700 110 click 1      # "試験モード"
    dialog=$(timeout 10 xdotool search --all --sync --onlyvisible --pid "$copy" --name 'がくしゅうするひとをえらびます' | head -n 1)
    [ -n "$dialog" ] || fail "copy $copy did not open learner selection"
    sleep 0.5
    echo "$dialog"
}
add_learner() {
    at "$1" 3300 360                        # "あたらしい名前"
    at "$1" 1500 960                        # the name box
    xdotool type --delay 30 "$2"
    [ -z "${3:-}" ] || import -window root "$shots/$3"
    at "$1" 3100 3600                       # "はじめる"
    sleep 1
}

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
sleep 0.5
add_learner "$first" taro twocopies.png

printf ' 2 \r\nhana\r\ntaro\r\n' | cmp -s - so7siyou.dat || fail "a learner was lost: the list is $(od -c so7siyou.dat | head -3)"
for name in hana taro; do
    printf '0,10\r\n' | cmp -s - "$name.dat" || fail "$name's record is $(od -c "$name.dat" 2>&1 | head -2)"
done
kill -0 "$pid" && kill -0 "$pid2" || fail "a copy ended"
echo "two copies on one folder each added a learner; both listed, both records byte-exact"
