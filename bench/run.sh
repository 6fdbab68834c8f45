#!/usr/bin/env bash
# Runs the copy benchmark under Wine: about 10,000 files and 300 MB, copied by the engine's execute
# and by a plain CopyFileA loop. Usage: bench/run.sh [rounds] [bulk files] [bulk megabytes]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
rounds=${1:-3}
files=${2:-10000}
megabytes=${3:-300}

cmake --preset win64 >/dev/null
cmake --build --preset win64 -j 4 --target engine_copy_bench qv_kit >/dev/null
kit=$root/build/win64/bench/kit
python3 kit/make_kit.py --texts kit/texts --out "$kit" --bulk-files "$files" --bulk-megabytes "$megabytes"

source scripts/winebed.sh
trap qv_stop_bed EXIT
qv_make_prefix "$root/build/win64/bench/wineprefix"
scratch=$root/build/win64/bench/scratch
rm -rf "$scratch"
"$QV_WINE64" "$root/build/win64/bench/engine_copy_bench.exe" "Z:${kit//\//\\}" "Z:${scratch//\//\\}" "$rounds" \
  > "$root/build/win64/bench/result.txt" 2>&1
cat "$root/build/win64/bench/result.txt"
rm -rf "$scratch"
