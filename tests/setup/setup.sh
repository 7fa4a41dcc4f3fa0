#!/usr/bin/env bash
# tools/setup.sh as a newcomer meets it, without installing anything: apt's and the build's
# progress come out a line at a time as they happen (never minutes of silence, never held back and
# printed at once), and a sudo user whose sudo needs no password is never asked for one.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# shellcheck source=../../tools/setup.sh
source "$root/tools/setup.sh"

# apt-get's lines with its status lines (APT::Status-Fd=1) as Debian 12's apt writes them.
apt_lines() {
    echo "Reading package lists..."
    echo "Need to get 230 MB of archives."
    echo "After this operation, 1024 MB of additional disk space will be used."
    for p in 10.0000 20.5000 21.0000 30.1000 100.0000; do echo "dlstatus:1:$p:Retrieving file 1 of 200"; done
    echo "Get:1 http://deb.debian.org/debian bookworm/main amd64 libfoo amd64 1.0 [10 kB]"
    echo "pmstatus:libqt6core6:amd64:0.5000:Preparing libqt6core6:amd64 (amd64)"
    echo "pmstatus:libqt6core6:amd64:0.7000:Unpacking libqt6core6:amd64 (amd64)"
    echo "pmstatus:fonts-ipafont-gothic:1.2000:Unpacking fonts-ipafont-gothic (all)"
    echo "Unpacking fonts-ipafont-gothic (00303-23) ..."
    echo "pmstatus:fonts-ipafont-gothic:99.9000:Installed fonts-ipafont-gothic (all)"
    echo "E: Sub-process /usr/bin/dpkg returned an error code (1)"
}
apt_lines | apt_progress >"$out/apt.txt"
expected='  Need to get 230 MB of archives.
  After this operation, 1024 MB of additional disk space will be used.
  downloading 10%
  downloading 20%
  downloading 30%
  downloading 100%
  installing 0.5%: Preparing libqt6core6:amd64 (amd64)
  installing 1.2%: Unpacking fonts-ipafont-gothic (all)
  installing 99.9%: Installed fonts-ipafont-gothic (all)
E: Sub-process /usr/bin/dpkg returned an error code (1)'
[ "$(cat "$out/apt.txt")" = "$expected" ] || fail "apt's progress reads: $(cat "$out/apt.txt")"

build_lines() {
    echo "[  3%] Building CXX object src/CMakeFiles/kotonoha_play.dir/play/Pairing.cpp.o"
    echo "In file included from somewhere: a warning"
    echo "[ 48%] Linking CXX static library libkotonoha_board.a"
    echo "[100%] Built target kotonohamaru"
}
build_lines | build_progress >"$out/build.txt"
expected='    3% compiling src/play/Pairing.cpp
   48% Linking CXX static library libkotonoha_board.a
  100% Built target kotonohamaru'
[ "$(cat "$out/build.txt")" = "$expected" ] || fail "the build's progress reads: $(cat "$out/build.txt")"

# Each line as it happens: the first is out while the next is still two seconds away.
for filter in apt_progress build_progress; do
    line='[ 10%] Building CXX object a.o'
    [ "$filter" = apt_progress ] && line='pmstatus:a:10.0000:Unpacking a (all)'
    { echo "$line"; sleep 2; echo "${line//10/20}"; } | "$filter" | while read -r _; do date +%s.%N; done >"$out/times"
    [ "$(wc -l <"$out/times")" -eq 2 ] || fail "$filter printed $(wc -l <"$out/times") lines"
    awk 'NR == 1 { a = $1 } NR == 2 { exit !($1 - a >= 1.5) }' "$out/times" || fail "$filter held its lines back"
done

# A user whose sudo needs no password (sudo -n true passes; sudo -v would still ask) is asked
# nothing; one whose sudo needs a password is asked once, through sudo -v; root never.
mkdir "$out/bin"
cat >"$out/bin/id" <<'ID'
#!/bin/sh
echo "${FAKE_UID:-1000}"
ID
cat >"$out/bin/sudo" <<'SUDO'
#!/bin/sh
echo "$*" >>"$SUDO_LOG"
[ "$1" = -n ] && [ "${FAKE_NOPASSWD:-}" = 1 ] && exit 0
[ "$1" = -n ] && exit 1
[ "$1" = -v ] && [ "${FAKE_NOPASSWD:-}" = 1 ] && { echo "a terminal is required to read the password" >&2; exit 1; }
exit 0
SUDO
chmod +x "$out/bin/id" "$out/bin/sudo"
asked() {
    : >"$out/sudo.log"
    env PATH="$out/bin:$PATH" SUDO_LOG="$out/sudo.log" "$@" bash -c "source '$root/tools/setup.sh'; ask_for_root" \
        || fail "ask_for_root failed with $*"
    tr '\n' '|' <"$out/sudo.log"
}
[ "$(asked FAKE_NOPASSWD=1)" = "-n true|" ] || fail "a sudo without a password was asked: $(asked FAKE_NOPASSWD=1)"
[ "$(asked FAKE_NOPASSWD=0)" = "-n true|-v|" ] || fail "a sudo with a password was not asked once: $(asked FAKE_NOPASSWD=0)"
[ "$(asked FAKE_UID=0)" = "" ] || fail "root was sent through sudo"
grep -q 'ask_for_root' "$root/test" && ! grep -q 'sudo -v' "$root/test" || fail "./test asks sudo by another way"
echo "apt's and the build's progress a line at a time as it happens; sudo asked only when it needs a password"
