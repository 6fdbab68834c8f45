# Sourced by test.sh and run.sh: a virtual X screen and a Wine prefix of our own, and the means to
# stop exactly what we started. Every started process is stopped by its process id.

QV_BED_PIDS=()

# Debian's Wine loaders, called by their paths: /usr/bin/wine prefers the 32-bit loader once wine32
# is installed, and that one cannot start where the machine runs no 32-bit code. The prefix's own
# tools run under the 64-bit loader; the 32-bit program runs under the 32-bit one in the same prefix.
QV_WINE64=/usr/lib/wine/wine64
QV_WINE32=/usr/lib/wine/wine
# A Wine process starts a child of the other kind with WINELOADER, adding "64" to it for a 64-bit
# child and taking "64" away for a 32-bit one: where 32-bit programs run, it must name the 32-bit
# loader (or a 32-bit program could start no 64-bit one, such as the desktop's explorer).
export WINELOADER=$QV_WINE64

# qv_runs_32bit: true where this machine starts Wine's 32-bit loader (an i386 program of its own);
# false where the kernel runs no 32-bit x86 code or wine32 is missing. QV_RUNS_32BIT=yes|no overrides
# the probe.
qv_runs_32bit() {
  case "${QV_RUNS_32BIT:-}" in
    yes) return 0 ;;
    no) return 1 ;;
  esac
  [ -x "$QV_WINE32" ] && "$QV_WINE32" --version >/dev/null 2>&1
}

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
  qv_start_wineserver
  "$QV_WINE64" wineboot -i >/dev/null 2>&1
  # A new prefix is left with two service managers that each hold their own view of the services;
  # starting the wineserver again leaves one.
  qv_start_wineserver
  # Start the service manager now, so that it holds no test's output open.
  "$QV_WINE64" cmd /c exit >/dev/null 2>&1
  # Xvfb has no window manager: with managed windows Wine waits two seconds at every hide for a
  # window manager that never answers. Unmanaged, Wine draws the window frames itself.
  "$QV_WINE64" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  # Wine starts its desktop-menu helper after every shortcut saved and waits for it, even while the
  # helper is disabled (about 30 ms a shortcut); without its file the start fails at once. A 32-bit
  # program starts the one in syswow64.
  rm -f "$dir/drive_c/windows/system32/winemenubuilder.exe" "$dir/drive_c/windows/syswow64/winemenubuilder.exe"
  qv_replace_fonts
}

# qv_replace_fonts: the prefix's "Courier New" becomes Liberation Mono, a font of the same metrics
# (fonts-liberation); without it Wine falls back to a proportional font, which the memos' fixed-pitch
# texts do not fit.
qv_replace_fonts() {
  "$QV_WINE64" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "Courier New" /t REG_SZ /d "Liberation Mono" /f \
    >/dev/null 2>&1
}

# qv_setup_test_drives: gives the prefix made by qv_make_prefix the drives that the form library's
# tests use, then restarts its wineserver so that the drive types take effect:
#   D: cdrom, N: network, R: ramdisk (each a folder in the prefix), E: a second fixed disk with the
#   folders alpha\beta, A: a floppy drive without a medium (its link points nowhere), Q: no root
#   directory (a type in the registry, no link). C: and Z: stay as wineboot made them.
qv_setup_test_drives() {
  local dir=$WINEPREFIX letter
  mkdir -p "$dir/drives/cdrom" "$dir/drives/network" "$dir/drives/ramdisk" "$dir/drives/fixed/alpha/beta"
  for letter in a d e n q r; do rm -f "$dir/dosdevices/$letter:"; done
  ln -s ../drives/cdrom "$dir/dosdevices/d:"
  ln -s ../drives/network "$dir/dosdevices/n:"
  ln -s ../drives/ramdisk "$dir/dosdevices/r:"
  ln -s ../drives/fixed "$dir/dosdevices/e:"
  ln -s ../drives/no-medium "$dir/dosdevices/a:"
  local types=("a:=floppy" "d:=cdrom" "e:=hd" "n:=network" "q:=hd" "r:=ramdisk")
  local entry
  local view
  # The key is in the registry's redirected part: each side of Wine reads the types from its own view.
  for view in /reg:64 /reg:32; do
    for entry in "${types[@]}"; do
      "$QV_WINE64" reg add 'HKLM\Software\Wine\Drives' /v "${entry%%=*}" /t REG_SZ /d "${entry#*=}" /f "$view" \
        >/dev/null 2>&1
    done
  done
  # The drive types are read when Wine's services start: begin again with a new wineserver.
  qv_start_wineserver
  "$QV_WINE64" wineboot >/dev/null 2>&1
}

# qv_start_wineserver: a persistent wineserver for $WINEPREFIX, in place of the one started before.
qv_start_wineserver() {
  qv_stop_wineserver
  wineserver -f -p >/dev/null 2>&1 &
  QV_WINESERVER_PID=$!
  QV_BED_PIDS+=("$QV_WINESERVER_PID")
}

# qv_stop_wineserver: ends the wineserver of $WINEPREFIX and every Wine process in the prefix.
qv_stop_wineserver() {
  [ -n "${WINEPREFIX:-}" ] || return 0
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  [ -n "${QV_WINESERVER_PID:-}" ] || return 0
  wait "$QV_WINESERVER_PID" 2>/dev/null || true
  local pid kept=()
  for pid in "${QV_BED_PIDS[@]}"; do
    [ "$pid" = "$QV_WINESERVER_PID" ] || kept+=("$pid")
  done
  QV_BED_PIDS=("${kept[@]}")
  QV_WINESERVER_PID=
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
