#!/usr/bin/env bash
# Screenshots of setup's wizard on the example distribution, in a Wine
# virtual desktop, taken by wizard_shots.exe.
# Usage: take_shots.sh <win32 or win64 build dir> <native build dir> <output dir>
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
native=$(cd "$2" && pwd)
mkdir -p "$3"
out=$(cd "$3" && pwd)
. "$here/../../scripts/wine-env.sh"
wine_start_for_shots "$build"
# setup looks for its data beside itself, as on a first disk.
work=$(mktemp -d)
cp "$native"/dist/example/* "$work"/
cp "$build/setup/app/setup.exe" "$work"/
wine explorer /desktop=shot,1024x768 "$build/tests/setup_wizard/wizard_shots.exe" \
  "$(winepath -w "$work/setup.exe")" "$out"
rm -rf "$work"
[ -n "$OWN_XVFB" ] && kill "$OWN_XVFB" 2>/dev/null
exit 0
