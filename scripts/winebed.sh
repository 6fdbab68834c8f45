# Sourced by test.sh and run.sh: a virtual X screen and a Wine prefix of our own, and the means to
# stop exactly what we started. Every started process is stopped by its process id.

QV_BED_PIDS=()

# qv_free_display: prints the first X display number that no server holds.
qv_free_display() {
  local n=90
  while [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ]; do
    n=$((n + 1))
  done
  echo "$n"
}

# qv_start_xvfb WIDTHxHEIGHT VAR: starts Xvfb on a free display and stores ":N" in the variable VAR.
# Several test runs may start at once, so a display that another run took first is skipped.
qv_start_xvfb() {
  local size=$1 var=$2 n pid i attempt
  n=$(qv_free_display)
  for attempt in $(seq 1 20); do
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp -ac >/dev/null 2>&1 &
    pid=$!
    sleep 0.3  # a display that another server holds makes Xvfb give up at once
    for i in $(seq 1 100); do
      if ! kill -0 "$pid" 2>/dev/null; then
        break
      fi
      if DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
        QV_BED_PIDS+=("$pid")
        printf -v "$var" '%s' ":$n"
        return 0
      fi
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    n=$((n + 1))
    while [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ]; do n=$((n + 1)); done
  done
  echo "winebed: Xvfb did not start" >&2
  return 1
}

# qv_make_prefix DIR: a fresh Wine prefix in DIR, with one persistent wineserver for the whole run.
qv_make_prefix() {
  local dir=$1
  rm -rf "$dir"
  mkdir -p "$dir"
  export WINEPREFIX=$dir
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
  export WINEARCH=win64
  wineserver -f -p >/dev/null 2>&1 &
  QV_BED_PIDS+=("$!")
  wineboot -i >/dev/null 2>&1
  qv_add_test_drives "$dir"
}

# qv_add_test_drives DIR: drives of every type the program tells apart: N: network, R: CD-ROM,
# M: RAM disk, A: removable without a medium; Q: stays a letter without a root directory. Wine's
# mount manager reads the types when it starts, so the wineserver is restarted afterwards.
qv_add_test_drives() {
  local dir=$1 entry letter type pid
  mkdir -p "$dir/drives/network" "$dir/drives/cdrom" "$dir/drives/ramdisk"
  ln -sfn "$dir/drives/network" "$dir/dosdevices/n:"
  ln -sfn "$dir/drives/cdrom" "$dir/dosdevices/r:"
  ln -sfn "$dir/drives/ramdisk" "$dir/dosdevices/m:"
  ln -sfn "$dir/drives/no-medium" "$dir/dosdevices/a:"
  for entry in n:network r:cdrom m:ramdisk a:floppy; do
    letter=${entry%%:*}
    type=${entry#*:}
    wine reg add 'HKLM\Software\Wine\Drives' /v "$letter:" /t REG_SZ /d "$type" /f >/dev/null 2>&1
  done
  wineserver -k >/dev/null 2>&1 || true
  pid=${QV_BED_PIDS[-1]}
  wait "$pid" 2>/dev/null || true
  unset 'QV_BED_PIDS[-1]'
  wineserver -f -p >/dev/null 2>&1 &
  QV_BED_PIDS+=("$!")
  # The prefix's services start here, not inside the first test, whose output they would hold open.
  wineboot </dev/null >/dev/null 2>&1
}

# qv_stop_bed: stops what this script started, the wineserver first so that Wine processes end.
qv_stop_bed() {
  local pid
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k >/dev/null 2>&1 || true
  fi
  for pid in "${QV_BED_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${QV_BED_PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  QV_BED_PIDS=()
}
