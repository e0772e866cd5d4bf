#!/usr/bin/env bash
# Runs the packaging tutorial's own commands, taken from its markdown, on the
# small program the build makes for it, and compares what they print with
# the output the tutorial shows: so the tutorial cannot go stale.
#   ```sh settings   the reader's folders; replaced by the build's
#   ```sh            commands, run in order in one shell
#   ```text          the output of the commands above it ("*" stands for any text)
#   ```text boxes    the message boxes answered since the last such block
# Usage: run_tutorial.sh tutorial.md build-dir hallo.exe answer_boxes.exe work-dir
set -u
top=$(cd "$(dirname "$0")/../.." && pwd)
. "$top/scripts/wine-env.sh"
tut_md=$1 tut_build=$2 tut_hallo=$3 tut_answerer=$4 tut_work=$5

rm -rf "$tut_work"
mkdir -p "$tut_work/blocks" "$tut_work/reader"
awk -v dir="$tut_work/blocks" '
  /^```/ && !open { open = 1; n++; kind = substr($0, 4); gsub(/ /, "_", kind);
                    file = sprintf("%s/%03d.%s", dir, n, kind == "" ? "none" : kind); next }
  /^```/ && open  { open = 0; close(file); next }
  open            { print > file }' "$tut_md"

grep -q '^QUADERON_BUILD=' "$tut_work"/blocks/*.sh_settings &&
  grep -q '^HALLO=' "$tut_work"/blocks/*.sh_settings ||
  { echo "the tutorial's settings block must set QUADERON_BUILD and HALLO"; exit 1; }

# A prefix of the test's own, copied from the build's prepared one.
tut_base=${WINEPREFIX:-$tut_build/wineprefix}
tut_own_xvfb=
if [ -z "${DISPLAY:-}" ]; then wine_start_xvfb || exit 1; tut_own_xvfb=$XVFB_PID; fi
WINEPREFIX=$tut_base wine_prepare_prefix || exit 1
cp -a "$tut_base" "$tut_work/prefix"
export WINEPREFIX=$tut_work/prefix
wineserver -p >/dev/null 2>&1 </dev/null
tut_boxes=$tut_work/boxes.txt
: >"$tut_boxes"
wine "$tut_answerer" "Z:${tut_boxes//\//\\}" >/dev/null 2>&1 </dev/null &
tut_answerer_pid=$!

tut_finish() {
  kill "$tut_answerer_pid" 2>/dev/null
  wineserver -k >/dev/null 2>&1
  [ -n "$tut_own_xvfb" ] && kill "$tut_own_xvfb" 2>/dev/null
  exit "$1"
}

# tut_matches TEXT PATTERN: TEXT is PATTERN, each "*" in it standing for any
# text; everything else, backslashes too, as it stands.
tut_matches() {
  local text=$1 rest=$2 part first=1
  while [[ $rest == *'*'* ]]; do
    part=${rest%%'*'*} rest=${rest#*'*'}
    if ((first)); then
      [[ $text == "$part"* ]] || return 1
      text=${text:${#part}} first=0
    else
      [[ $text == *"$part"* ]] || return 1
      text=${text#*"$part"}
    fi
  done
  if ((first)); then [[ $text == "$rest" ]]; else [[ $text == *"$rest" ]]; fi
}

# tut_compare EXPECTED ACTUAL WHAT: every actual line matches its pattern.
tut_compare() {
  local expected actual i
  mapfile -t expected <"$1"
  mapfile -t actual < <(tr -d '\r' <"$2")
  local ok=$(( ${#expected[@]} == ${#actual[@]} ))
  for ((i = 0; ok && i < ${#expected[@]}; ++i)); do
    tut_matches "${actual[i]}" "${expected[i]}" || ok=0
  done
  [ "$ok" = 1 ] && return 0
  echo "FAILED: $3 differs from the tutorial"
  echo "--- the tutorial shows:"; cat "$1"
  echo "--- the commands printed:"; tr -d '\r' <"$2"
  return 1
}

QUADERON_BUILD=$tut_build
HALLO=$tut_hallo
cd "$tut_work/reader"
tut_last= tut_boxes_seen=0
for tut_block in "$tut_work"/blocks/*; do
  tut_name=$(basename "$tut_block")
  case $tut_name in
    *.sh)
      echo "== running block $tut_name"
      . "$tut_block" >"$tut_block.out" 2>&1 </dev/null
      tut_rc=$?
      tr -d '\r' <"$tut_block.out"
      [ "$tut_rc" = 0 ] || { echo "FAILED: block $tut_name ended with $tut_rc"; tut_finish 1; }
      tut_last=$tut_block ;;
    *.text)
      [ -n "$tut_last" ] || { echo "FAILED: output $tut_name before any command"; tut_finish 1; }
      tut_compare "$tut_block" "$tut_last.out" "the output of ${tut_last##*/}" || tut_finish 1 ;;
    *.text_boxes)
      tut_want=$(( tut_boxes_seen + $(wc -l <"$tut_block") ))
      for _ in $(seq 600); do
        [ "$(wc -l <"$tut_boxes")" -ge "$tut_want" ] && break
        sleep 0.1
      done
      tail -n +$((tut_boxes_seen + 1)) "$tut_boxes" | iconv -f CP1252 -t UTF-8 >"$tut_block.out"
      tut_compare "$tut_block" "$tut_block.out" "the boxes answered" || tut_finish 1
      tut_boxes_seen=$tut_want ;;
  esac
done
echo "the tutorial ran as it is written"
tut_finish 0
