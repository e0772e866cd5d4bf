#!/usr/bin/env bash
# Processor time of an idle Quaderon window under Wine: starts the program,
# leaves it alone for a while and reads its CPU ticks from /proc.
# Usage: idle_cpu.sh <win32 or win64 build dir> [seconds, default 10]
set -eu
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:?usage: idle_cpu.sh <win32 or win64 build dir> [seconds]}" && pwd)
seconds=${2:-10}
. "$top/scripts/wine-env.sh"
export WINEPREFIX="$build/wineprefix"

work=$(mktemp -d)
xvfb_pid=
if [ -z "${DISPLAY:-}" ]; then
  wine_start_xvfb
  xvfb_pid=$XVFB_PID
fi
wine_prepare_prefix || true

cd "$work"
wine "$build/game/window/Quaderon.exe" >/dev/null 2>&1 &
pid=$!
sleep 4  # start-up and first paint
echo "measuring: $(tr '\0' ' ' </proc/$pid/cmdline)"

ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks)
sleep "$seconds"
t1=$(ticks)

kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
wine_stop_prefix
[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
rm -rf "$work"

awk -v d=$((t1 - t0)) -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "idle Quaderon: %d ticks in %d s = %.2f %% of one core\n", d, s, 100 * d / (hz * s) }'
