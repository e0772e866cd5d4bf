#!/usr/bin/env bash
# Runs a Windows test with drive P: of the Wine prefix mapped to /proc, a
# drive with no free space at all, and removes the mapping afterwards.
# Usage: with_small_drive.sh program.exe [args...]
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)
prog=$1
if [ -z "${WINEPREFIX:-}" ]; then
  dir=$(cd "$(dirname "$prog")" && pwd)
  while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
  export WINEPREFIX="$dir/wineprefix"
fi
mkdir -p "$WINEPREFIX/dosdevices"
ln -sfn /proc "$WINEPREFIX/dosdevices/p:"
"$top/scripts/wine-run" "$@"
rc=$?
rm -f "$WINEPREFIX/dosdevices/p:"
exit $rc
