#!/usr/bin/env bash
# Screenshots of the game in a Wine virtual desktop, taken by play_shots.exe,
# and the README's picture of the game cut from one of them.
# Usage: take_shots.sh <win32 or win64 build dir> <output dir>
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/wine-env.sh"
shots_dirs "$1" "$2"
wine_start_for_shots "$build"
# The game keeps its settings in its current directory: a fresh one, with
# the help file beside it.
work=$(mktemp -d)
cp "$here/../../game/resources/Quaderon.HLP" "$work/"
cd "$work"
wine explorer /desktop=shot,1024x768 "$build/tests/game_play/play_shots.exe" \
  "$(winepath -w "$build/game/window/Quaderon.exe")" "$out"
rm -rf "$work"
# The README's picture of the game (docs/game.png): the window of a game in
# play, without the desktop around it.
window_area=800x600+0+0
convert "$out/in_play.png" -crop "$window_area" +repage "$out/game.png"
[ -n "$OWN_XVFB" ] && kill "$OWN_XVFB" 2>/dev/null
exit 0
