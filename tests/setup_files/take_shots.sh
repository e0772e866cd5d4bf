#!/usr/bin/env bash
# Screenshots of the next-disk dialog and the select-directory form in a Wine
# virtual desktop: next_disk.png and select_directory.png.
# Usage: take_shots.sh <win32 or win64 build dir> <output dir>
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/wine-env.sh"
shots_dirs "$1" "$2"
wine_start_for_shots "$build"
shot=$build/tests/setup_files/disk_prompt_shot.exe
# One dialog at a time: started in the desktop, photographed, then ended.
take() {
  local name=$1; shift
  wine explorer /desktop=shot,640x480 "$shot" "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 6
  import -window root "$out/$name.png"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  wineserver -k >/dev/null 2>&1
}
take next_disk 'C:\windows'
take select_directory seldir 'C:\windows\system32'
[ -n "$OWN_XVFB" ] && kill "$OWN_XVFB" 2>/dev/null
exit 0
