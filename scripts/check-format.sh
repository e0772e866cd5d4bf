#!/usr/bin/env bash
# Checks that the C++ sources of setup/ and tools/ hold to .clang-format.
# The layout is that of clang-format 14; another version lays out some
# lines differently, so it is not asked. Lists what differs; exits non-zero
# then, or when clang-format 14 is missing.
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
fmt=
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null && "$candidate" --version | grep -q 'version 14\.'; then
    fmt=$candidate
    break
  fi
done
if [ -z "$fmt" ]; then
  echo "clang-format 14 is missing (Debian 12: apt-get install clang-format)" >&2
  exit 1
fi
cd "$top"
mapfile -t files < <(find setup tools -name '*.cpp' -o -name '*.h' -o -name '*.c' | sort)
if ! "$fmt" --dry-run --Werror "${files[@]}"; then
  echo "not laid out as .clang-format says; mend with: $fmt -i <file>" >&2
  exit 1
fi
echo "${#files[@]} files laid out as .clang-format says"
