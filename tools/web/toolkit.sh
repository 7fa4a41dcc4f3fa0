#!/usr/bin/env bash
# Builds the toolkit for the browser (WebAssembly) from Debian's own qt6-base source and Debian's
# emscripten, once, into a cache outside the tree; every later call finds it there and returns at
# once. Nothing comes from outside Debian's archive. On two cores the first build takes about an
# hour: start it early (it resumes where it stopped when interrupted).
#   tools/web/toolkit.sh                build when missing, then print the prefix
#   KOTONOHAMARU_CACHE=DIR              where the cache lives (default ~/.cache/kotonohamaru)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../setup.sh"

cache="${KOTONOHAMARU_CACHE:-$HOME/.cache/kotonohamaru}"
prefix="$cache/qt-6.4.2-wasm"
# The patches in force, by content: a toolkit built with others is built again (only what they
# change is compiled again).
patches=("$here"/patches/*.patch)
[ -e "${patches[0]}" ] || patches=()
patch_set=$(cat /dev/null "${patches[@]}" | sha256sum | cut -c1-16)
if [ -f "$prefix/.complete" ] && [ "$(cat "$prefix/.complete")" = "$patch_set" ]; then
    echo "$prefix"
    exit 0
fi

# The host tools (moc, rcc, uic) come from the Linux toolkit of the same version.
ensure_packages "${WEB_BUILD_PACKAGES[@]}"
ensure_debian_sources

src=$(qtbase_source "$cache")

# The browser's toolkit is built from its own copy of the source, with the patches the browser
# build needs (tools/web/patches), so the Windows build's copy stays as Debian ships it.
# .patched holds the patch set's mark, then the files the patches changed: once the copy is made
# again (with its files' own times), those of the old set and of the new are marked as changed, so
# that the build compiles them again and nothing else.
wsrc="$cache/src/qtbase-wasm"
if [ ! -f "$wsrc/.patched" ] || [ "$(head -n 1 "$wsrc/.patched")" != "$patch_set" ]; then
    before=()
    if [ -f "$wsrc/.patched" ]; then
        mapfile -t before < <(tail -n +2 "$wsrc/.patched")
    fi
    rm -rf "$wsrc"
    cp -a "$src" "$wsrc"
    now=()
    for p in "${patches[@]}"; do
        echo "Applying $(basename "$p")" >&2
        patch -d "$wsrc" -p1 --forward --quiet <"$p"
        mapfile -t -O "${#now[@]}" now < <(sed -n 's|^+++ b/\([^\t]*\).*|\1|p' "$p")
    done
    for f in "${before[@]}" "${now[@]}"; do
        if [ -e "$wsrc/$f" ]; then
            touch "$wsrc/$f"
        fi
    done
    { echo "$patch_set"; printf '%s\n' "${now[@]}" | sort -u | sed '/^$/d'; } >"$wsrc/.patched"
fi

# Qt looks for emscripten as its own SDK lays it out (EMSDK/.emscripten naming the root that holds
# emcc and the CMake platform files); Debian's is spread over /usr/bin and /usr/share. A small
# folder in that layout, for Qt's version check, points it at Debian's.
export EMSDK="$cache/emsdk"
if [ ! -f "$EMSDK/.emscripten" ]; then
    mkdir -p "$EMSDK/emscripten"
    ln -sfn "$(command -v emcc)" "$EMSDK/emscripten/emcc"
    echo "EMSCRIPTEN_ROOT = 'emscripten'" >"$EMSDK/.emscripten"
fi

build="$cache/qt-6.4.2-wasm-build"
# A build configured with other flags than these is configured again.
flags_mark="$build/.configured-with-opengl"
if [ -f "$build/build.ninja" ] && [ ! -f "$flags_mark" ]; then
    rm -f "$build/build.ninja" "$build/CMakeCache.txt"
fi
if [ ! -f "$build/build.ninja" ]; then
    echo "Configuring the browser's toolkit in $build" >&2
    mkdir -p "$build"
    # Static, single-threaded (no cross-origin isolation needed to serve it), and only the modules
    # the program uses. OpenGL stays on: the browser's platform plugin draws its windows with WebGL.
    cmake -G Ninja -S "$wsrc" -B "$build" \
        -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
        -DEMSCRIPTEN_ROOT_PATH=/usr/share/emscripten \
        -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_thread=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF \
        -DFEATURE_icu=OFF -DFEATURE_vulkan=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
        -DFEATURE_system_jpeg=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
        >"$cache/web-configure.log" 2>&1 || { tail -n 40 "$cache/web-configure.log" >&2; rm -rf "$build"; exit 1; }
    touch "$flags_mark"
fi
echo "Building the browser's toolkit (progress every tenth; log in $cache/web-toolkit-build.log)" >&2
if ! nice -n 10 ninja -C "$build" 2>&1 | tee "$cache/web-toolkit-build.log" | awk '
    match($0, /^\[[0-9]+\/[0-9]+\]/) {
        split(substr($0, 2, RLENGTH - 2), f, "/"); p = int(100 * f[1] / f[2])
        if (p >= shown + 10) { shown = p - p % 10; printf "  toolkit %d%%\n", shown; fflush() }
    }' >&2; then
    grep -B2 -A20 -m3 'FAILED\|error:' "$cache/web-toolkit-build.log" >&2 || tail -n 40 "$cache/web-toolkit-build.log" >&2
    exit 1
fi
ninja -C "$build" install >"$cache/web-toolkit-install.log" 2>&1
echo "$patch_set" >"$prefix/.complete"
echo "$prefix"
