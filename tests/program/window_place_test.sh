#!/usr/bin/env bash
# The picture's place in the real window after a change of mode, under a
# virtual X display without a window manager: started full screen, and
# Alt+Enter twice (see tests/program/window_place.py).
# Arguments: the zok binary, the build directory, the source directory.
set -u
zok=$1
source_dir=$3
source "$source_dir/tests/support/window_test_setup.sh"
start_window_test "$source_dir" "$2" xwd
python3 "$source_dir/tests/program/window_place.py" "$zok" "$work/drive" "$work" || exit 1
echo "window place: all checks passed"
