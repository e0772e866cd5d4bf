#!/usr/bin/env bash
# Whole network games between separate Quaderon programs on 127.0.0.1, each
# in a Wine prefix of its own (a copy of the build's prepared prefix), their
# seats played by the computer at a test tempo: two players, four players, a
# client killed in the middle (the host goes on with the computer) and the
# host killed (each client tells it within ten seconds and stays usable).
# Every finished game's sheets must be the host's, and the host's the replay
# of the messages it sent.
# Usage: net_games.sh Quaderon.exe net_driver.exe net_replay.exe work-dir
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)
. "$top/scripts/wine-env.sh"
quaderon=$1 driver=$2 replay=$3 work=$4
build=$(dirname "$quaderon")
while [ "$build" != / ] && [ ! -f "$build/CMakeCache.txt" ]; do build=$(dirname "$build"); done
base=${WINEPREFIX:-$build/wineprefix}
own_xvfb=
if [ -z "${DISPLAY:-}" ]; then wine_start_xvfb || exit 1; own_xvfb=$XVFB_PID; fi
WINEPREFIX=$base wine_prepare_prefix || exit 1
export QUADERON_TEST_TEMPO=30,5
# A port of this run's own: other runs on the machine keep theirs.
port=$((30000 + $$ % 20000))

windows_path() { local p=$1; echo "Z:${p//\//\\}"; }

# start NAME MODE [PLAYERS]: a program and its driver in a prefix of their own.
start() {
  local dir=$work/$1
  rm -rf "$dir"; mkdir -p "$dir/game"
  cp -a "$base" "$dir/prefix"
  (
    export WINEPREFIX=$dir/prefix QUADERON_TEST_PORT=$port
    export QUADERON_NET_RECORD=$(windows_path "$dir/record")
    wineserver -p >/dev/null 2>&1 </dev/null
    wine "$driver" "$(windows_path "$quaderon")" "$(windows_path "$dir/game")" "$2" "${3:-}" \
      >"$dir/out" 2>&1 </dev/null
    echo $? >"$dir/rc"
  ) &
}

# finish NAME...: waits for the drivers, shows what they saw, stops the prefixes.
finish() {
  local name ok=0
  for name in "$@"; do
    while [ ! -f "$work/$name/rc" ]; do sleep 1; done
    grep -v "^ALSA lib" "$work/$name/out" | tr -d '\r' | sed "s/^/  $name: /"
    [ "$(cat "$work/$name/rc")" = 0 ] || { echo "  $name: driver failed"; ok=1; }
    WINEPREFIX=$work/$name/prefix wineserver -k >/dev/null 2>&1
  done
  return $ok
}

# waits until the driver of NAME has said LINE, at most SECONDS.
wait_for() {
  local i
  for i in $(seq $(( $3 * 5 ))); do
    grep -q "$2" "$work/$1/out" 2>/dev/null && return 0
    sleep 0.2
  done
  return 1
}

kill_prefix() { WINEPREFIX=$work/$1/prefix wineserver -k >/dev/null 2>&1; }

same_sheets() {
  local name records=()
  for name in "$@"; do records+=("$(windows_path "$work/$name/record")"); done
  WINEPREFIX=$base wine "$replay" "${records[@]}" 2>&1 | tr -d '\r'
}

status=0
mkdir -p "$work"

echo "== two players"
start host2 host 2; start guest2 join
finish host2 guest2 && same_sheets host2 guest2 || status=1

echo "== four players"
port=$((port + 1))
start host4 host 4; start guest4a join; start guest4b join; start guest4c join
finish host4 guest4a guest4b guest4c && same_sheets host4 guest4a guest4b guest4c || status=1

echo "== a client killed in the middle"
port=$((port + 1))
start hostk host-lose 2; start guestk join
if wait_for guestk playing 60; then
  sleep 3
  kill_prefix guestk
  echo 1 >"$work/guestk/rc"
  finish hostk || status=1
else
  finish hostk guestk; status=1
fi

echo "== the host killed"
port=$((port + 1))
start hostx host 3; start guestx1 join-lose; start guestx2 join-lose
if wait_for guestx1 playing 60 && wait_for guestx2 playing 60; then
  sleep 3
  kill_prefix hostx
  echo 0 >"$work/hostx/rc"
  killed=$(date +%s)
  for g in guestx1 guestx2; do
    if wait_for $g "message:" 10; then
      echo "  $g: told within $(( $(date +%s) - killed )) s"
    else
      echo "  $g: not told within 10 s"; status=1
    fi
  done
  finish guestx1 guestx2 || status=1
else
  finish hostx guestx1 guestx2; status=1
fi

[ -n "$own_xvfb" ] && kill "$own_xvfb" 2>/dev/null
[ $status = 0 ] && rm -rf "$work"/*/prefix
exit $status
