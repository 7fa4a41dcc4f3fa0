#!/usr/bin/env bash
# Builds the program and its unit tests for 64-bit Windows in build-windows/, from the same source
# as the Linux build: the toolkit from toolkit.sh (built when missing), the pictures as the Linux
# build in build/ draws them. Sourced by ./test --windows after tools/setup.sh.

# Wine's own folder inside the build, so a test run never touches the user's ~/.wine; no
# prompts for Wine's .NET and browser add-ons, which nothing here uses.
export WINEPREFIX="$PWD/build-windows/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="
# Debian's wine64 keeps its commands (wine64, wineserver) out of the PATH.
export PATH="/usr/lib/wine:$PATH"

build_for_windows() {
    local prefix
    prefix=$(tools/windows/toolkit.sh | tail -n 1)
    [ -f "$prefix/.complete" ] || { echo "the Windows toolkit is not there" >&2; return 1; }
    echo "Drawing the pictures for Windows in build/"
    build_program build picture_pngs install_extras kotonohamaru
    if [ ! -f build-windows/CMakeCache.txt ]; then
        echo "Configuring the Windows build in build-windows"
        # The toolkit's own toolchain file finds the toolkit and hands over to ours for the compilers.
        cmake -S . -B build-windows -DCMAKE_BUILD_TYPE=Release \
            -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
            -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/tools/windows/mingw-w64.cmake" \
            -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
            -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/lib/wine/wine64 \
            -DKOTONOHA_PICTURE_PNGS="$PWD/build/pictures-png" >build-windows.configure.log 2>&1 \
            || { cat build-windows.configure.log >&2; return 1; }
        mv build-windows.configure.log build-windows/configure.log
    fi
    build_program build-windows
}

# Wine makes its folder on the first start, which takes a while: once, before anything is timed.
prepare_wine() {
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        echo "Preparing Wine in $WINEPREFIX"
        wine64 wineboot -i >/dev/null 2>&1 || true
        wineserver -w
    fi
    # The fonts Windows 10 and later bring for children's reading (BIZ UD), which Wine lacks: the
    # same Debian packages the Linux build shows them from.
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    mkdir -p "$fonts"
    cp -u /usr/share/fonts/truetype/bizud-gothic/*.ttf /usr/share/fonts/truetype/bizud-mincho/*.ttf "$fonts/"
}
