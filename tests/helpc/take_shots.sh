#!/usr/bin/env bash
# Pictures of the help file in Wine's help viewer, taken by the viewer test
# in a Wine virtual desktop, which draws real window frames.
# Usage: take_shots.sh <win32 or win64 build dir> <output dir> [gtest filter]
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/wine-env.sh"
shots_dirs "$1" "$2"
wine_start_for_shots "$build"
# German, as a player sees it: Wine's own buttons follow the locale.
QUAD_HELP_SHOTS=$out LC_ALL=de_DE.UTF-8 wine explorer /desktop=shot,1024x768 \
  "$build/tests/helpc/help_viewer_test.exe" --gtest_filter="${3:-*}" >"$out/viewer_test.log" 2>&1
# The desktop's exit code is not the test's: its log says how it went.
status=0
grep -aq '^\[  PASSED  \]' "$out/viewer_test.log" && ! grep -aq '^\[  FAILED  \]' "$out/viewer_test.log" || status=1
echo "pictures and the test's log in $out"
wineserver -k
[ -n "$OWN_XVFB" ] && kill "$OWN_XVFB" 2>/dev/null
exit $status
