#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need,
# asking apt only for what is missing. Runs apt-get as root or through sudo.
set -euo pipefail

packages=(
    g++ make cmake ninja-build pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    clang-14 libclang-rt-14-dev
    libstb-dev
    libgles-dev libegl-dev libgl1-mesa-dri libglfw3-dev libopenal-dev fonts-dejavu-core
    # The window asks GLFW's X11 display which GL driver it runs on before it
    # opens (the native-access header needs the X11 and RandR headers).
    libx11-dev libxrandr-dev
    xvfb xauth
    # Whole runs timed for the start's figures (bench/start-times.sh).
    hyperfine
    # The level tools: pictures drawn from the colour emoji font, stored as indexed PNGs.
    fonts-noto-color-emoji libfreetype-dev libpng-dev
    # The browser build and its tests: the compiler, the font cutter, the
    # picture recompressor, and the browser the tests drive (through
    # playwright-core from npm, see tests/web).
    emscripten fonttools optipng chromium
)
# Node and npm may come from another package source than Debian's; what
# counts is that the commands are there.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for pkg in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
    echo "install-deps: missing packages (${missing[*]}) and no apt-get to install them" >&2
    exit 1
fi
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
    exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
