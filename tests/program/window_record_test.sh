#!/usr/bin/env bash
# A window session recorded under a virtual X display and replayed headless
# to the same trace and the same last picture (tests/program/window_record.py
# says how the session is played).
# Arguments: the zok binary, the build directory, the source directory.
set -u
zok=$1
source_dir=$3
source "$source_dir/scripts/virtual_display.sh"
start_test_display xdotool xwd python3
source "$source_dir/tests/support/own_drive.sh"
own_drive "$work" "$2"
python3 "$source_dir/tests/program/window_record.py" "$zok" "$work/drive" "$work" \
  "$2/window-record"
status=$?
[ $status -eq 0 ] || { echo "the window's output:"; cat "$work/window.log"; exit 1; }
echo "window recording: all checks passed"
