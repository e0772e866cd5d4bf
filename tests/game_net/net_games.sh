#!/usr/bin/env bash
# Whole network games between separate Quaderon programs on 127.0.0.1, each
# in a Wine prefix of its own (a copy of the build's prepared prefix), their
# seats played by the computer at a test tempo, the games side by side on
# ports of their own, none the game's usual one, each joined as
# 127.0.0.1:port or chosen in the list of open games: two players (the
# host's port taken, the next free one offered and used), four players (one
# of them joining from the list), a client killed in the middle (the host
# goes on with the computer), the host killed (each client tells it within
# ten seconds and stays usable), and a person's mouse on a joining machine
# dragging a die that the host then holds. Every finished game's sheets must
# be the host's, and the host's the replay of the messages it sent.
# Usage: net_games.sh QuaderonTestBuild.exe net_driver.exe net_replay.exe work-dir [game...]
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)
. "$top/scripts/wine-env.sh"
quaderon=$1 driver=$2 replay=$3 work=$4
shift 4
games=${*:-two_players four_players client_killed host_killed dragged}
build=$(dirname "$quaderon")
while [ "$build" != / ] && [ ! -f "$build/CMakeCache.txt" ]; do build=$(dirname "$build"); done
base=${WINEPREFIX:-$build/wineprefix}
own_xvfb=
if [ -z "${DISPLAY:-}" ]; then wine_start_xvfb || exit 1; own_xvfb=$XVFB_PID; fi
WINEPREFIX=$base wine_prepare_prefix || exit 1
export QUADERON_TEST_TEMPO=8,1
# Ports of this run's own, each game's ten apart: other runs on the machine
# keep theirs, and a taken port's next one is free.
first_port=$((30000 + $$ % 20000))
port_of() { echo $((first_port + 10 * $1)); }

windows_path() { local p=$1; echo "Z:${p//\//\\}"; }

# start PORT NAME MODE [PLAYERS]: a program and its driver in a prefix of
# their own, playing as NAME.
start() {
  local dir=$work/$2
  rm -rf "$dir"; mkdir -p "$dir/game"
  cp -a "$base" "$dir/prefix"
  (
    export WINEPREFIX=$dir/prefix
    export QUADERON_NET_RECORD=$(windows_path "$dir/record")
    wineserver -p >/dev/null 2>&1 </dev/null
    wine "$driver" "$(windows_path "$quaderon")" "$(windows_path "$dir/game")" "$2" "$3" "${4:-}" "$1" \
      >"$dir/out" 2>&1 </dev/null
    echo $? >"$dir/rc"
  ) &
}

# finish NAME...: waits for the drivers, shows what they saw, stops the prefixes.
finish() {
  local name ok=0
  for name in "$@"; do
    while [ ! -f "$work/$name/rc" ]; do sleep 1; done
    grep -av "^ALSA lib" "$work/$name/out" | tr -d '\r' | sed "s/^/  $name: /"
    [ "$(cat "$work/$name/rc")" = 0 ] || { echo "  $name: driver failed"; ok=1; }
    WINEPREFIX=$work/$name/prefix wineserver -k >/dev/null 2>&1
  done
  return $ok
}

# wait_for NAME LINE SECONDS: the driver of NAME has said LINE in time.
wait_for() {
  local i
  for i in $(seq $(($3 * 5))); do
    grep -q "$2" "$work/$1/out" 2>/dev/null && return 0
    sleep 0.2
  done
  return 1
}

kill_prefix() { WINEPREFIX=$work/$1/prefix wineserver -k >/dev/null 2>&1; }

same_sheets() {
  local name records=()
  for name in "$@"; do records+=("$(windows_path "$work/$name/record")"); done
  WINEPREFIX=$base wine "$replay" "${records[@]}" 2>&1 | grep -av "^ALSA lib" | tr -d '\r'
  return "${PIPESTATUS[0]}"
}

two_players() {
  local port=$(port_of 0)
  start $port Anna host-busy 2; start $((port + 1)) Bert join
  finish Anna Bert && same_sheets Anna Bert
}

four_players() {
  local port=$(port_of 1)
  start $port Carla host 4
  start $port Dora join-list; start $port Emil join; start $port Frida join
  finish Carla Dora Emil Frida && same_sheets Carla Dora Emil Frida
}

client_killed() {
  local port=$(port_of 2)
  start $port Gerd host-lose 2; start $port Hanna join
  wait_for Hanna playing 90 || { finish Gerd Hanna; return 1; }
  sleep 2
  kill_prefix Hanna
  echo "  Hanna: killed"
  finish Gerd && same_sheets Gerd
}

host_killed() {
  local port=$(port_of 3) guest killed status=0
  start $port Ida host 3; start $port Jan join-lose; start $port Kai join-lose
  wait_for Jan playing 90 && wait_for Kai playing 90 || { finish Ida Jan Kai; return 1; }
  sleep 2
  kill_prefix Ida
  killed=$(date +%s)
  echo "  Ida: killed"
  for guest in Jan Kai; do
    if wait_for $guest "message:" 10; then
      echo "  $guest: told within $(($(date +%s) - killed)) s"
    else
      echo "  $guest: not told within 10 s"
      status=1
    fi
  done
  finish Jan Kai || status=1
  return $status
}

dragged() {
  local port=$(port_of 4) status
  export QUADERON_HOST_RECORD=$(windows_path "$work/Lena/record")
  start $port Lena host 2; start $port Max join-drag
  finish Max
  status=$?
  kill_prefix Lena
  return $status
}

mkdir -p "$work"
status=0
for game in $games; do
  (SECONDS=0; $game; status=$?; echo "  ($SECONDS s)"; exit $status) >"$work/$game.log" 2>&1 &
  eval "pid_$game=$!"
done
for game in $games; do
  eval "wait \$pid_$game" || status=1
  echo "== $game"
  cat "$work/$game.log"
done

[ -n "$own_xvfb" ] && kill "$own_xvfb" 2>/dev/null
[ $status = 0 ] && rm -rf "$work"/*/prefix
exit $status
