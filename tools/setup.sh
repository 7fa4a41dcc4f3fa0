# Shared by ./run and ./test: install what is missing from Debian, then configure and build.
# Sourced, not run; nothing here is installed or rebuilt twice when nothing changed.

RUNTIME_PACKAGES=(cmake g++ make qt6-base-dev qt6-multimedia-dev qt6-svg-dev libgl-dev
                  fonts-morisawa-bizud-gothic fonts-morisawa-bizud-mincho
                  fonts-ipafont-gothic fonts-ipafont-mincho)
TEST_PACKAGES=(xvfb xauth xdotool imagemagick procps time dbus at-spi2-core python3-pyatspi
               desktop-file-utils appstream lintian dpkg-dev file man-db)
# Only for ./test --fuzz: libFuzzer comes with clang.
FUZZ_PACKAGES=(clang-14 libfuzzer-14-dev)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

ensure_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    # Another install running at the same moment (the desktop's updater, say) holds dpkg's lock:
    # wait for it rather than fail.
    as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
        --no-install-recommends "${missing[@]}"
}

# build_program DIR [TARGET...]: every target when none is named.
build_program() {
    local dir=$1
    shift
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
    fi
    # Quiet when all is well; the whole log when the build fails.
    if ! cmake --build "$dir" -j "$(nproc)" "${targets[@]}" >"$dir/build.log" 2>&1; then
        cat "$dir/build.log" >&2
        echo "The build failed; its log is in $dir/build.log" >&2
        return 1
    fi
}
