#!/usr/bin/env bash
# Builds the program for the browser (WebAssembly) in build-web/, from the same source as the Linux
# build: the toolkit from toolkit.sh (built when missing), the pictures as the Linux build in build/
# draws them, BIZ UD from Debian's packages. Sourced by ./test --web after tools/setup.sh.
# build-web/site/ then holds the page and everything it loads: plain files for any web server.

build_for_web() {
    local prefix fonts=build-web/fonts
    # emscripten's JavaScript optimizer needs Debian's acorn (node-acorn), which a node from outside
    # Debian's archive on the PATH does not look for.
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
    prefix=$(tools/web/toolkit.sh | tail -n 1)
    [ -f "$prefix/.complete" ] || { echo "the browser's toolkit is not there" >&2; return 1; }
    echo "Drawing the pictures for the browser in build/"
    build_program build picture_pngs install_extras
    # The fonts the screens are laid out for, shipped with the page: a browser has no system fonts.
    mkdir -p "$fonts"
    cp -u /usr/share/fonts/truetype/bizud-gothic/BIZUDGothic-Regular.ttf \
        /usr/share/fonts/truetype/bizud-gothic/BIZUDGothic-Bold.ttf \
        /usr/share/fonts/truetype/bizud-mincho/BIZUDMincho-Regular.ttf "$fonts/"
    if [ ! -f build-web/build/CMakeCache.txt ]; then
        echo "Configuring the browser build in build-web/build"
        mkdir -p build-web/build
        EMSDK="${KOTONOHAMARU_CACHE:-$HOME/.cache/kotonohamaru}/emsdk" \
            "$prefix/bin/qt-cmake" -G Ninja -S . -B build-web/build -DCMAKE_BUILD_TYPE=Release \
            -DQT_CHAINLOAD_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
            -DEMSCRIPTEN_ROOT_PATH=/usr/share/emscripten \
            -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
            -DKOTONOHA_PICTURE_PNGS="$PWD/build/pictures-png" -DKOTONOHA_WEB_FONTS="$PWD/$fonts" \
            >build-web/configure.log 2>&1 || { cat build-web/configure.log >&2; return 1; }
    fi
    EMSDK="${KOTONOHAMARU_CACHE:-$HOME/.cache/kotonohamaru}/emsdk" build_program build-web/build kotonohamaru bench_floor
    # The page and what it loads, nothing of the build's own.
    rm -rf build-web/site
    mkdir -p build-web/site
    local b=build-web/build/src
    cp "$b/kotonohamaru.js" "$b/kotonohamaru.wasm" "$b/kotonohamaru.data" "$b/qtloader.js" \
        packaging/web/index.html build-web/site/
    cp build/icons/128/jp.example.kotonohamaru.png build-web/site/icon.png
    # The floor's page, for bench/web/startup.py: the same loader and page, one label.
    rm -rf build-web/floor
    mkdir -p build-web/floor
    cp build-web/build/bench_floor.js build-web/build/bench_floor.wasm "$b/qtloader.js" build-web/floor/
    sed 's/kotonohamaru/bench_floor/g' packaging/web/index.html >build-web/floor/index.html
}
