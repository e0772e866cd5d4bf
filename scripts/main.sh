#!/usr/bin/env bash
# The main job: builds both programs and the distribution of Quaderon, then
# walks the whole way a user goes, under Wine (the 32-bit build, or the
# 64-bit one where this machine runs no 32-bit programs).
# With a display, setup runs from "disk 1" for a person to click through,
# then the game from where setup installed it. Without one (CI, a server),
# walkthrough.exe walks setup page by page on an own Xvfb in a Wine desktop,
# answers the prompt for disk 2, plays a roll of the installed game and runs
# the uninstaller, saving a picture of each step in build/screens/walkthrough.
set -eu
# A step that fails ends the job and says which it was.
trap 'echo "main.sh: stopped at line $LINENO with status $?" >&2' ERR
top=$(cd "$(dirname "$0")/.." && pwd)
root=${BUILD_ROOT:-$top/build}
"$top/scripts/deps.sh"
. "$top/scripts/wine-env.sh"
win=$QUAD_WINE_ARCH
"$top/scripts/build.sh" native "$root"
"$top/scripts/build.sh" "$win" "$root"

echo "== Windows programs: $win ($QUAD_WINE_WHY)"
export WINEPREFIX="$root/$win/wineprefix"
# However the job ends, what it started ends with it.
own_xvfb=
trap 'wine_stop_prefix; [ -z "$own_xvfb" ] || kill "$own_xvfb" 2>/dev/null' EXIT
disk1="$root/$win/dist/quaderon/disk 1"
disk2="$root/$win/dist/quaderon/disk 2"
echo "distribution: $disk1 and $disk2"

if [ -z "${DISPLAY:-}" ]; then
  wine_start_xvfb
  own_xvfb=$XVFB_PID
  wine_prepare_prefix
  shots="$root/screens/walkthrough"
  rm -rf "$shots"
  mkdir -p "$shots"
  echo "== unattended walk: setup, the game, the uninstaller"
  # The desktop's exit status is not the walk's: its last line tells.
  wine explorer /desktop=main,1024x768 "$root/$win/tests/whole_path/walkthrough.exe" \
    "$(wine winepath -w "$disk1")" "$(wine winepath -w "$disk2")" "$shots" | tee "$shots/walk.txt"
  status=0
  grep -q '^uninstall: ok' "$shots/walk.txt" || status=1
  echo "pictures of each step:"
  ls "$shots"/*.png 2>/dev/null || echo "(none)"
  exit $status
fi

wine_prepare_prefix
echo "== setup (from disk 1; when it asks for disk 2, give: $disk2)"
(cd "$disk1" && wine "$disk1/setup.exe")

# The installation names its folder in the registry (the program's own view:
# the prefix's reg.exe has the build's width).
installed=
if wine reg query 'HKCU\Software\Quaderon' /v Verzeichnis >"$root/installed.txt" 2>/dev/null; then
  dir=$(sed -n 's/^ *Verzeichnis *REG_SZ *//p' "$root/installed.txt" | tr -d '\r')
  [ -n "$dir" ] && wine winepath -u "$dir" >"$root/installed.txt" 2>/dev/null &&
    installed=$(tr -d '\r' <"$root/installed.txt")
fi
if [ -n "$installed" ] && [ -f "$installed/Quaderon.exe" ]; then
  echo "== Quaderon (installed in $installed; remove it again from its group: \"Quaderon entfernen\")"
  (cd "$installed" && wine "$installed/Quaderon.exe")
else
  echo "Quaderon is not installed (setup was left before its end)."
fi
