#!/usr/bin/env bash
# Builds everything and runs every test: native (sanitised), the fuzz targets
# briefly, and the Windows tests under Wine. Both Windows builds are always
# built; the tests run on the one this machine's Wine can run (wine-env.sh).
# Exits non-zero on any failure.
set -u
top=$(cd "$(dirname "$0")/.." && pwd)
root=${BUILD_ROOT:-$top/build}
"$top/scripts/deps.sh" || exit 1
. "$top/scripts/wine-env.sh"

status=0
summary=""
note() { summary="$summary$1"$'\n'; }

"$top/scripts/build.sh" native "$root" || exit 1
"$top/scripts/build.sh" win32 "$root" || exit 1
"$top/scripts/build.sh" win64 "$root" || exit 1
"$top/scripts/build.sh" fuzz "$root" || exit 1

echo "== formatting of setup/ and tools/ (clang-format 14)"
if "$top/scripts/check-format.sh"; then
  note "format: ok"
else
  status=1; note "format: FAILED"
fi

echo "== native tests"
ctest --test-dir "$root/native" --output-on-failure -j "$(nproc)" >"$root/native-ctest.log" 2>&1 || status=1
cat "$root/native-ctest.log"
note "native: $(grep -E 'tests passed' "$root/native-ctest.log" | tail -1)"

echo "== fuzz targets (smoke run, two at a time)"
# Each run is one process on one core; two side by side halve the wait.
fuzz_smoke() {
  local corpus=$1/fuzz/corpus/$(basename "$2")
  mkdir -p "$corpus"
  if "$2" -max_total_time=20 "$corpus" >"$corpus.log" 2>&1; then
    echo ok >"$corpus.status"
  else
    echo FAILED >"$corpus.status"
  fi
}
export -f fuzz_smoke
fuzzers=$(find "$root/fuzz" -maxdepth 4 -type f -name 'fuzz_*' -perm -u+x | sort)
rm -f "$root"/fuzz/corpus/*.status
printf '%s\n' $fuzzers | xargs -P 2 -I{} bash -c 'fuzz_smoke "$0" "$1"' "$root" {}
fuzz_fail=0 fuzz_count=0
for f in $fuzzers; do
  fuzz_count=$((fuzz_count + 1))
  corpus="$root/fuzz/corpus/$(basename "$f")"
  if [ "$(cat "$corpus.status" 2>/dev/null)" = ok ]; then
    echo "$(basename "$f"): ok ($(grep -E '^Done|runs in' "$corpus.log" | tail -1))"
  else
    echo "$(basename "$f"): FAILED"; tail -40 "$corpus.log"; fuzz_fail=$((fuzz_fail + 1)); status=1
  fi
done
note "fuzz: $((fuzz_count - fuzz_fail)) passed, $fuzz_fail failed"

echo "== shipped programs: imports and debug data (both Windows builds)"
for kind in win32 win64; do
  ctest --test-dir "$root/$kind" -R '^shipped_programs$' --output-on-failure >"$root/$kind-shipped.log" 2>&1 || status=1
  cat "$root/$kind-shipped.log"
  note "shipped programs $kind: $(grep -E 'tests passed' "$root/$kind-shipped.log" | tail -1)"
done

win=$QUAD_WINE_ARCH
echo "== Windows tests under Wine: $win ($QUAD_WINE_WHY)"
export WINEPREFIX="$root/$win/wineprefix"
xvfb_pid=
if [ -z "${DISPLAY:-}" ]; then wine_start_xvfb && xvfb_pid=$XVFB_PID; fi
if wine_prepare_prefix; then
  ctest --test-dir "$root/$win" --output-on-failure >"$root/$win-ctest.log" 2>&1 </dev/null || status=1
  cat "$root/$win-ctest.log"
  note "$win ($QUAD_WINE_WHY): $(grep -E 'tests passed' "$root/$win-ctest.log" | tail -1)"
else
  status=1; note "$win ($QUAD_WINE_WHY): not run, the Wine prefix is not ready (see above)"
fi
wine_stop_prefix
[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null

echo "== summary"
printf '%s' "$summary"
exit $status
