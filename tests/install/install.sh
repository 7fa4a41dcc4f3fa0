#!/usr/bin/env bash
# Installs the program as a system package would lay it out, makes the install read-only, and
# starts it as an ordinary user from a folder that user cannot write: a learner added there must
# land in that user's data folder and nowhere else; then the same with --data-dir. Also checks the
# installed menu entry and software-centre file with their validators, --help and --version
# without a display, a refused --data-dir, and a portable copy in a folder whose path has blanks
# and Japanese characters.
set -euo pipefail
build=$1
shots=$2
mkdir -p "$shots"
here=$(cd "$(dirname "$0")" && pwd)

source "$here/../window/lib.bash"
run_in_xvfb "$0" "$@"

# Starting a program as another user takes root: as root, or through sudo for a user with sudo
# rights (./test has just used them to install its packages).
as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo -n "$@"; fi
}
as_root true 2>/dev/null || fail "this test starts the program as another user: run ./test as root or with sudo rights"

root=$(mktemp -d)
pids=()
# The test user's files are not ours to remove, and the install was made read-only.
trap 'for p in "${pids[@]}"; do as_root kill "$p" 2>/dev/null || true; done
      chmod -R u+w "$root" 2>/dev/null || true; as_root rm -rf "$root"' EXIT
chmod 755 "$root"

stage=$root/stage
cmake --install "$build" --prefix "$stage/usr" >/dev/null
desktop-file-validate "$stage"/usr/share/applications/*.desktop || fail "the menu entry does not validate"
appstreamcli validate --no-net "$stage"/usr/share/metainfo/*.metainfo.xml >/dev/null \
    || fail "the software-centre file does not validate"
exe=$stage/usr/bin/kotonohamaru
chmod -R a-w "$stage"

env -u DISPLAY "$exe" --help | grep -q -- '--data-dir' || fail "--help without a display"
env -u DISPLAY "$exe" --version | grep -q '3\.0' || fail "--version without a display"
"$exe" --no-such-option 2>/dev/null && fail "an unknown option was accepted"

# An ordinary user, who can read the display but write only in its own home.
user=nobody
home=$root/home
mkdir -p "$home/run" "$root/elsewhere"
chmod 700 "$home/run"
cp "$XAUTHORITY" "$home/.Xauthority"
as_root chown -R "$user" "$home"
# Always started in the background, so the exec leaves the program itself (or sudo, which passes
# signals on to it) behind $!.
as_user() {
    local run=(setpriv --reuid="$user" --regid=nogroup --clear-groups
               env DISPLAY="$DISPLAY" HOME="$home" XAUTHORITY="$home/.Xauthority" XDG_DATA_HOME= XDG_CONFIG_HOME=
               XDG_CACHE_HOME= XDG_RUNTIME_DIR="$home/run" TMPDIR="$home" "$@")
    if [ "$(id -u)" -eq 0 ]; then exec "${run[@]}"; else exec sudo -n "${run[@]}"; fi
}
cd "$root/elsewhere"
as_root setpriv --reuid="$user" --regid=nogroup --clear-groups test -w . && fail "the test user can write its start folder"

# Starts the installed program as the user, adds a learner, and ends it.
learner_through() {
    local name=$1 shot=$2
    shift 2
    as_user "$exe" "$@" &
    pids+=($!)
    wait_window 'ことのは丸　Ver 3$' 20 >/dev/null || fail "no cover screen ($*)"
    add_learner "$name" 2 "$shot"
    as_root kill "${pids[-1]}"
    wait "${pids[-1]}" 2>/dev/null || true
}

learner_through hana "$shots/install.png"
data=$home/.local/share/kotonohamaru
printf ' 1 \r\nhana\r\n' | cmp -s - "$data/so7siyou.dat" || fail "list in the user's data folder: $(ls -la "$data" 2>&1)"
printf '0,8\r\n' | cmp -s - "$data/hana.dat" || fail "record in the user's data folder"
# The test user's private folders are closed to whoever runs the test.
found=$(as_root find "$root" -name '*.dat' -not -path "$data/*")
[ -z "$found" ] || fail "learner files outside the user's data folder: $found"

class="$home/3年 1組"
as_root mkdir -p "$class"
as_root chown "$user" "$class"
learner_through jiro "$shots/install-data-dir.png" --data-dir "$class"
printf ' 1 \r\njiro\r\n' | cmp -s - "$class/so7siyou.dat" || fail "list in the --data-dir folder"
printf '0,8\r\n' | cmp -s - "$class/jiro.dat" || fail "record in the --data-dir folder"
printf ' 1 \r\nhana\r\n' | cmp -s - "$data/so7siyou.dat" || fail "--data-dir touched the user's data folder"

# A class folder that is missing: the teacher is told, and the program does not start half-working.
as_user "$exe" --data-dir "$root/no such class" 2>"$root/refused.txt" &
refused=$!
pids+=($refused)
wait_window 'ことのは丸　Ver 3$' 20 >/dev/null || fail "no message for a missing --data-dir"
sleep 0.5
import -window root "$shots/install-refused.png"
xdotool key Return
status=0
wait "$refused" || status=$?
[ "$status" -ne 0 ] || fail "a missing --data-dir still started"
grep -q 'no such class' "$root/refused.txt" || fail "the refusal does not name the folder"

# The portable layout, in a folder whose path has blanks and Japanese characters, started from
# somewhere else: its learner files stay beside it, as ever.
portable="$root/ことのは 丸/プログラム フォルダ"
cmake --install "$build" --component portable --prefix "$portable" >/dev/null
cd "$root"
mkdir -p "$root/own-tmp"
TMPDIR=$root/own-tmp "$portable/kotonohamaru" &
pids+=($!)
wait_window 'ことのは丸　Ver 3$' 20 >/dev/null || fail "the portable copy did not start"
add_learner saburo 1
printf ' 1 \r\nsaburo\r\n' | cmp -s - "$portable/so7siyou.dat" || fail "list beside the portable copy"
printf '0,10\r\n' | cmp -s - "$portable/saburo.dat" || fail "record beside the portable copy"
echo "installed read-only and run as $user: files in its data folder, in --data-dir, refused for a missing folder; portable copy under a Japanese path keeps its files beside it"
