#!/usr/bin/env bash
# Screenshots of a network game for a person to look at: the host's dialog
# with a player joined, the joining machine's dialog (also cut to its window
# as the README's docs/network.png), and turns seen from a
# waiting machine. Each program runs in a Wine prefix and on an X display of
# its own, in a virtual desktop that draws the windows' frames; the computer
# plays every seat at the game's own tempo.
# Usage: take_net_shots.sh <win64 build dir> <output dir>
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/wine-env.sh"
shots_dirs "$1" "$2"
work=$(mktemp -d)
quaderon=$build/game/window/Quaderon.exe
driver=$build/tests/game_net/net_driver.exe
WINEPREFIX=$build/wineprefix wine_prepare_prefix
windows_path() { local p=$1; echo "Z:${p//\//\\}"; }
displays=() xvfbs=()

# start NAME MODE [PLAYERS]: on a display of its own.
start() {
  wine_start_xvfb || exit 1
  displays+=("$DISPLAY") xvfbs+=("$XVFB_PID")
  mkdir -p "$work/$1/game"
  cp -a "$build/wineprefix" "$work/$1/prefix"
  (
    export WINEPREFIX=$work/$1/prefix
    wineserver -p >/dev/null 2>&1 </dev/null
    wine explorer /desktop=net,1024x768 "$driver" "$(windows_path "$quaderon")" "$(windows_path "$work/$1/game")" "$1" "$2" \
      "${3:-}" $((40000 + $$ % 20000)) >"$work/$1/out" 2>&1 </dev/null
  ) &
  unset DISPLAY
}

shot() { import -display "$1" -window root "$out/$2.png" && echo "$out/$2.png"; }

start Anna host 3
sleep 8
start Bert join
sleep 10
shot "${displays[0]}" net_host_dialog
shot "${displays[1]}" net_join_dialog
# The README's picture: the joining machine's window alone.
convert "$out/net_join_dialog.png" -crop 800x600+0+0 +repage "$out/network.png"
start Carla join
sleep 12
for i in 1 2 3 4 5 6; do
  shot "${displays[1]}" "net_waiting_$i"
  sleep 1.5
done
for name in Anna Bert Carla; do WINEPREFIX=$work/$name/prefix wineserver -k >/dev/null 2>&1; done
for pid in "${xvfbs[@]}"; do kill "$pid" 2>/dev/null; done
rm -rf "$work"
