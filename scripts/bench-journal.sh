#!/usr/bin/env bash
# The install journal's cost: setup installs 2,000 small files unattended
# under Wine; prints the journal flushes counted and the time of whole runs
# against a setup whose journal writes are not flushed (built only for this).
# Usage: bench-journal.sh [build dir, default ./build/<win32|win64>]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/wine-env.sh"
build=${1:-$top/build/$QUAD_WINE_ARCH}
if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "no build in $build: run scripts/build.sh $QUAD_WINE_ARCH first" >&2
  exit 2
fi
build=$(cd "$build" && pwd)  # Wine takes only a full path as its prefix
cmake -S "$top" -B "$build" -DQUAD_BENCH=ON >/dev/null
cmake --build "$build" --target journal_bench -j "$(nproc)" >/dev/null
export WINEPREFIX=$build/wineprefix
own_xvfb=
if [ -z "${DISPLAY:-}" ]; then
  wine_start_xvfb
  own_xvfb=$XVFB_PID
fi
wine_prepare_prefix || true  # a server of this prefix may run already
winpath() { echo "Z:$(echo "$1" | tr / '\\')"; }
status=0
wine "$build/tests/whole_path/journal_bench.exe" "$(winpath "$build/setup/app/setup.exe")" \
  "$(winpath "$build/setup/app/setup_noflush.exe")" </dev/null | tr -d '\r' || status=$?
wine_stop_prefix
[ -n "$own_xvfb" ] && kill "$own_xvfb"
exit $status
