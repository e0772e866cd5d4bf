#!/usr/bin/env bash
# Screenshots of the game in a Wine virtual desktop, taken by play_shots.exe.
# Usage: take_shots.sh <win32 or win64 build dir> <output dir>
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
. "$here/../../scripts/wine-env.sh"
export WINEPREFIX=${WINEPREFIX:-$build/wineprefix}
own_xvfb=
if [ -z "${DISPLAY:-}" ]; then
  wine_start_xvfb
  own_xvfb=$XVFB_PID
fi
wine_prepare_prefix
# The game keeps its settings in its current directory: a fresh one, with
# the help file beside it.
work=$(mktemp -d)
cp "$here/../../game/resources/Quaderon.HLP" "$work/"
cd "$work"
wine explorer /desktop=shot,1024x768 "$build/tests/game_play/play_shots.exe" \
  "$(winepath -w "$build/game/window/Quaderon.exe")" "$out"
rm -rf "$work"
[ -n "$own_xvfb" ] && kill "$own_xvfb" 2>/dev/null
exit 0
