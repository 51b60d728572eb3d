#!/usr/bin/env bash
# A run started with standard input, output or error closed: the files it
# opens later (the trace) never take their place, and its messages go
# nowhere rather than into them.
# Arguments: the zok binary, the build directory, the source directory.
set -u
zok=$(realpath "$1")
build_dir=$2
source "$3/tests/support/shell_test.sh"
source "$3/tests/support/own_drive.sh"
own_drive "$work" "$build_dir"

# A drive without the graphics data: the run ends with the platform's
# report on standard error after the trace was opened.
mkdir -p "$work/empty/zok"
printf 'wait 40\n' >"$work/script.txt"
cases=(
  "standard error|2>&-"
  "standard output and error|>&- 2>&-"
  "all three|<&- >&- 2>&-"
)
for c in "${cases[@]}"; do
  IFS='|' read -r what closing <<<"$c"
  rm -f "$work/trace.txt"
  eval "\"\$zok\" --headless --script \"\$work/script.txt\" --drive-c \"\$work/empty\" \
    --trace \"\$work/trace.txt\" $closing"
  status=$?
  [ "$status" = 1 ] || fail "$what closed: status $status, expected 1"
  [ -f "$work/trace.txt" ] || fail "$what closed: no trace"
  if grep -q "zok:" "$work/trace.txt" 2>/dev/null; then
    fail "$what closed: the report went into the trace: $(head -c 300 "$work/trace.txt")"
  fi
done
finish "standard files"
