#!/usr/bin/env bash
# Runs the copy benchmark under Wine: about 10,000 files and 300 MB, copied by the engine's execute
# and by a plain CopyFileA loop. Usage: bench/run.sh [rounds] [bulk files] [bulk megabytes]
# QV_BENCH_PRESET=win32 measures the 32-bit build (build/win32, Wine's 32-bit loader) where the machine
# runs 32-bit code; the default is win64.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
rounds=${1:-3}
files=${2:-10000}
megabytes=${3:-300}
source bench/preset.sh

cmake --preset "$bench_preset" >/dev/null
cmake --build --preset "$bench_preset" -j 4 --target engine_copy_bench qv_kit >/dev/null
kit=$build/bench/kit
# A fresh kit: filler files of an earlier, larger run would stay in it.
rm -rf "$kit"
python3 kit/make_kit.py --texts kit/texts --out "$kit" --bulk-files "$files" --bulk-megabytes "$megabytes"

source scripts/winebed.sh
bench_use_loader
trap qv_stop_bed EXIT
qv_make_prefix "$build/bench/wineprefix"
scratch=$build/bench/scratch
rm -rf "$scratch"
"$bench_loader" "$build/bench/engine_copy_bench.exe" "Z:${kit//\//\\}" "Z:${scratch//\//\\}" "$rounds" \
  > "$build/bench/result.txt" 2>&1
cat "$build/bench/result.txt"
rm -rf "$scratch"
