#!/usr/bin/env bash
# The real window end to end under a virtual X display: the windowed program
# driven by xdotool through the start-up screens into the first round, its
# window captured with xwd and compared, scaled back, with the headless run
# of the same input (tests/program/window_run.py says which screens and what
# is left out of the dealt table); then Escape ends it with status 0.
# Arguments: the zok binary, the build directory, the source directory.
set -u
zok=$1
source_dir=$3
source "$source_dir/tests/support/window_test_setup.sh"
start_window_test "$source_dir" "$2" xwd
python3 "$source_dir/tests/program/window_run.py" "$zok" "$work/drive" "$work" "$2/window-run"
status=$?
[ $status -eq 0 ] || { echo "the window's output:"; cat "$work/window.log"; exit 1; }
echo "window run: all checks passed"
