#!/usr/bin/env bash
# Makes the Debian package from the build and checks it as Debian would: not one lintian tag, even
# pedantic or informational ones (hardening, an ldconfig call for the private sound module, the
# compiler's .comment), the run-time dependencies worked out from the binary plus the toolkit's
# X11 plugin, and the menu entry and icons inside.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
deb=$(ls "$out"/*.deb)
# The root warning is lintian's about itself, not about the package.
lintian --pedantic --display-info "$deb" 2>&1 | grep -v 'root privileges' >"$out/lintian.txt" || true
[ ! -s "$out/lintian.txt" ] || { cat "$out/lintian.txt" >&2; fail "lintian has something to say"; }
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || fail "dependencies not worked out from the binary"
# Qt only recommends its platform plugins; without the X11 one no window opens on any desktop.
grep -q 'qt6-qpa-plugins' <<<"$depends" || fail "the X11 platform plugin is not a dependency"
# Without them the toolkit's save and print dialogs are in English.
grep -q 'qt6-translations-l10n' <<<"$depends" || fail "the toolkit's Japanese translations are not a dependency"
dpkg-deb -e "$deb" "$out/control"
[ ! -e "$out/control/postinst" ] || fail "a maintainer script: $(cat "$out/control/postinst")"
# A path broken across two lines of the man page cannot be copied: whole at every terminal width.
for width in $(seq 50 100); do
    man_text=$(MANWIDTH=$width man -l "$build/packaging/kotonohamaru.1.gz" 2>/dev/null)
    for path in '~/.local/share/kotonohamaru/' '~/.config/kotonohamaru/kotonohamaru.ini' '/etc/xdg/kotonohamaru/' \
                '~/.cache/kotonohamaru/pictures/'; do
        grep -qF "$path" <<<"$man_text" || fail "$path is broken in the man page at $width columns"
    done
done
# In the POSIX locale of a bare system the page prints as ASCII: no troff warning, and every
# Japanese word there in Latin letters; in a UTF-8 locale in Japanese.
man_c=$(LC_ALL=C man -l "$build/packaging/kotonohamaru.1.gz" 2>"$out/man-warnings.txt")
[ ! -s "$out/man-warnings.txt" ] || fail "the man page in the POSIX locale: $(cat "$out/man-warnings.txt")"
grep -q "record, kiroku, instead" <<<"$(tr -s ' \n' ' ' <<<"$man_c")" || fail "a Japanese word was dropped in the POSIX locale"
LC_ALL=C.UTF-8 man -l "$build/packaging/kotonohamaru.1.gz" 2>/dev/null | grep -q 'きろく' || fail "the man page lost its Japanese"
contents=$(dpkg-deb -c "$deb")
for f in usr/bin/kotonohamaru usr/lib/*/kotonohamaru/libkotonohasound.so usr/share/kotonohamaru/meijin.wav \
         usr/share/applications/jp.example.kotonohamaru.desktop \
         usr/share/icons/hicolor/scalable/apps/jp.example.kotonohamaru.svg \
         usr/share/icons/hicolor/48x48/apps/jp.example.kotonohamaru.png \
         usr/share/metainfo/jp.example.kotonohamaru.metainfo.xml usr/share/man/man1/kotonohamaru.1.gz; do
    grep -q " \./${f//\*/[^/]*}\$" <<<"$contents" || fail "$f is not in the package"
done
echo "package $(basename "$deb"): no lintian tag (pedantic, info), dependencies from the binary, menu entry and icons inside"
