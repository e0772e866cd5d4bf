#!/usr/bin/env bash
# Configures and builds one of the project's builds.
# Usage: build.sh native|win32|win64|fuzz [build root, default ./build]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
kind=$1
root=${2:-$top/build}
jobs=$(nproc)
case $kind in
  native) args="-DQUAD_SANITIZE=ON -DQUAD_BENCH=ON" ;;
  win32)  args="-DCMAKE_TOOLCHAIN_FILE=$top/cmake/mingw-i686.cmake" ;;
  win64)  args="-DCMAKE_TOOLCHAIN_FILE=$top/cmake/mingw-x86_64.cmake" ;;
  fuzz)   args="-DQUAD_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++" ;;
  *) echo "usage: build.sh native|win32|win64|fuzz" >&2; exit 2 ;;
esac
cmake -S "$top" -B "$root/$kind" -DCMAKE_BUILD_TYPE=RelWithDebInfo $args >/dev/null
if [ "$kind" = fuzz ]; then
  cmake --build "$root/$kind" -j "$jobs" --target fuzzers
else
  cmake --build "$root/$kind" -j "$jobs"
fi
