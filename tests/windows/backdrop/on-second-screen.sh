#!/usr/bin/env bash
# Runs a test program on the second virtual screen (QV_DISPLAY_800X600). Wine keeps the screen's
# size per prefix, so the program runs in a copy of the test prefix with a wineserver of its own,
# which is stopped again at the end. The first argument is the Wine loader that runs the program.
set -euo pipefail
loader=$1
program=$2
shift 2
if [ -z "${QV_DISPLAY_800X600:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
  echo "on-second-screen: QV_DISPLAY_800X600 and WINEPREFIX are set by scripts/test.sh" >&2
  exit 77
fi
prefix="$WINEPREFIX-800x600"
rm -rf "$prefix"
cp -a "$WINEPREFIX" "$prefix"
stop() {
  WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true
  rm -rf "$prefix"
}
trap stop EXIT
DISPLAY=$QV_DISPLAY_800X600 WINEPREFIX="$prefix" "$loader" "$program" "$@"
