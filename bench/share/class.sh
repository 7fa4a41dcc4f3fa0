#!/usr/bin/env bash
# A class on the school's server in one minute: every PC (a smbnetfs mount and a host name of its
# own, as tests/share/share.sh sets them up) adds a learner within a few seconds of the others, and
# half a minute later saves that learner's record, again within seconds of the others. All but three
# PCs are headless writers (classwriter pupil); three are real copies of the program on virtual
# displays, driven as a child drives them; one writer is killed while it holds the folder lock in
# its add. Prints how long adds and saves took to be told (median, 95th percentile, max), the
# longest wait of any PC, whether any PC was starved, and the load average; ends with 1 when a
# confirmed learner is not listed, a file is not well formed, a lock is left, or a PC was not told
# within 20 s. Needs root (smbd, FUSE mounts).
#   bench/share/class.sh [BUILD] [PCS] [SPREAD]    (the project's build/, 35 PCs, 5 s)
# A program's times are seen from outside (the window it shows, polled), so they hold some tens of
# milliseconds more than a writer's.
set -euo pipefail
project=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$project/build}" && pwd)
pcs=${2:-35}
spread_ms=$((${3:-5} * 1000 + 1))
programs=3
bound_ms=20000
[ "$pcs" -gt "$programs" ] || { echo "a class is more than $programs PCs" >&2; exit 2; }
writers=$((pcs - programs))
cd "$project"
source tests/share/lib.bash
source tests/window/lib.bash
why=$(share_unavailable)
[ -z "$why" ] || { echo "bench/share/class.sh cannot run here: $why" >&2; exit 1; }
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (./test installs it)" >&2; exit 1; }
done

root=$build/share-class
shots=$root/shots
program=$root/program
source tests/share/copies.bash
writer_pids=()
cleanup() {
    local pid
    for pid in "${writer_pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    stop_copies
    share_stop
}
trap cleanup EXIT

now_ms() { date +%s%3N; }
sleep_until() {
    local left=$(($1 - $(now_ms)))
    [ "$left" -le 0 ] || sleep "$((left / 1000)).$(printf '%03d' $((left % 1000)))"
}

load_before=$(cut -d ' ' -f 1-3 /proc/loadavg)
mount_started=$(now_ms)
status=0
share_start "$root" "$pcs" || status=$?
if [ "$status" -ne 0 ]; then
    echo "only ${#SHARE_MOUNTS[@]} of $pcs mounts could be made" >&2
    exit 1
fi
mount_ms=$(($(now_ms) - mount_started))
S=$SHARE_SERVER_DIR
out=$root/out
mkdir -p "$out" "$shots" "$program"
cp "$build/src/kotonohamaru" "$program/"
cp "$build"/src/*.wav "$build"/src/*.so "$program/" 2>/dev/null || true

# The three copies wait in learner selection with their names typed, "はじめる" under the pointer.
for n in $(seq "$programs"); do start_copy "$n" "${SHARE_MOUNTS[$((writers + n - 1))]}"; done
for n in $(seq "$programs"); do
    open_learners "$n"
    type_new_name "$n" "pc${n}kid"
done

# A copy's add is told when its test screen is up or a box says why not; its save when it is back
# on its cover with the record saved, or a box says why not. Prints the lines a writer prints.
add_told() { in_test "$1" || ! window_gone_on "$1" 'エラー'; }
record_saved() { LC_ALL=C grep -qx ' [0-9]*  10 '$'\r' "$S/pc${1}kid.dat" 2>/dev/null; }
save_told() { { back_on_cover "$1" && record_saved "$1"; } || ! window_gone_on "$1" 'エラー'; }
program_pupil() {
    local n=$1 kid=pc${1}kid started
    sleep_until "$2"
    started=$(now_ms)
    press_start "$n"
    wait_for 30 add_told "$n" || { echo "add $kid $started - untold"; return; }
    if ! in_test "$n"; then
        echo "add $kid $started $(now_ms) refused"
        return
    fi
    echo "add $kid $started $(now_ms) done"
    sleep_until "$3"
    end_test "$n" >/dev/null
    started=$((answered_at / 1000000))
    wait_for 30 save_told "$n" || { echo "save $kid $started - untold"; return; }
    if record_saved "$n" && window_gone_on "$n" 'エラー'; then
        echo "save $kid $started $(now_ms) done"
    else
        echo "save $kid $started $(now_ms) refused"
    fi
}

# Every PC's moments: the adds within the spread from a start a few seconds off (every writer has
# started by then), the saves within the spread half a minute later. The writer killed adds in the
# middle of the others.
add_at=$(($(now_ms) + 6000))
save_at=$((add_at + 30000))
victim=$(((writers + 1) / 2))
for ((i = 1; i <= writers; i++)); do
    at=$((add_at + RANDOM % spread_ms))
    [ "$i" -ne "$victim" ] || at=$((add_at + spread_ms / 2))
    unshare -u sh -c 'hostname "$0" && exec "$@"' "w$i" "$build/tests/classwriter" "${SHARE_MOUNTS[$((i - 1))]}" \
        pupil "w${i}kid" "$at" $((save_at + RANDOM % spread_ms)) >"$out/w$i" 2>&1 &
    writer_pids+=($!)
done
share_watch_lock "${writer_pids[$((victim - 1))]}" 40
watch=$!
program_pids=()
for n in $(seq "$programs"); do
    program_pupil "$n" $((add_at + RANDOM % spread_ms)) $((save_at + RANDOM % spread_ms)) >"$out/pc$n" 2>"$out/pc$n.err" &
    program_pids+=($!)
done

killed=yes
wait "$watch" || killed="no: it never held the lock"
deadline=$((save_at + spread_ms + 2 * bound_ms))
for pid in "${writer_pids[@]}" "${program_pids[@]}"; do
    while kill -0 "$pid" 2>/dev/null && [ "$(now_ms)" -lt "$deadline" ]; do sleep 0.2; done
    kill -9 "$pid" 2>/dev/null || true
    { wait "$pid"; } 2>/dev/null || true
done
load_after=$(cut -d ' ' -f 1-3 /proc/loadavg)
# The killed PC starts again: what its add left in the middle goes, as at any start.
unshare -u sh -c 'hostname "$0" && exec "$@"' "w$victim" "$build/tests/classwriter" \
    "${SHARE_MOUNTS[$((victim - 1))]}" start >/dev/null 2>&1 || true
for n in $(seq "$programs"); do kill "${PID[$n]}" 2>/dev/null || true; done
sleep 1

# Every PC but the one killed is told of its add, and of its save when the add was made.
untold=
for ((i = 1; i <= writers; i++)); do
    [ "$i" -ne "$victim" ] || continue
    grep -q '^add ' "$out/w$i" || untold+=" w$i(add)"
    ! grep -q '^add .* done$' "$out/w$i" || grep -q '^save ' "$out/w$i" || untold+=" w$i(save)"
done
for n in $(seq "$programs"); do
    grep -q '^add ' "$out/pc$n" || untold+=" pc$n(add)"
    ! grep -q '^add .* done$' "$out/pc$n" || grep -q '^save ' "$out/pc$n" || untold+=" pc$n(save)"
done
mapfile -t confirmed < <(cat "$out"/w* "$out"/pc[0-9] | awk '$1 == "add" && $5 == "done" { print $2 }')
faults=$(share_folder_faults "$S" "${confirmed[@]}")

echo "a class of $pcs PCs on one share ($writers headless writers, $programs copies of the program), each its own"
echo "smbnetfs mount and host name; adds within $((spread_ms / 1000)) s of each other, saves 30 s later within"
echo "$((spread_ms / 1000)) s; writer w$victim killed holding the lock in its add: $killed"
echo "load average before $load_before, after $load_after; $(nproc) cores; $pcs mounts made in $mount_ms ms"
cat "$out"/w* "$out"/pc[0-9] | awk -v bound="$bound_ms" '
    $1 == "add" || $1 == "save" {
        n++; kind[n] = $1; who[n] = $2; from[n] = $3; to[n] = $4; what[n] = $5
        if ($4 != "-") took[n] = $4 - $3
    }
    function stats(k,    i, m, v, t, j, x, p95, median) {
        m = 0
        for (i = 1; i <= n; i++) if (kind[i] == k && (i in took)) v[++m] = took[i]
        for (i = 2; i <= m; i++) { x = v[i]; for (j = i - 1; j >= 1 && v[j] > x; j--) v[j + 1] = v[j]; v[j + 1] = x }
        if (m == 0) { printf "%-4s none told\n", k; return }
        median = m % 2 ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2
        p95 = v[int(m * 0.95 + 0.999)]
        t = 0
        split("", why)
        for (i = 1; i <= n; i++) if (kind[i] == k && what[i] != "done") { t++; why[what[i]]++ }
        words = ""
        for (w in why) words = words (words == "" ? " (" : ", ") why[w] " " w
        printf "%-4s n=%d  median %6.0f ms  95th %6d ms  max %6d ms  refused %d%s\n", k, m, median, p95, v[m], t, words == "" ? "" : words ")"
        med[k] = median
    }
    END {
        stats("add"); stats("save")
        # Overtaken: how many PCs of the same step began no earlier and were told before it.
        worst = 0
        for (i = 1; i <= n; i++) {
            if (!(i in took)) continue
            if (took[i] > took[worst] || worst == 0) worst = i
            over[i] = 0
            for (j = 1; j <= n; j++)
                if (j != i && kind[j] == kind[i] && (j in took) && from[j] >= from[i] && to[j] < to[i]) over[i]++
            if (over[i] > over[most] || most == "") most = i
            if (took[i] > bound) late = late " " who[i] "(" kind[i] " " took[i] " ms)"
            if (took[i] > 3 * med[kind[i]] && took[i] > 5000 && over[i] * 2 >= count[kind[i]]) starved = starved " " who[i] "(" kind[i] ")"
        }
        printf "longest wait: %d ms (%s, %s); most overtaken: %s (%s), by %d PCs that began later\n", took[worst], who[worst], kind[worst], who[most], kind[most], over[most]
        print "starved (over 3x the median and 5 s, overtaken by half the class): " (starved == "" ? "none" : starved)
        print "told within " bound / 1000 " s: " (late == "" ? "all" : "not" late)
    }
    { count[$1]++ }'
rss=0
for pid in $(pgrep -x smbnetfs); do rss=$((rss + $(ps -o rss= -p "$pid" 2>/dev/null || echo 0))); done
echo "smbnetfs: $(pgrep -cx smbnetfs) processes, $((rss / 1024)) MB resident"
status=0
[ -z "$untold" ] || { echo "never told:$untold"; status=1; }
if [ -n "$faults" ]; then
    echo "the class folder is not as it must be:"
    echo "$faults" | head -n 5
    status=1
else
    echo "checked: all ${#confirmed[@]} confirmed learners listed, every record well formed, no lock or temporary file left"
fi
exit "$status"
