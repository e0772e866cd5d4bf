#!/usr/bin/env bash
# Pictures of the help file in Wine's help viewer, taken by the viewer test
# in a Wine virtual desktop, which draws real window frames.
# Usage: take_shots.sh <win32 or win64 build dir> <output dir> [gtest filter]
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
. "$here/../../scripts/wine-env.sh"
wine_start_for_shots "$build"
QUAD_HELP_SHOTS=$out LC_ALL=de_DE.UTF-8 wine explorer /desktop=shot,1024x768 \
  "$build/tests/helpc/help_viewer_test.exe" --gtest_filter="${3:-*}" >"$out/viewer_test.log" 2>&1
status=$?
wineserver -k
[ -n "$OWN_XVFB" ] && kill "$OWN_XVFB" 2>/dev/null
exit $status
