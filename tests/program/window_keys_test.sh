#!/usr/bin/env bash
# The real window under a virtual X display played by xdotool key presses
# alone (tests/program/window_keys.py): a card laid, a card drawn, ZOK
# pressed and a colour taken in the colour dialog, then Escape ends it.
# Arguments: the zok binary, the build directory, the source directory.
set -u
zok=$1
source_dir=$3
source "$source_dir/scripts/virtual_display.sh"
start_test_display xdotool python3
source "$source_dir/tests/support/own_drive.sh"
own_drive "$work" "$2"
python3 "$source_dir/tests/program/window_keys.py" "$zok" "$work/drive" "$work"
status=$?
[ $status -eq 0 ] || { echo "the window's output:"; cat "$work/window.log"; exit 1; }
echo "window keys: all checks passed"
