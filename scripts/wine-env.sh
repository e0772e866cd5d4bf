# Shared Wine set-up of the build and test scripts (sourced, not run).
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml="
export WINEARCH=win32

# Starts an Xvfb on a free display, exports DISPLAY and sets XVFB_PID.
# Call it directly, not in $(...): the export must reach the caller.
wine_start_xvfb() {
  local n
  for n in $(seq 90 140); do
    [ -e /tmp/.X$n-lock ] && continue
    Xvfb :$n -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    local pid=$!
    local i
    for i in $(seq 50); do
      [ -e /tmp/.X11-unix/X$n ] && break
      sleep 0.1
    done
    if kill -0 $pid 2>/dev/null; then
      export DISPLAY=:$n
      XVFB_PID=$pid
      return 0
    fi
  done
  echo "no free display for Xvfb" >&2
  return 1
}

# Makes the prefix once (under a lock, as ctest may run tests side by side) and
# starts its background processes with their output away from any pipe.
wine_prepare_prefix() {
  mkdir -p "$WINEPREFIX" || return 1
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      wineboot -i >/dev/null 2>&1 </dev/null
      wineserver -w
    fi
    # Without a window manager Wine waits two seconds for every hidden window
    # unless it manages the windows itself.
    if ! grep -q '"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null; then
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 </dev/null
    fi
  ) 9>"$WINEPREFIX.lock"
  wineserver -p >/dev/null 2>&1 </dev/null
  wine wineboot >/dev/null 2>&1 </dev/null
}

# Ends the prefix's own processes.
wine_stop_prefix() {
  [ -d "${WINEPREFIX:-}" ] && wineserver -k >/dev/null 2>&1
  return 0
}
