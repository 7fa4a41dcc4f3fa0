# A school's class folder for tests and benchmarks: Debian's Samba serving a scratch share on
# 127.0.0.1 only, mounted as often as asked through smbnetfs, Debian's FUSE SMB client, one client
# process per "PC". Sourced; every process it starts is ended, by its id, at share_stop.
#
#   share_unavailable            prints why this machine cannot mount the share, or nothing
#   share_start ROOT COUNT       starts the server with its config and private folders under ROOT
#                                and mounts the share COUNT times; sets SHARE_SERVER_DIR (the
#                                server's own folder of the share) and SHARE_MOUNTS (the share's
#                                folder seen through each mount). Returns 3 when a mount failed.
#   share_stop                   unmounts, ends the server and its clients
#   share_folder_faults FOLDER [NAME...]
#                                prints what is wrong in the class folder, nothing when all is well
#   share_holder                 the process the lock on the server names
#   share_watch_lock PID SECONDS kills PID the moment the lock names it (in the background)
#
# Every PC logs on as one ordinary user of the server (SHARE_USER, with a password of the run's
# own), who owns the share's files, as a class's account on a school's server does: not as root,
# whom no permission stops. SHARE_STOCK_CLIENT=1 mounts with smbnetfs's own negative cache (three
# seconds) instead of a millisecond's.

SHARE_PIDS=()
SHARE_MOUNTPOINTS=()
SHARE_MOUNTS=()
SHARE_USER=${SHARE_USER:-kotonoha-share}

share_unavailable() {
    if [ "$(id -u)" -ne 0 ]; then
        echo "not root: smbd and the FUSE mounts of the share need root"
        return
    fi
    local tool
    for tool in smbd smbnetfs ss useradd pdbedit; do
        command -v "$tool" >/dev/null || { echo "$tool is not installed (tools/setup.sh's SHARE_TEST_PACKAGES)"; return; }
    done
    [ -c /dev/fuse ] || { echo "no /dev/fuse: this machine cannot mount a FUSE file system"; return; }
    unshare -u true 2>/dev/null || echo "unshare -u is refused: each PC cannot have a host name of its own"
}

# A TCP port nothing listens on.
share_free_port() {
    local port
    for _ in $(seq 50); do
        port=$((20000 + RANDOM % 20000))
        ss -Hltn "sport = :$port" | grep -q . || { echo "$port"; return; }
    done
    return 1
}

share_start() {
    local root=$1 count=$2 i
    rm -rf "$root"
    mkdir -p "$root"/{server,share,private,lock,state,cache,run,log}
    # Made once on this machine; no home, no login.
    getent passwd "$SHARE_USER" >/dev/null \
        || useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$SHARE_USER" \
        || { echo "the share's user $SHARE_USER could not be made" >&2; return 1; }
    chown "$SHARE_USER:" "$root/share"
    SHARE_PASSWORD=$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')
    SHARE_ROOT=$root
    SHARE_SERVER_DIR=$root/share
    SHARE_PORT=$(share_free_port) || { echo "no free port for the server" >&2; return 1; }
    cat >"$root/server/smb.conf" <<EOF
[global]
  interfaces = 127.0.0.1
  bind interfaces only = yes
  smb ports = $SHARE_PORT
  disable netbios = yes
  server role = standalone server
  server min protocol = SMB2
  rpc start on demand helpers = no
  private dir = $root/private
  lock directory = $root/lock
  state directory = $root/state
  cache directory = $root/cache
  pid directory = $root/run
  ncalrpc dir = $root/run/ncalrpc
  log file = $root/log/smbd.%m.log
  max log size = 0
  passdb backend = tdbsam:$root/private/passdb.tdb
  load printers = no
  printing = bsd
  printcap name = /dev/null
  disable spoolss = yes
[class]
  path = $root/share
  read only = no
  valid users = $SHARE_USER
EOF
    printf '%s\n%s\n' "$SHARE_PASSWORD" "$SHARE_PASSWORD" \
        | pdbedit -s "$root/server/smb.conf" -a -t -u "$SHARE_USER" >"$root/log/pdbedit.out" 2>&1 \
        || { echo "the share's user could not be given a password: $(tail -3 "$root/log/pdbedit.out")" >&2; return 1; }
    # In a session of its own: ending, smbd sends SIGTERM to its whole process group, which would
    # otherwise be the test's and CTest's.
    # SHARE_SMBD_DEBUG=3 logs every error the server answers with (a sharing violation, say).
    setsid smbd --foreground --no-process-group --debug-stdout -d "${SHARE_SMBD_DEBUG:-0}" -s "$root/server/smb.conf" \
        >"$root/log/smbd.out" 2>&1 &
    SHARE_PIDS+=($!)
    local waited=0
    until ss -Hltn "sport = :$SHARE_PORT" | grep -q .; do
        sleep 0.1
        waited=$((waited + 1))
        [ "$waited" -lt 100 ] || { echo "smbd did not start: $(tail -3 "$root/log/smbd.out")" >&2; return 1; }
    done
    # Never anything but 127.0.0.1.
    if ss -Hltnup | grep -E "pid=(${SHARE_PIDS[0]})," | awk '{print $5}' | grep -qv '^127\.0\.0\.1:'; then
        echo "smbd listens beyond 127.0.0.1: $(ss -Hltnup | grep "pid=${SHARE_PIDS[0]},")" >&2
        return 1
    fi
    for ((i = 0; i < count; i++)); do
        share_mount "$root/client$i" || return
    done
}

# One more client process, a "PC" of its own, with the share's folder appended to SHARE_MOUNTS.
share_mount() {
    local home=$1 point=$1/mnt folder
    mkdir -p "$home/.smb" "$point"
    printf '[global]\n  client min protocol = SMB2\n  disable netbios = yes\n' >"$home/.smb/smb.conf"
    # No network browsing; and smbnetfs's negative cache kept to a millisecond unless a school's
    # client is asked for: a connection process of its that meets an error it does not expect (a
    # stat of a file another PC is deleting) ends, and the cache then answers every request to the
    # server with an I/O error for three seconds. (Turning the cache off hangs smbnetfs 0.6.3 at
    # start.)
    printf 'auth "%s" "%s"\nsmb_query_browsers "false"\nshow_hidden_hosts "true"\n' "$SHARE_USER" "$SHARE_PASSWORD" \
        >"$home/.smb/smbnetfs.conf"
    [ "${SHARE_STOCK_CLIENT:-0}" = 1 ] || echo "neg_cache_timeout 1" >>"$home/.smb/smbnetfs.conf"
    # Lines of its own for a look into the client (smbnetfs_debug 3: a connection that ended, and why).
    [ -z "${SHARE_SMBNETFS_CONF:-}" ] || echo "$SHARE_SMBNETFS_CONF" >>"$home/.smb/smbnetfs.conf"
    chmod 600 "$home/.smb/smbnetfs.conf"
    HOME=$home smbnetfs "$point" -f -o "config=$home/.smb/smbnetfs.conf,log_file=$home/smbnetfs.log" \
        >"$home/smbnetfs.out" 2>&1 &
    SHARE_PIDS+=($!)
    SHARE_MOUNTPOINTS+=("$point")
    folder=$point/127.0.0.1:$SHARE_PORT/class
    local waited=0
    until [ -d "$folder" ] && ls "$folder" >/dev/null 2>&1; do
        sleep 0.1
        waited=$((waited + 1))
        [ "$waited" -lt 100 ] || { echo "the share could not be mounted at $point: $(tail -3 "$home/smbnetfs.out")" >&2; return 3; }
    done
    SHARE_MOUNTS+=("$folder")
}

# What is wrong in a class folder, one line a fault (what, the file or learner, what the file holds
# there): the list, each record and mistake log well formed, each learner named listed with a
# record, nothing but those files left (no lock, temporary or check file). Every file is read whole
# in one pass: a class of a hundred learners with a process or two for each file took seconds on a
# busy machine.
#   share_folder_faults FOLDER [NAME...]
read -r -d '' SHARE_FOLDER_FAULTS <<'EOF' || true
BEGIN { RS = "\001"; split(confirmed, want, " ") }
# (A file holding the separator comes in pieces, and is put together again.)
{ if (FILENAME in body) body[FILENAME] = body[FILENAME] RS $0; else body[FILENAME] = $0 }
function base(path) { sub(/.*\//, "", path); return path }
END {
    for (i = 1; i < ARGC; i++) {
        f = base(ARGV[i])
        there[f] = 1
        n = split(body[ARGV[i]], line, "\n")
        if (f == "so7siyou.dat") {
            # Its count, then one CR LF line per learner.
            if (line[n] != "") { print "list", f, "a last line without its CR LF"; continue }
            count = line[1]
            gsub(/[ \r]/, "", count)
            if (count != n - 2) print "list", f, "counts " count " learners and holds " (n - 2)
            for (j = 1; j < n; j++) {
                if (line[j] !~ /\r$/) print "list", f, "a line without its CR LF: " line[j]
                if (j > 1) { name = line[j]; sub(/\r$/, "", name); listed[name] = 1 }
            }
        } else if (f ~ /\.dat$/) {
            # Matched to its length: a NUL ends what the pattern sees.
            if (!match(body[ARGV[i]], /^(0,(10|8|6)| [0-9]+  (10|8|6) )\r\n$/) || RLENGTH != length(body[ARGV[i]]))
                print "record", f
        } else if (line[n] != "") {
            print "mistakes", f, "a last line without its CR LF: " line[n]
        } else {
            for (j = 1; j < n; j++)
                if (line[j] !~ /^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9],[0-9][0-9]?,[^,]+,[^,]+,[^,]+,[^,]+\r$/) {
                    print "mistakes", f, line[j]
                    break
                }
        }
    }
    for (k in want) {
        if (!(want[k] in listed)) print "unlisted", want[k]
        else if (!((want[k] ".dat") in there)) print "unrecorded", want[k]
    }
}
EOF
share_folder_faults() {
    local folder=$1 file files=() left
    shift
    if [ ! -f "$folder/so7siyou.dat" ]; then
        echo "nolist so7siyou.dat"
        return
    fi
    for file in "$folder"/*.dat "$folder"/*.mis; do [ ! -e "$file" ] || files+=("$file"); done
    LC_ALL=C awk -v confirmed="$*" "$SHARE_FOLDER_FAULTS" "${files[@]}"
    left=$(ls -A "$folder" | grep -vE '\.(dat|mis)$' | tr '\n' ' ' || true)
    [ -z "$left" ] || echo "left $left"
}

# The first line of the lock on the server names its holder's process.
share_holder() {
    local first=
    { read -r first <"$SHARE_SERVER_DIR/so7siyou.lock"; } 2>/dev/null || true
    echo "$first"
}
# Kills the process the moment the lock names it: a change holds the lock for some tens of
# milliseconds, so the lock is read over and over without a pause, and without starting a process.
# (Started in the background, where `set -e` holds: a read of a lock deleted that moment must not
# end it.)
share_kill_when_holding() {
    local pid=$1 end=$((SECONDS + $2)) first lock=$SHARE_SERVER_DIR/so7siyou.lock
    while [ "$SECONDS" -lt "$end" ]; do
        first=
        { read -r first <"$lock"; } 2>/dev/null || true
        if [ "$first" = "$pid" ]; then
            kill -9 "$pid"
            return 0
        fi
    done
    return 1
}
# share_kill_when_holding PID SECONDS in the background, ahead of every other process from its
# first look: on a busy machine a change, which holds the lock for some tens of milliseconds, can
# be over before a watch of ordinary priority looks again. The watch raises its own priority, since
# it can be over before anyone else could (a renice from outside would then find nothing and end
# the caller). Its process is $!.
share_watch_lock() {
    ( renice -n -20 -p "$BASHPID" >/dev/null; share_kill_when_holding "$@" ) &
}

# Running, and not only waiting to be reaped.
share_alive() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $state != Z* ]]
}

share_stop() {
    local point pid child
    for point in "${SHARE_MOUNTPOINTS[@]}"; do
        umount "$point" 2>/dev/null || umount -l "$point" 2>/dev/null || true
    done
    # The server's and the clients' children first (connections), then themselves.
    for pid in "${SHARE_PIDS[@]}"; do
        for child in $(pgrep -P "$pid" 2>/dev/null); do kill "$child" 2>/dev/null || true; done
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${SHARE_PIDS[@]}"; do
        for _ in $(seq 50); do share_alive "$pid" || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null || true
    done
    SHARE_PIDS=()
    SHARE_MOUNTPOINTS=()
    SHARE_MOUNTS=()
}
