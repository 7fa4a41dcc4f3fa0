#!/usr/bin/env bash
# Makes the Debian package from the build and checks it as Debian would: no lintian error, the
# run-time dependencies worked out from the binary, and the menu entry and icons inside.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
deb=$(ls "$out"/*.deb)
# Run once, its tags shown; the root warning is lintian's about itself, not about the package.
lintian --fail-on error "$deb" >"$out/lintian.txt" 2>&1 || { cat "$out/lintian.txt"; fail "lintian found errors"; }
grep -v 'root privileges' "$out/lintian.txt" || true
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "dependencies not worked out from the binary"
contents=$(dpkg-deb -c "$deb")
for f in usr/bin/kotonohamaru usr/lib/kotonohamaru/libkotonohasound.so usr/share/kotonohamaru/meijin.wav \
         usr/share/applications/jp.example.kotonohamaru.desktop \
         usr/share/icons/hicolor/scalable/apps/jp.example.kotonohamaru.svg \
         usr/share/icons/hicolor/48x48/apps/jp.example.kotonohamaru.png \
         usr/share/metainfo/jp.example.kotonohamaru.metainfo.xml usr/share/man/man1/kotonohamaru.1.gz; do
    grep -q " \./$f\$" <<<"$contents" || fail "$f is not in the package"
done
echo "package $(basename "$deb"): no lintian error, dependencies from the binary, menu entry and icons inside"
