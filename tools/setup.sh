# Shared by ./run and ./test: install what is missing from Debian, then configure and build.
# Sourced, not run; nothing here is installed or rebuilt twice when nothing changed.

# qt6-translations-l10n: the toolkit's own dialogs (save, print, preview) in Japanese.
RUNTIME_PACKAGES=(cmake g++ make python3 qt6-base-dev qt6-multimedia-dev qt6-svg-dev libgl-dev libxcb1-dev zlib1g-dev
                  fonts-morisawa-bizud-gothic fonts-morisawa-bizud-mincho
                  fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n)
# What the README's package commands need on top: cpack's DEB generator calls file and dpkg-shlibdeps.
PACKAGING_PACKAGES=(file dpkg-dev)
TEST_PACKAGES=(xvfb xauth xdotool imagemagick procps time dbus at-spi2-core python3-pyatspi poppler-utils
               desktop-file-utils appstream lintian man-db)
# Only for ./test --orca: the screen reader itself, its speech server and a window manager.
ORCA_PACKAGES=(orca speech-dispatcher openbox at-spi2-core python3-pyatspi dbus)
# Only for the class-on-a-server test and benchmark (tests/share/, bench/share.sh): Samba's server and
# smbnetfs, the FUSE SMB client, with `ss` to see what listens. The test starts a server of its own
# on 127.0.0.1 only; the system's Samba service that comes with the package is kept off
# (ensure_share_packages).
SHARE_TEST_PACKAGES=(samba smbnetfs iproute2)
# Only for bench/desktopframes.sh: the desktops it runs the program under.
DESKTOP_BENCH_PACKAGES=(xvfb imagemagick weston mutter xwayland qt6-wayland dbus)
# Only for ./test --fuzz: libFuzzer comes with clang.
FUZZ_PACKAGES=(clang-14 libfuzzer-14-dev)
# Only for ./test --windows: the cross compiler, the toolkit's host tools and source, Wine, the installer.
WINDOWS_BUILD_PACKAGES=(cmake ninja-build g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools
                        dpkg-dev xz-utils python3)
# Only for the browser build: Debian's emscripten (with its clang and binaryen), the toolkit's host
# tools and source; the browser that tests it.
WEB_BUILD_PACKAGES=(cmake ninja-build emscripten node-acorn qt6-base-dev qt6-base-dev-tools dpkg-dev python3 patch)
WEB_TEST_PACKAGES=(chromium chromium-driver python3-selenium python3-pil)
WINDOWS_TEST_PACKAGES=(wine64 xvfb xauth xdotool imagemagick nsis zip unzip)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Makes sure that `sudo -n`, which the scripts and the install test run, will work from now on:
# nothing to do as root or when sudo needs no password (a NOPASSWD rule, where `sudo -v` would
# still ask for one); otherwise sudo asks for the password once, now.
ask_for_root() {
    [ "$(id -u)" -eq 0 ] && return 0
    sudo -n true 2>/dev/null && return 0
    sudo -v
}

# Debian's awk is mawk, which reads a pipe in large blocks: without -W interactive it sits on the
# lines it has been given until its buffer fills, and minutes of progress come out at once.
line_awk() {
    if awk -W version 2>/dev/null | grep -q mawk; then awk -W interactive "$@"; else awk "$@"; fi
}

# apt-get's output with APT::Status-Fd=1 in, a line of progress out as it happens: apt's summary
# (what it downloads, the disk it takes), then the download and the installation by their
# percentage, each half per cent with the package at hand, so that a long unpacking never looks
# like a hang. Errors pass.
apt_progress() {
    line_awk '
        /^Need to get|^After this operation/ { print "  " $0; fflush(); next }
        /^E:/ { print; fflush(); next }
        /^(dl|pm)status:/ {
            if (!match($0, /:[0-9]+\.[0-9]+:/)) next
            p = substr($0, RSTART + 1, RLENGTH - 2) + 0
            what = substr($0, RSTART + RLENGTH)
            if ($0 ~ /^dlstatus:/) {
                step = int(p / 2)
                if (step > dl) { dl = step; printf "  downloading %d%%\n", p; fflush() }
            } else {
                step = int(p * 2)
                if (step > pm) { pm = step; printf "  installing %.1f%%: %s\n", p, what; fflush() }
            }
        }'
}

# The build's output in, a line per step out as it happens: its percentage and what it makes.
build_progress() {
    line_awk '
        match($0, /^\[ *[0-9]+%\] /) {
            p = substr($0, RSTART + 1, RLENGTH - 3) + 0
            what = substr($0, RSTART + RLENGTH)
            sub(/^Building CXX object /, "compiling ", what)
            sub(/CMakeFiles\/[^\/]*\.dir\//, "", what)
            sub(/\.o$/, "", what)
            printf "  %3d%% %s\n", p, what
            fflush()
        }'
}

ensure_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing from Debian: ${missing[*]}"
    if [ "$(id -u)" -ne 0 ] && ! sudo -n true 2>/dev/null; then
        echo "(this needs administrator rights: sudo asks for your password; see the README if you have none)"
    fi
    # Another install running at the same moment (the desktop's updater, say) holds dpkg's lock:
    # wait for it rather than fail.
    echo "  reading the package lists"
    as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
    # (pipefail, set by ./run and ./test, carries apt's failure through the filter.)
    if ! as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -o APT::Status-Fd=1 \
        install -y -q --no-install-recommends "${missing[@]}" 2>&1 | apt_progress; then
        echo "apt-get failed" >&2
        return 1
    fi
}

# The share test's packages, without the Samba server that the samba package would start at once
# and at every boot, listening on every network the machine has: while they are installed Debian's
# scripts are told to start no service (policy-rc.d), and the units are disabled afterwards. Only
# when this installs samba: a Samba server set up before is left as it was.
ensure_share_packages() {
    local fresh= guard=/usr/sbin/policy-rc.d status=0
    dpkg-query -W -f='${Status}' samba 2>/dev/null | grep -q 'install ok installed' || fresh=1
    if [ -n "$fresh" ] && [ ! -e "$guard" ]; then
        printf '#!/bin/sh\n# kotonohamaru tools/setup.sh: no service starts while the share test'"'"'s packages install\nexit 101\n' \
            | as_root tee "$guard" >/dev/null
        as_root chmod 755 "$guard"
    else
        guard=
    fi
    ensure_packages "${SHARE_TEST_PACKAGES[@]}" || status=$?
    [ -z "$guard" ] || as_root rm -f "$guard"
    if [ -n "$fresh" ] && [ "$status" -eq 0 ] && command -v systemctl >/dev/null; then
        as_root systemctl disable --now smbd nmbd samba-ad-dc >/dev/null 2>&1 || true
        echo "  Samba's own server stays off; the share test starts one of its own on 127.0.0.1"
    fi
    return "$status"
}

# The toolkit's source comes from Debian's own archive: add its source lists once, beside the
# binary ones the system already has.
ensure_debian_sources() {
    local list=/etc/apt/sources.list.d/kotonohamaru-debian-src.sources
    if ! apt-get indextargets 2>/dev/null | grep -q 'Identifier: Sources'; then
        echo "Adding Debian's source lists ($list)"
        printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' \
            'Suites: bookworm bookworm-updates' 'Components: main' \
            'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' | as_root tee "$list" >/dev/null
        as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
    fi
}

# qtbase_source CACHE: Debian's qt6-base source of the installed version, fetched and unpacked
# once under CACHE/src, for the toolkits built for other platforms; prints its folder.
qtbase_source() {
    local cache=$1 src version
    mkdir -p "$cache/src"
    src=$(find "$cache/src" -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
    if [ -z "$src" ] || [ ! -f "$src/.unpacked" ]; then
        rm -rf "$cache/src"/qt6-base*
        version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
        echo "Fetching Debian's qt6-base $version source" >&2
        (cd "$cache/src" && apt-get source --download-only -q "qt6-base=$version" >&2 \
            && dpkg-source -x --no-check qt6-base_*.dsc >&2)
        src=$(find "$cache/src" -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
        touch "$src/.unpacked"
    fi
    echo "$src"
}

# build_program DIR [TARGET...]: every target when none is named.
build_program() {
    local dir=$1
    shift
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        echo "Configuring the build in $dir"
        cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
    fi
    # The progress only, a line per step as it happens; the whole log when the build fails.
    echo "Building ${*:-everything} in $dir"
    if ! cmake --build "$dir" -j "$(nproc)" "${targets[@]}" 2>&1 | tee "$dir/build.log" | build_progress; then
        cat "$dir/build.log" >&2
        echo "The build failed; its log is in $dir/build.log" >&2
        return 1
    fi
}
