#!/usr/bin/env bash
# Figures of the whole program under Wine on a virtual screen: start-up against a one-window program,
# install time against the engine alone, setup.exe's peak working set, and setup.exe's size with and
# without its pictures. Usage: bench/run-program.sh [start-up rounds] [install rounds] [bulk files]
# [bulk megabytes]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
start_rounds=${1:-7}
install_rounds=${2:-3}
files=${3:-10000}
megabytes=${4:-300}

cmake --preset win64 >/dev/null
cmake --build --preset win64 -j 4 --target program_bench minimal_window qv_kit setup >/dev/null
bench=$root/build/win64/bench
kit=$bench/programkit
python3 kit/make_kit.py --texts kit/texts --out "$kit" --bulk-files "$files" --bulk-megabytes "$megabytes"
cp build/win64/kit/setup.exe build/win64/kit/qvinstall.dll build/win64/kit/qvuninst.exe "$kit"
cp build/win64/kit/payload/1001/bin/qvvell.exe "$kit/payload/1001/bin"

source scripts/winebed.sh
trap qv_stop_bed EXIT
qv_start_xvfb 1024x768 QV_DISPLAY
export DISPLAY=$QV_DISPLAY
qv_make_prefix "$bench/programprefix"
scratch=$bench/programscratch
rm -rf "$scratch"
"$QV_WINE64" "$bench/program_bench.exe" "Z:${kit//\//\\}" "Z:${bench//\//\\}\\minimal_window.exe" "Z:${scratch//\//\\}" \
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
size=$(stat -c %s build/win64/kit/setup.exe)
rsrc_hex=$(x86_64-w64-mingw32-objdump -h build/win64/kit/setup.exe | awk '$2 == ".rsrc" { print $3 }')
rsrc=$((16#$rsrc_hex))
{
  echo "setup.exe: $size bytes; .rsrc section $rsrc bytes; $count pictures $pictures bytes;" \
    "without the pictures about $((size - pictures)) bytes"
} >> "$bench/program-result.txt"
cat "$bench/program-result.txt"
