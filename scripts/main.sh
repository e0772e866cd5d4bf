#!/usr/bin/env bash
# The main job: builds both programs and the distribution of Quaderon, runs
# setup from its "disk 1" and then the game from where setup installed it,
# each under Wine (the 32-bit build, or the 64-bit one where this machine runs
# no 32-bit programs).
# With a display the programs run there until closed; without one they run on
# an own Xvfb in a Wine desktop for a few seconds and screenshots land in
# build/screens.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
root=${BUILD_ROOT:-$top/build}
"$top/scripts/deps.sh"
. "$top/scripts/wine-env.sh"
win=$QUAD_WINE_ARCH
"$top/scripts/build.sh" native "$root"
"$top/scripts/build.sh" "$win" "$root"

echo "== Windows programs: $win ($QUAD_WINE_WHY)"
export WINEPREFIX="$root/$win/wineprefix"
headless=
if [ -z "${DISPLAY:-}" ]; then
  wine_start_xvfb
  headless=$XVFB_PID
  mkdir -p "$root/screens"
fi
wine_prepare_prefix

# run NAME DIR EXE: runs EXE in DIR; headless, shows it for a while and keeps a screenshot.
run() {
  local name=$1 dir=$2 exe=$3
  echo "== $name"
  if [ -z "$headless" ]; then
    (cd "$dir" && wine "$exe")
    return
  fi
  (cd "$dir" && wine explorer /desktop=main,1024x768 "$exe" >/dev/null 2>&1 &)
  sleep 10
  import -window root "$root/screens/$name.png"
  echo "screenshot: $root/screens/$name.png"
  wineserver -k
  wine_prepare_prefix
}

disk1="$root/$win/dist/quaderon/disk 1"
echo "distribution: $disk1 and ${disk1% 1} 2"
run setup "$disk1" "$disk1/setup.exe"

# The installation names its folder in the registry (the program's own view:
# the prefix's reg.exe has the build's width).
installed=
if wine reg query 'HKCU\Software\Quaderon' /v Verzeichnis >"$root/installed.txt" 2>/dev/null; then
  dir=$(sed -n 's/^ *Verzeichnis *REG_SZ *//p' "$root/installed.txt" | tr -d '\r')
  [ -n "$dir" ] && wine winepath -u "$dir" >"$root/installed.txt" 2>/dev/null &&
    installed=$(tr -d '\r' <"$root/installed.txt")
fi
if [ -n "$installed" ] && [ -f "$installed/Quaderon.exe" ]; then
  run quaderon "$installed" "$installed/Quaderon.exe"
else
  echo "Quaderon is not installed (setup was left before its end); the game from the build:"
  run quaderon "$root/$win/game/window" "$root/$win/game/window/Quaderon.exe"
fi

wine_stop_prefix
[ -n "$headless" ] && kill "$headless" 2>/dev/null
exit 0
