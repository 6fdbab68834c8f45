#!/usr/bin/env bash
# Builds both targets and runs every test: the 32-bit build under Wine's 32-bit side and the 64-bit
# build under Wine64, each in a fresh Wine prefix of its own on the same virtual screens. Where the
# machine cannot run 32-bit x86 code, the 32-bit build gets only its checks of the binaries. Installs
# what is missing first. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/bootstrap.sh
source scripts/winebed.sh
trap qv_stop_bed EXIT

if qv_runs_32bit; then
  run_32bit=yes
else
  run_32bit=no
  echo "test: this machine cannot run 32-bit x86 programs; the 32-bit build is built and checked, not run"
fi

# The C++ sources keep the layout of .clang-format; a file that drifted fails the run here.
unformatted=$(git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run 2>&1 | { grep -o '^[^:]*:[0-9]*:' || true; } |
  cut -d: -f1 | sort -u)
if [ -n "$unformatted" ]; then
  echo "test: these files differ from .clang-format (run clang-format -i on them):" $unformatted >&2
  exit 1
fi

jobs=$(nproc)
for preset in win32 win64; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
done

qv_start_xvfb 1024x768 QV_DISPLAY
qv_start_xvfb 800x600 QV_DISPLAY_800X600
export DISPLAY=$QV_DISPLAY QV_DISPLAY_800X600

# One test program at a time: the programs share one screen, and parallel ones would take the
# keyboard focus and the foreground from each other. A failed suite does not keep the other from
# running; the script fails at the end.
failed=()
run_suite() {
  local preset=$1
  export WINELOADER=$2
  qv_make_prefix "$root/build/$preset/wineprefix"
  qv_setup_test_drives
  ctest --preset "$preset" || failed+=("$preset")
  qv_stop_wineserver
}

if [ "$run_32bit" = yes ]; then
  run_suite win32 "$QV_WINE32"
else
  ctest --preset win32 -L binaries || failed+=("win32 binaries")
fi
run_suite win64 "$QV_WINE64"

if [ ${#failed[@]} -ne 0 ]; then
  echo "test: failures in ${failed[*]}" >&2
  exit 1
fi
