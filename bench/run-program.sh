#!/usr/bin/env bash
# Figures of the whole program under Wine on a virtual screen: start-up against a one-window program,
# install time against the engine alone, setup.exe's peak working set, and setup.exe's size with and
# without its pictures. Usage: bench/run-program.sh [start-up rounds] [install rounds] [bulk files]
# [bulk megabytes]
# QV_BENCH_PRESET=win32 measures the 32-bit build (build/win32, Wine's 32-bit loader) where the machine
# runs 32-bit code; the default is win64.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
start_rounds=${1:-7}
install_rounds=${2:-3}
files=${3:-10000}
megabytes=${4:-300}
source bench/preset.sh

cmake --preset "$bench_preset" >/dev/null
cmake --build --preset "$bench_preset" -j 4 --target program_bench minimal_window qv_kit setup >/dev/null
bench=$build/bench
kit=$bench/programkit
# A fresh kit: filler files of an earlier, larger run would stay in it.
rm -rf "$kit"
python3 kit/make_kit.py --texts kit/texts --out "$kit" --bulk-files "$files" --bulk-megabytes "$megabytes"
cp "$build"/kit/setup.exe "$build"/kit/qvinstall.dll "$build"/kit/qvuninst.exe "$kit"
cp "$build"/kit/payload/1001/bin/qvvell.exe "$kit/payload/1001/bin"

source scripts/winebed.sh
bench_use_loader
trap qv_stop_bed EXIT
qv_start_xvfb 1024x768 QV_DISPLAY
export DISPLAY=$QV_DISPLAY
qv_make_prefix "$bench/programprefix"
scratch=$bench/programscratch
rm -rf "$scratch"
"$bench_loader" "$bench/program_bench.exe" "Z:${kit//\//\\}" "Z:${bench//\//\\}\\minimal_window.exe" "Z:${scratch//\//\\}" \
  "$start_rounds" "$install_rounds" 2>&1 | grep -v "FS volume label" > "$bench/program-result.txt"
rm -rf "$scratch"

# The pictures are the BITMAP entries of the resource script; a BITMAP resource is its file without
# the 14-byte file header.
pictures=0
count=0
while read -r file; do
  pictures=$((pictures + $(stat -c %s "resources/$file") - 14))
  count=$((count + 1))
done < <(sed -n 's/^[A-Z0-9_]* BITMAP "\(.*\)"$/\1/p' resources/setup.rc)
size=$(stat -c %s "$build"/kit/setup.exe)
rsrc_hex=$("$bench_objdump" -h "$build"/kit/setup.exe | awk '$2 == ".rsrc" { print $3 }')
rsrc=$((16#$rsrc_hex))
{
  echo "setup.exe as shipped: $size bytes; .rsrc section $rsrc bytes; $count pictures $pictures bytes;" \
    "without the pictures about $((size - pictures)) bytes"
  for program in kit/qvinstall.dll kit/qvuninst.exe kit/payload/1001/bin/qvvell.exe; do
    echo "$(basename "$program") as shipped: $(stat -c %s "$build/$program") bytes"
  done
} >> "$bench/program-result.txt"
cat "$bench/program-result.txt"
