#!/usr/bin/env bash
# The main job: builds both programs and runs what exists.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
root=${BUILD_ROOT:-$top/build}
"$top/scripts/deps.sh"
"$top/scripts/build.sh" native "$root"
"$top/scripts/build.sh" win32 "$root"
ctest --test-dir "$root/native" --output-on-failure
