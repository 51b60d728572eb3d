#!/usr/bin/env bash
# The window host's own tests that need a display (polls and waits on the
# real clock, input pushed into SDL's queue), under a virtual X display.
# Arguments: the zok binary, the build directory, the source directory.
set -u
build_dir=$2
source_dir=$3
source "$source_dir/scripts/virtual_display.sh"
start_test_display
export SDL_AUDIODRIVER=dummy
ZOK_TEST_DISPLAY=1 "$build_dir/tests/zok_host_sdl_tests" --gtest_filter='*SdlHost*'
