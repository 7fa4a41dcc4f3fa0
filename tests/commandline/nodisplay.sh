#!/usr/bin/env bash
# The command line as a teacher meets it over ssh or in a terminal without a desktop: every option,
# right or wrong, is answered before the toolkit needs a screen, and a missing display is one clear
# line and an exit code. Catches the toolkit's own abort (exit 134 and its several lines) coming
# back for any of them.
set -euo pipefail
exe=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# expect STATUS STREAM PATTERN ARGS...: runs with no display of any kind.
expect() {
    local want=$1 stream=$2 pattern=$3 status=0
    shift 3
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$out" "$exe" "$@" \
        >"$out/stdout" 2>"$out/stderr" </dev/null || status=$?
    [ "$status" -eq "$want" ] || fail "'$*': exit $status, not $want; $(cat "$out/stderr")"
    grep -q -- "$pattern" "$out/$stream" || fail "'$*': no '$pattern' on $stream: $(cat "$out/$stream")"
}

expect 0 stdout 'Usage: kotonohamaru' --help
expect 0 stdout 'Usage: kotonohamaru' -h
expect 0 stdout 'kotonohamaru 3\.0' --version
expect 0 stdout 'kotonohamaru 3\.0' -platform xcb --version
expect 2 stderr 'unknown option: --bogus' --bogus
expect 2 stderr 'Usage: kotonohamaru' --bogus
expect 2 stderr 'unknown option: -bogus' -bogus
expect 2 stderr 'Usage: kotonohamaru' --data-dir
expect 2 stderr 'Usage: kotonohamaru' --help --bogus

# No display at all, and one that is named but not there: one line, exit 1.
expect 1 stderr 'no display could be opened'
[ "$(wc -l <"$out/stderr")" -eq 1 ] || fail "more than one line without a display: $(cat "$out/stderr")"
status=0
env -u WAYLAND_DISPLAY DISPLAY=:99999 XDG_RUNTIME_DIR="$out" "$exe" 2>"$out/stderr" || status=$?
[ "$status" -eq 1 ] || fail "an X display that is not there: exit $status"
[ "$(wc -l <"$out/stderr")" -eq 1 ] || fail "more than one line for a missing X display: $(cat "$out/stderr")"
grep -q 'DISPLAY=:99999' "$out/stderr" || fail "the line does not name the display tried"
# A Wayland desktop without X11 whose toolkit lacks its Wayland plugin: the display is there, the
# plugin is not; the one line names the package, not xvfb-run. A platform named that does not
# exist at all is said as such.
if ! dpkg-query -W -f='${Status}' qt6-wayland 2>/dev/null | grep -q 'install ok installed'; then
    status=0
    env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-kotonoha XDG_RUNTIME_DIR="$out" "$exe" \
        2>"$out/stderr" || status=$?
    [ "$status" -eq 1 ] || fail "Wayland without its plugin: exit $status"
    [ "$(wc -l <"$out/stderr")" -eq 1 ] || fail "more than one line for a missing Wayland plugin: $(cat "$out/stderr")"
    grep -q 'qt6-wayland' "$out/stderr" || fail "the missing Wayland plugin is not named: $(cat "$out/stderr")"
fi
status=0
env -u WAYLAND_DISPLAY DISPLAY=:99999 QT_QPA_PLATFORM=nosuchplatform XDG_RUNTIME_DIR="$out" "$exe" 2>"$out/stderr" || status=$?
[ "$status" -eq 1 ] && [ "$(wc -l <"$out/stderr")" -eq 1 ] || fail "an unknown platform: exit $status, $(cat "$out/stderr")"
grep -q 'no platform plugin "nosuchplatform"' "$out/stderr" || fail "an unknown platform: $(cat "$out/stderr")"

# --records --csv never writes over the learners' folder or its files, however it is named: exit 2
# and one line, every learner file as it was. A CSV elsewhere is written, and no temporary file stays.
class=$out/class
mkdir "$class"
printf ' 1 \r\ntaro\r\n' >"$class/so7siyou.dat"
printf ' 3  10 \r\n' >"$class/taro.dat"
printf '2026-11-01,0,x\r\n' >"$class/taro.mis"
before=$(cd "$class" && md5sum -- *)
for target in so7siyou.dat taro.dat taro.mis taro.nig hanako.dat so7siyou.lock TARO.DAT "" . ../class/so7siyou.dat; do
    expect 2 stderr 'CSV' --records --csv "$class/$target" --data-dir "$class"
    [ "$(wc -l <"$out/stderr")" -eq 1 ] || fail "more than one line refusing '$target': $(cat "$out/stderr")"
done
(cd "$class" && expect 2 stderr 'CSV' --records --csv so7siyou.dat --data-dir .)
[ "$(cd "$class" && md5sum -- *)" = "$before" ] || fail "a refused --csv changed the learners' folder"
env -u DISPLAY -u WAYLAND_DISPLAY "$exe" --records --csv "$out/class.csv" --data-dir "$class" || fail "--csv beside the folder failed"
grep -q '^taro,初級,4,' "$out/class.csv" || fail "the CSV written beside the folder is $(cat "$out/class.csv")"
env -u DISPLAY -u WAYLAND_DISPLAY "$exe" --records --csv "$class/kiroku.csv" --data-dir "$class" || fail "--csv into the folder failed"
ls "$class" | grep -q kotonoha-tmp && fail "a temporary file was left: $(ls "$class")"
echo "--help, --version and wrong options answered without a display; no display is one line and exit 1;"
echo "--records --csv refuses the learners' files with exit 2 and writes elsewhere"
