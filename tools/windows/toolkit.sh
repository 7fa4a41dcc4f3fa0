#!/usr/bin/env bash
# Cross-builds the toolkit for 64-bit Windows from Debian's own qt6-base source, once, into a
# cache outside the tree; every later call finds it there and returns at once. Nothing comes from
# outside Debian's archive. On two cores the first build takes well over an hour: start it early
# (it resumes where it stopped when interrupted).
#   tools/windows/toolkit.sh            build when missing, then print the prefix
#   KOTONOHAMARU_CACHE=DIR               where the cache lives (default ~/.cache/kotonohamaru)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../setup.sh"

cache="${KOTONOHAMARU_CACHE:-$HOME/.cache/kotonohamaru}"
prefix="$cache/qt-6.4.2-mingw64"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

# The host tools (moc, rcc, uic) come from the Linux toolkit of the same version.
ensure_packages "${WINDOWS_BUILD_PACKAGES[@]}"
ensure_debian_sources

src=$(qtbase_source "$cache")

build="$cache/qt-6.4.2-mingw64-build"
if [ ! -f "$build/build.ninja" ]; then
    echo "Configuring the Windows toolkit in $build" >&2
    mkdir -p "$build"
    # Only the modules the program uses. Debian's source leaves out the tablet library the
    # Windows plugin includes for tablet events; the same plugin does not compile without OpenGL.
    cmake -G Ninja -S "$src" -B "$build" \
        -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_icu=OFF \
        -DFEATURE_tabletevent=OFF -DFEATURE_vulkan=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
        -DFEATURE_system_jpeg=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF \
        >"$cache/configure.log" 2>&1 || { tail -n 40 "$cache/configure.log" >&2; exit 1; }
fi
echo "Building the Windows toolkit (progress every tenth; log in $cache/toolkit-build.log)" >&2
if ! nice -n 10 ninja -C "$build" 2>&1 | tee "$cache/toolkit-build.log" | awk '
    match($0, /^\[[0-9]+\/[0-9]+\]/) {
        split(substr($0, 2, RLENGTH - 2), f, "/"); p = int(100 * f[1] / f[2])
        if (p >= shown + 10) { shown = p - p % 10; printf "  toolkit %d%%\n", shown; fflush() }
    }' >&2; then
    grep -B2 -A20 -m3 'FAILED\|error:' "$cache/toolkit-build.log" >&2 || tail -n 40 "$cache/toolkit-build.log" >&2
    exit 1
fi
ninja -C "$build" install >"$cache/toolkit-install.log" 2>&1
touch "$prefix/.complete"
echo "$prefix"
