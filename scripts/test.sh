#!/usr/bin/env bash
# Builds both targets and runs every test: the 64-bit build under Wine64 on a virtual screen, the
# 32-bit build's static checks. Installs what is missing first. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/bootstrap.sh
source scripts/winebed.sh
trap qv_stop_bed EXIT

jobs=$(nproc)
for preset in win32 win64; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

qv_start_xvfb 1024x768 QV_DISPLAY
qv_start_xvfb 800x600 QV_DISPLAY_800X600
export DISPLAY=$QV_DISPLAY QV_DISPLAY_800X600
qv_make_prefix "$root/build/win64/wineprefix"
qv_setup_test_drives

ctest --preset win32 -j "$jobs"
# One test program at a time: the programs share one screen, and parallel ones would take the
# keyboard focus and the foreground from each other.
ctest --preset win64
