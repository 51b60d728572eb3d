#!/usr/bin/env bash
# The window host's own tests that need a display (polls and waits on the
# real clock, input pushed into SDL's queue), under a virtual X display.
# Arguments: the zok binary, the build directory, the source directory.
set -u
build_dir=$2
source_dir=$3
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIP: Xvfb is not installed (scripts/setup.sh installs it)"
  exit 0
fi
source "$source_dir/scripts/virtual_display.sh"
prepare_window_run
start_virtual_display "$work" || { echo "FAIL: Xvfb did not start"; exit 1; }
# See window_test.sh: the desktop libraries keep allocations to the end.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export SDL_AUDIODRIVER=dummy
ZOK_TEST_DISPLAY=1 "$build_dir/tests/zok_host_sdl_tests" --gtest_filter='*SdlHost*'
