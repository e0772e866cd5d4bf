#!/usr/bin/env bash
# A screenshot of the install form over the background window, in a Wine
# virtual desktop. Usage: take_install_shot.sh <win32 or win64 build dir> <png>
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
. "$here/../../scripts/wine-env.sh"
wine_start_for_shots "$build"
wine explorer /desktop=shot,1024x768 "$build/tests/setup_install/install_shot.exe" >/dev/null 2>&1 &
sleep 8
import -window root "$2"
wait
[ -n "$OWN_XVFB" ] && kill "$OWN_XVFB" 2>/dev/null
exit 0
