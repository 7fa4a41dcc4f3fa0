#!/usr/bin/env bash
# Adding a learner and saving a record on a class folder of a school's server against a local
# folder: Samba on 127.0.0.1 with a scratch share mounted through smbnetfs (as tests/share/share.sh
# does), one "PC" alone on it, then with a second PC adding learners all the while on a mount of
# its own. Medians with min and max. Needs root (smbd, FUSE mounts).
#   bench/share.sh [BUILD] [RUNS]      (the project's build/, 30)
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$project/build}" && pwd)
cd "$project"
runs=${2:-30}
source tests/share/lib.bash
why=$(share_unavailable)
[ -z "$why" ] || { echo "bench/share.sh cannot run here: $why" >&2; exit 1; }
root=$build/share-bench
trap share_stop EXIT
share_start "$root" 2
local_folder=$root/local
mkdir -p "$local_folder"
echo "load average: $(cut -d ' ' -f 1-3 /proc/loadavg), $(nproc) cores; $runs adds and saves each"
"$build/bench/bench_share" "$local_folder" "$runs" "local folder"
"$build/bench/bench_share" "${SHARE_MOUNTS[0]}" "$runs" "share, alone"
# The second PC adds without a pause, from its own mount and host name, until the first is done.
unshare -u sh -c 'hostname other-pc && exec "$@"' sh "$build/tests/classwriter" "${SHARE_MOUNTS[1]}" add busy 100000 \
    >/dev/null 2>&1 &
other=$!
"$build/bench/bench_share" "${SHARE_MOUNTS[0]}" "$runs" "share, 2nd PC busy" || true
kill "$other"
{ wait "$other"; } 2>/dev/null || true
# The teacher's record of a class on the share: 200 learners with 100,000 mistake lines and as
# many にがて lines, read and opened from the first PC's mount.
echo "the record of 200 learners on the share:"
BENCH_RECORDS_IN=${SHARE_MOUNTS[0]} "$build/bench/bench_records" 3 200 2>/dev/null | sed -n '2,3p'
