#!/usr/bin/env bash
# Times whole runs of the game's start to its first frame (recorded by hand in
# bench/README.md): the window's first frame presented (`--frames 1`, a window
# under Xvfb, sound through OpenAL Soft's wave device into a file) beside the
# yardstick (first_swap_yardstick beside the first binary: a window that
# clears and swaps once), with the ratio of their means; then a screenshot's
# first frame written. Each under `hyperfine -N`. Several binaries side by
# side compare a change with the one before it; YARDSTICK names another
# yardstick binary.
# Usage: [YARDSTICK=PATH] bench/start-times.sh [RUNS] BINARY...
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

yardstick=${YARDSTICK:-$(dirname "$1")/first_swap_yardstick}
if [[ ! -x $yardstick ]]; then
    echo "$0: no yardstick at $yardstick (build the bench targets)" >&2
    exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '[general]\ndrivers = wave\n[wave]\nfile = %s/out.wav\n' "$work" >"$work/alsoft.conf"
export ALSOFT_CONF="$work/alsoft.conf"

window=("$yardstick")
screenshot=()
for binary in "$@"; do
    window+=("$binary --frames 1 --data-dir $work/data")
    screenshot+=("$binary --screenshot $work/shot.png --level 1")
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
hyperfine -N -w 3 -r "$runs" --export-json "$work/window.json" "${window[@]}"
# Each binary's mean and median first frame as a multiple of the yardstick's.
python3 - "$work/window.json" <<'PY'
import json, statistics, sys
results = json.load(open(sys.argv[1]))["results"]
yard = results[0]
yard_mean, yard_median = yard["mean"], statistics.median(yard["times"])
print(f"yardstick: mean {yard_mean * 1e3:.1f} ms, median {yard_median * 1e3:.1f} ms")
for r in results[1:]:
    mean, median = r["mean"], statistics.median(r["times"])
    print(f"{r['command'].split()[0]}: mean {mean * 1e3:.1f} ms, median {median * 1e3:.1f} ms, "
          f"{mean / yard_mean:.2f} times the yardstick's mean, {median / yard_median:.2f} its median")
PY
hyperfine -N -w 3 -r "$runs" "${screenshot[@]}"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
