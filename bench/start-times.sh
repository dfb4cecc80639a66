#!/usr/bin/env bash
# Times whole runs of the game's start to its first frame (recorded by hand in
# bench/README.md): the window's first frame presented (`--frames 1`, a window
# under Xvfb, sound through OpenAL Soft's wave device into a file) and a
# screenshot's first frame written, each under `hyperfine -N`. Several
# binaries side by side compare a change with the one before it.
# Usage: bench/start-times.sh [RUNS] BINARY...
set -euo pipefail

runs=30
if [[ $# -gt 0 && $1 =~ ^[0-9]+$ ]]; then
    runs=$1
    shift
fi
if [[ $# -eq 0 ]]; then
    echo "usage: $0 [RUNS] BINARY..." >&2
    exit 2
fi
if [[ -z ${DISPLAY:-} ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$runs" "$@"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '[general]\ndrivers = wave\n[wave]\nfile = %s/out.wav\n' "$work" >"$work/alsoft.conf"
export ALSOFT_CONF="$work/alsoft.conf"

window=()
screenshot=()
for binary in "$@"; do
    window+=("$binary --frames 1 --data-dir $work/data")
    screenshot+=("$binary --screenshot $work/shot.png --level 1")
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
hyperfine -N -w 3 -r "$runs" "${window[@]}"
hyperfine -N -w 3 -r "$runs" "${screenshot[@]}"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
