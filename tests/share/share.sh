#!/usr/bin/env bash
# A class on the school's server: Debian's Samba serves a scratch share on 127.0.0.1 only, its files
# owned by an ordinary user of the server whom every PC logs on as, mounted twice through smbnetfs
# (one client process per "PC"); copies of the program, each with a host name of its own
# (unshare -u) and runtime folders of its own, work on the two mounts at the same moments:
#   1. headless writers (tests/share/classwriter, the learner files' own functions) on both mounts
#      add, delete, save and append mistakes all at once, round after round;
#   2. one is killed with SIGKILL while it holds the folder lock, alone and in the middle of others'
#      adds: the folder is usable again within seconds;
#   3. three real copies of the program on virtual displays of their own add a learner each at the
#      same moment, then save at the same moment, three rounds; one is killed while it holds the
#      lock in an add, and another adds straight after; a save that cannot be made (something in
#      the lock's place) is told at once and OK on its box leaves the program on the cover.
# After every part: every confirmed learner listed, every list, record and mistake log well formed,
# no lock, temporary or check file left.
#
# Arguments: the program, classwriter, a scratch folder (the server's config and private folders,
# the mounts), the screenshot folder. Ends with 77 (skipped, one line) where the share cannot be
# mounted: not root, no FUSE. SHARE_STOCK_CLIENT=1 mounts as a school's client is set up, with
# smbnetfs's three-second negative cache (tests/share/lib.bash).
set -euo pipefail
exe=$1
writer=$2
root=$3
shots=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.bash"
source "$here/../window/lib.bash"
source "$here/copies.bash"

skip() {
    echo "share test skipped: $*"
    exit 77
}
why=$(share_unavailable)
[ -z "$why" ] || skip "$why"
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (./test installs it)"
done

mkdir -p "$shots"
started=$(date +%s)
cleanup() {
    stop_copies
    share_stop
}
trap cleanup EXIT

status=0
share_start "$root" 2 || status=$?
[ "$status" -ne 3 ] || skip "smbnetfs could not mount the share here"
[ "$status" -eq 0 ] || fail "the share could not be started"
A=${SHARE_MOUNTS[0]}
B=${SHARE_MOUNTS[1]}
S=$SHARE_SERVER_DIR

# A writer as another PC, with a host name of its own; bg_write starts it in the background with
# its own process id in $!, the one its lock names.
write() {
    local host=$1 folder=$2
    shift 2
    unshare -u sh -c 'hostname "$0" && exec "$@"' "$host" "$writer" "$folder" "$@"
}
bg_write() {
    local host=$1 folder=$2
    shift 2
    unshare -u sh -c 'hostname "$0" && exec "$@"' "$host" "$writer" "$folder" "$@" &
}

# --- what must hold after every part ---------------------------------------------------------

# The learners confirmed as added and not deleted since.
declare -A confirmed
# What the writers' outputs (files given) confirmed.
note_confirmed() {
    local name
    for name in $(cat "$@" | awk '$1 == "added" { print $2 }'); do confirmed[$name]=1; done
    for name in $(cat "$@" | awk '$1 == "deleted" { print $2 }'); do unset "confirmed[$name]"; done
}
listed() { tail -n +2 "$S/so7siyou.dat" | tr -d '\r'; }
check_folder() {
    local what=$1 faults kind name rest
    faults=$(share_folder_faults "$S" "${!confirmed[@]}")
    [ -n "$faults" ] || return 0
    read -r kind name rest <<<"${faults%%$'\n'*}"
    case $kind in
    nolist) fail "$what: no list" ;;
    list) fail "$what: the list $rest" ;;
    record) fail "$what: record $name is $(od -c "$S/$name" | head -n 2)" ;;
    mistakes) fail "$what: mistake log $name holds $rest" ;;
    unlisted) fail "$what: $name was confirmed but is not listed" ;;
    unrecorded) fail "$what: $name is listed without a record" ;;
    left) fail "$what: left in the class folder: $name $rest" ;;
    *) fail "$what: $faults" ;;
    esac
}

# --- 1. headless writers at the same moments -------------------------------------------------

out=$root/writers
mkdir -p "$out"
for round in 1 2 3; do
    r=r$round
    write pc1 "$A" add "${r}d" 4 >"$out/seed" && write pc1 "$A" add "${r}s" 2 >>"$out/seed" \
        || fail "round $round: the learners to work on could not be added: $(cat "$out/seed")"
    note_confirmed "$out/seed"
    pids=()
    bg_write pc1 "$A" add "${r}a" 6 >"$out/1" 2>&1; pids+=($!)
    bg_write pc2 "$B" add "${r}b" 6 >"$out/2" 2>&1; pids+=($!)
    bg_write pc3 "$A" add "${r}c" 6 >"$out/3" 2>&1; pids+=($!)
    bg_write pc2 "$B" delete "${r}d0" "${r}d1" "${r}d2" "${r}d3" >"$out/4" 2>&1; pids+=($!)
    bg_write pc1 "$A" save "${r}s0" 6 >"$out/5" 2>&1; pids+=($!)
    bg_write pc3 "$A" mistakes "${r}s1" 6 >"$out/6" 2>&1; pids+=($!)
    bg_write pc2 "$B" save "${r}s1" 6 >"$out/7" 2>&1; pids+=($!)
    failed=0
    for pid in "${pids[@]}"; do wait "$pid" || failed=$((failed + 1)); done
    note_confirmed "$out"/[1-4]
    [ "$failed" -eq 0 ] || fail "round $round: $failed writers had a change refused: $(grep -h '^not' "$out"/[1-7])"
    for d in 0 1 2 3; do
        ! listed | grep -qx "${r}d$d" || fail "round $round: ${r}d$d was deleted and is still listed"
        [ ! -e "$S/${r}d$d.dat" ] || fail "round $round: ${r}d$d was deleted and its record is still there"
    done
    printf ' 6  8 \r\n' | cmp -s - "$S/${r}s0.dat" || fail "round $round: ${r}s0's last save is $(od -c "$S/${r}s0.dat")"
    [ "$(wc -l <"$S/${r}s1.mis")" = 6 ] || fail "round $round: ${r}s1's mistake log has $(wc -l <"$S/${r}s1.mis") lines, not 6"
    check_folder "round $round"
done
echo "1. three rounds of seven writers on two mounts: ${#confirmed[@]} learners confirmed, all listed, every file well formed"

# --- 2. killed while holding the lock --------------------------------------------------------

lock=$S/so7siyou.lock
bg_write pc2 "$B" hold 60000 >"$out/hold" 2>&1
held=$!
wait_for 20 grep -q held "$out/hold" || fail "the lock was never held: $(cat "$out/hold")"
kill -9 "$held"
{ wait "$held"; } 2>/dev/null || true
[ "$(share_holder)" = "$held" ] || fail "the killed copy's lock is not there: $(share_holder)"
took=$(write pc1 "$A" lock) || fail "the lock of the killed copy was never taken over: $took"
[ "$took" -lt 8000 ] || fail "taking over the lock of the killed copy took $took ms"
echo "2. a copy killed while holding the lock: the other mount had the lock $took ms later"

# Two writers adding, one killed in the middle of a change of its own.
bg_write pc1 "$A" add k1- 25 >"$out/k1" 2>&1
first=$!
bg_write pc2 "$B" add k2- 25 >"$out/k2" 2>&1
second=$!
share_watch_lock "$second" 30
watch=$!
wait "$watch" || fail "the second writer never held the lock"
killed_at=$(date +%s%N)
{ wait "$second"; } 2>/dev/null || true
wait "$first" || fail "the first writer had adds refused after the second was killed: $(grep '^not' "$out/k1")"
note_confirmed "$out/k1" "$out/k2"
# What the killed writer left in the middle of a write goes at the next start on its PC.
write pc2 "$B" start
check_folder "a writer killed amid adds"
echo "   and killed amid another's adds: all $(grep -c '^added' "$out/k1") of the other's adds confirmed, $(( ($(date +%s%N) - killed_at) / 1000000 )) ms for the rest"

# --- 3. real copies of the program -----------------------------------------------------------

program=$root/program
mkdir -p "$program"
cp "$exe" "$program/"
cp "$(dirname "$exe")"/*.wav "$(dirname "$exe")"/*.so "$program/" 2>/dev/null || true
start_copy 1 "$A"
start_copy 2 "$B"
start_copy 3 "$A"

# Round after round, each copy adds a learner, "はじめる" pressed on all three at the same moment,
# and saves its record, "はい" on the three save questions at the same moment.
saved() { printf ' 0  10 \r\n' | cmp -s - "$S/$1.dat"; }
part3_started=$SECONDS
for round in 1 2 3; do
    for n in 1 2 3; do
        open_learners "$n"
        type_new_name "$n" "pc${n}kid$round"
    done
    on_all_at_once press_start
    for n in 1 2 3; do
        wait_for 20 in_test "$n" || { shot "$n" "add-$round-$n"; fail "round $round: copy $n's add was not confirmed"; }
        confirmed["pc${n}kid$round"]=1
    done
    [ "$round" -ne 1 ] || shot 2 test-screen
    check_folder "round $round: three copies adding at once"
    on_all_at_once end_test
    for n in 1 2 3; do
        kid=pc${n}kid$round
        wait_for 20 saved "$kid" || { shot "$n" "save-$round-$n"; fail "round $round: copy $n's save is $(od -c "$S/$kid.dat" | head -n 2)"; }
        wait_for 10 back_on_cover "$n" || { shot "$n" "save-$round-$n"; fail "round $round: copy $n is not back on its cover"; }
    done
    check_folder "round $round: three copies saving at once"
done
echo "3. three copies of the program added a learner each and saved at the same moments, three rounds: all listed, records saved ($((SECONDS - part3_started)) s)"

# Copy 2 killed while it holds the lock in an add; copy 1 adds straight after.
open_learners 2
type_new_name 2 pc2late
open_learners 1
type_new_name 1 pc1after
# The watch starts first.
share_watch_lock "${PID[2]}" 20
watch=$!
sleep 0.2
press_start 2
wait "$watch" || fail "copy 2 never held the lock"
{ wait "${PID[2]}"; } 2>/dev/null || true
[ "$(share_holder)" = "${PID[2]}" ] || fail "copy 2 was killed after its lock went: $(share_holder)"
press_start 1
killed_at=$(date +%s%N)
wait_for 20 in_test 1 || { shot 1 after-kill; fail "copy 1 could not add after copy 2 was killed holding the lock"; }
took=$(( ($(date +%s%N) - killed_at) / 1000000 ))
confirmed[pc1after]=1
end_test 1
wait_for 20 back_on_cover 1 || fail "copy 1 is not back on its cover"
# Copy 2 starts again on its PC: what the killed add left (its temporary file, its record) is
# cleared or kept as at any start.
start_copy 2 "$B"
[ -n "$(window 2 'ことのは丸')" ] || fail "copy 2 did not start again"
wait_for 10 test ! -e "$lock" || fail "copy 2's lock is still there"
check_folder "a copy killed holding the lock"
echo "   copy 2 killed holding the lock in an add: copy 1's add went through $took ms later"

# A save that cannot be made on the share: told at once; OK leaves copy 3 on its cover.
open_learners 3
type_new_name 3 pc3again
press_start 3
wait_for 20 in_test 3 || fail "copy 3 could not add pc3again"
confirmed[pc3again]=1
mkdir "$A/so7siyou.lock"
end_test 3
box=$(window 3 'エラー' 10)
[ -n "$box" ] || { shot 3 no-box; fail "copy 3 told nothing of its failed save"; }
# From はい on the save question, not from the first click on おわり.
told=$(( ($(date +%s%N) - answered_at) / 1000000 ))
[ "$told" -lt 5000 ] || fail "the failed save was told only after $told ms"
shot 3 failed-save
eval "$(on 3 xdotool getwindowgeometry --shell "$box")"
press_return_on 3 "$box" $((X + WIDTH / 2)) $((Y + HEIGHT * 3 / 4))
wait_for 10 back_on_cover 3 || { shot 3 after-ok; fail "copy 3 is not on its cover after OK"; }
sleep 1
share_alive "${PID[3]}" || fail "copy 3 ended after OK on the failed save's box: $(tail -n 5 "$root/pc3/out")"
printf '0,10\r\n' | cmp -s - "$S/pc3again.dat" || fail "the failed save changed pc3again's record"
rmdir "$A/so7siyou.lock"
echo "   a save refused by the share was told after $told ms; OK left copy 3 on its cover, running"

for n in 1 2 3; do kill "${PID[$n]}"; done
sleep 1
check_folder "the end"
echo "the class on a server held: every confirmed learner listed, every file well formed, nothing left behind ($(($(date +%s) - started)) s)"
