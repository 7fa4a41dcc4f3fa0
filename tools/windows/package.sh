#!/usr/bin/env bash
# Makes build-windows/kotonohamaru-3.0-win64.zip and build-windows/kotonohamaru-3.0-setup.exe from
# the Windows build in build-windows: the program, the sound module, the toolkit's DLLs that it
# loads (no others) and the one platform plugin, stripped, with the wave files and はじめに.txt.
#   tools/windows/package.sh        (after tools/windows/build.sh)
set -euo pipefail
cd "$(dirname "$0")/../.."
out=build-windows
bin=$out/bin
stage=$out/kotonohamaru-3.0
rm -rf "$stage" "$out/kotonohamaru-3.0-win64.zip" "$out/kotonohamaru-3.0-setup.exe"
mkdir -p "$stage/platforms"
cp "$bin/kotonohamaru.exe" "$bin/kotonohasound.dll" "$stage/"
# What the program links (Qt6Test is for the tests alone); the pictures are compiled in as PNG,
# which the toolkit reads without an image plugin.
for dll in Qt6Core Qt6Gui Qt6Widgets Qt6PrintSupport Qt6Concurrent libstdc++-6 libgcc_s_seh-1 libwinpthread-1; do
    cp "$bin/$dll.dll" "$stage/"
done
cp "$bin/platforms/qwindows.dll" "$stage/platforms/"
# The program keeps the platform's own style: on Windows 10 and 11, this plugin.
if [ -f "$bin/styles/qwindowsvistastyle.dll" ]; then
    mkdir -p "$stage/styles"
    cp "$bin/styles/qwindowsvistastyle.dll" "$stage/styles/"
fi
cp assets/sounds/*.wav "$stage/"
# Notepad on every Windows 10 and 11 reads UTF-8 with its byte-order mark, and CR LF.
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' packaging/windows/はじめに.txt; } >"$stage/はじめに.txt"
x86_64-w64-mingw32-strip --strip-unneeded "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll

# Every DLL of the toolkit or the compiler that the files name must be in the folder; the rest are
# Windows' own (listed in imports.txt).
x86_64-w64-mingw32-objdump -p "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll \
    | awk '/DLL Name:/ { print $3 }' | sort -u >"$out/imports.txt"
while read -r dll; do
    case "$dll" in
        Qt6*|lib*) [ -f "$stage/$dll" ] || { echo "$dll is needed but not in the zip" >&2; exit 1; } ;;
    esac
done <"$out/imports.txt"

# Python's zipfile marks the names as UTF-8, which Windows' own unzipping reads: はじめに.txt
# keeps its name.
python3 - "$stage" "$out/kotonohamaru-3.0-win64.zip" <<'PY'
import os, sys, zipfile
stage, target = sys.argv[1], sys.argv[2]
root = os.path.dirname(stage)
with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for folder, _, files in sorted(os.walk(stage)):
        for name in sorted(files):
            path = os.path.join(folder, name)
            z.write(path, os.path.relpath(path, root))
PY

# The uninstaller deletes exactly the files it put there.
{
    (cd "$stage" && find . -type f | sort | sed 's|^\./||; s|/|\\|g') | while read -r f; do
        printf 'Delete "$INSTDIR\\%s"\n' "$f"
    done
    (cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||; s|/|\\|g') | while read -r d; do
        printf 'RMDir "$INSTDIR\\%s"\n' "$d"
    done
} >"$out/uninstall-files.nsh"
makensis -V2 -INPUTCHARSET UTF8 -DSTAGE="$(pwd)/$stage" -DOUT="$(pwd)/$out/kotonohamaru-3.0-setup.exe" \
    -DFILELIST="$(pwd)/$out/uninstall-files.nsh" packaging/windows/installer.nsi
ls -l "$out/kotonohamaru-3.0-win64.zip" "$out/kotonohamaru-3.0-setup.exe" | awk '{ printf "  %s  %d KB\n", $9, $5 / 1024 }'
