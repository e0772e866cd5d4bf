#!/usr/bin/env bash
# Checks programs as they ship: each imports only libraries that every
# Windows we support has (Wine has many more and hides a missing one), and
# carries no debug data. Prints each program's imports and size.
# Usage: check-programs.sh OBJDUMP program.exe...
set -u
objdump=$1; shift
windows_libraries="kernel32 user32 gdi32 advapi32 shell32 ole32 oleaut32 comctl32
  comdlg32 winmm version mpr msvcrt wsock32"
status=0
for program in "$@"; do
  name=$(basename "$program")
  if ! headers=$("$objdump" -p "$program" 2>&1); then
    echo "$name: not readable: $headers"; status=1; continue
  fi
  imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z' | sed 's/\.dll$//' | sort -u)
  echo "$name ($(stat -c %s "$program") bytes) imports: $(echo $imports)"
  for lib in $imports; do
    case " $(echo $windows_libraries) " in
      *" $lib "*) ;;
      *) echo "  $name imports $lib.dll, which Windows does not have"; status=1 ;;
    esac
  done
  debug=$("$objdump" -h "$program" | awk '$2 ~ /^\.(z?debug|stab)/ { print $2 }')
  if [ -n "$debug" ]; then
    echo "  $name carries debug data: $(echo $debug)"; status=1
  fi
done
exit $status
