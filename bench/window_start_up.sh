#!/usr/bin/env bash
# The start-up in a window under Xvfb on the real clock, answered at once by
# a player who reads the screen (bench_start_up_bench --window).
#   bash bench/window_start_up.sh [BENCH_BINARY]
set -u
bench=${1:-build/bench/bench_start_up_bench}
command -v Xvfb >/dev/null 2>&1 || { echo "window_start_up: Xvfb is not installed"; exit 1; }
source "$(dirname "$0")/../scripts/virtual_display.sh"
prepare_window_run
start_virtual_display "$work" || { echo "window_start_up: Xvfb did not start"; exit 1; }
export XDG_DATA_HOME="$work/data"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$bench" --window
