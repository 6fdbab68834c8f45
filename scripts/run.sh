#!/usr/bin/env bash
# Builds the 32-bit program, the one shipped, with its demo kit and starts build/win32/kit/setup.exe
# under Wine's 32-bit side; where this machine cannot run 32-bit x86 code, the 64-bit build in
# build/win64 instead. On this display, when it works, the person uses the installer and the script
# waits until it ends. Without a display it runs on a virtual screen: once the wizard is up it saves
# a screenshot, says where, and stops what it started.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/bootstrap.sh
source scripts/winebed.sh

if qv_runs_32bit; then
  preset=win32
  loader=$QV_WINE32
  export WINELOADER=$QV_WINE32
else
  preset=win64
  loader=$QV_WINE64
  echo "run: this machine cannot run 32-bit x86 programs; starting the 64-bit setup.exe instead"
fi
build=$root/build/$preset
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" --target setup qv_kit

kit=$build/kit
if [ ! -f "$kit/setup.exe" ]; then
  echo "run: $kit/setup.exe was not built" >&2
  exit 1
fi

program_pid=
stop_run() {
  if [ -n "$program_pid" ]; then
    kill "$program_pid" 2>/dev/null || true
  fi
  qv_stop_bed
}
trap stop_run EXIT

on_person_display=no
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  on_person_display=yes
  echo "run: on display $DISPLAY"
else
  qv_start_xvfb 1024x768 DISPLAY
  export DISPLAY
  echo "run: no usable display; on a virtual screen ($DISPLAY)"
fi

# A prefix of its own, made once and reused by later runs.
export WINEPREFIX=$build/runprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
export WINEARCH=win64
wineserver -f -p >/dev/null 2>&1 &
QV_BED_PIDS+=("$!")
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "run: making the Wine prefix $WINEPREFIX (once)"
  mkdir -p "$WINEPREFIX"
  "$QV_WINE64" wineboot -i >/dev/null 2>&1
fi
qv_replace_fonts

(cd "$kit" && exec "$loader" setup.exe) >/dev/null 2>&1 &
program_pid=$!

# The wizard's welcome page carries this caption; it is mapped once the backdrop has shown it.
wizard_up() {
  xwininfo -name "Quorvanta Server setup" 2>/dev/null | grep -q "Map State: IsViewable"
}
for _ in $(seq 1 600); do
  if wizard_up; then break; fi
  if ! kill -0 "$program_pid" 2>/dev/null; then
    echo "run: setup.exe ended before its wizard was shown" >&2
    exit 1
  fi
  sleep 0.1
done
if ! wizard_up; then
  echo "run: the wizard did not appear within 60 seconds" >&2
  exit 1
fi

if [ "$on_person_display" = yes ]; then
  echo "run: setup.exe is up; the script ends when the installer does"
  wait "$program_pid" || true
  program_pid=
  exit 0
fi

shot=$build/run-screenshot.png
sleep 1  # let the first paint of both windows reach the screen
import -window root "$shot"
echo "run: setup.exe is up; screenshot saved to $shot"
