# Shared Wine set-up of the build and test scripts (sourced, not run).
# Everything that starts Wine sources this file first.
export WINEDEBUG=-all
# QUAD_DLLOVERRIDES_EXTRA adds overrides of a test's own.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml=${QUAD_DLLOVERRIDES_EXTRA:+;$QUAD_DLLOVERRIDES_EXTRA}"

# Some machines start no 32-bit programs at all (the 32-bit Wine fails with
# "Exec format error"). There the 64-bit build runs under the 64-bit Wine,
# whose loader and server are called directly: /usr/bin/wine and wineserver
# pick the 32-bit ones whenever those are installed. QUAD_WINE_ARCH=win32|win64
# forces the choice.
wine_env_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ -z "${QUAD_WINE_ARCH:-}" ]; then
  if /usr/lib/wine/wine --version >/dev/null 2>&1; then
    QUAD_WINE_ARCH=win32
    QUAD_WINE_WHY="32-bit build"
  else
    QUAD_WINE_ARCH=win64
    QUAD_WINE_WHY="64-bit build; this machine runs no 32-bit programs"
  fi
elif [ -z "${QUAD_WINE_WHY:-}" ]; then
  QUAD_WINE_WHY="${QUAD_WINE_ARCH#win}-bit build; chosen by QUAD_WINE_ARCH"
fi
export QUAD_WINE_ARCH QUAD_WINE_WHY
case $QUAD_WINE_ARCH in
  win32)
    export WINEARCH=win32 ;;
  win64)
    export WINEARCH=win64 WINELOADER=/usr/lib/wine/wine64 WINESERVER=/usr/lib/wine/wineserver64
    case ":$PATH:" in
      *":$wine_env_dir/wine64:"*) ;;
      *) export PATH="$wine_env_dir/wine64:$PATH" ;;
    esac ;;
  *)
    echo "QUAD_WINE_ARCH must be win32 or win64, not '$QUAD_WINE_ARCH'" >&2
    return 1 ;;
esac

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

# For the screenshot scripts: the prefix of the build dir $1 (unless
# WINEPREFIX is set), a display (an Xvfb of our own when there is none, its
# pid in OWN_XVFB, else OWN_XVFB empty), and the prefix ready.
wine_start_for_shots() {
  export WINEPREFIX=${WINEPREFIX:-$1/wineprefix}
  OWN_XVFB=
  if [ -z "${DISPLAY:-}" ]; then
    wine_start_xvfb || return 1
    OWN_XVFB=$XVFB_PID
  fi
  wine_prepare_prefix
}

# Makes the prefix once (under a lock, as ctest may run tests side by side) and
# starts its background processes with their output away from any pipe. A
# server of the prefix that still runs (left by a test run by hand) serves as
# it is. Says why and returns non-zero when the prefix cannot be made ready.
wine_prepare_prefix() {
  mkdir -p "$WINEPREFIX" || { echo "cannot make the Wine prefix $WINEPREFIX" >&2; return 1; }
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      wineboot -i >/dev/null 2>&1 </dev/null ||
        { echo "wineboot -i could not make the Wine prefix $WINEPREFIX" >&2; exit 1; }
      wineserver -w
    fi
    # Without a window manager Wine waits two seconds for every hidden window
    # unless it manages the windows itself.
    if ! grep -q '"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null; then
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 </dev/null ||
        { echo "wine reg add failed in the Wine prefix $WINEPREFIX" >&2; exit 1; }
    fi
  ) 9>"$WINEPREFIX.lock" || return 1
  # Status 2: a server of this prefix runs already, and keeps serving.
  wineserver -p >/dev/null 2>&1 </dev/null || [ $? -eq 2 ] ||
    { echo "wineserver of $WINEPREFIX did not start" >&2; return 1; }
  wine wineboot >/dev/null 2>&1 </dev/null ||
    { echo "wine wineboot failed in $WINEPREFIX" >&2; return 1; }
}

# Ends the prefix's own processes.
wine_stop_prefix() {
  [ -d "${WINEPREFIX:-}" ] && wineserver -k >/dev/null 2>&1
  return 0
}

# For the screenshot scripts: their build dir $1 and output dir $2 (made
# when missing) as full paths, in build and out.
shots_dirs() {
  build=$(cd "$1" && pwd) || return 1
  mkdir -p "$2" && out=$(cd "$2" && pwd)
}
