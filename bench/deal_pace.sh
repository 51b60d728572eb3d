#!/usr/bin/env bash
# The pace of the deal on the virtual clock and in a window under Xvfb.
#   bash bench/deal_pace.sh [BUILD_FOLDER]
set -u
build=${1:-build}
for tool in Xvfb; do
  command -v "$tool" >/dev/null 2>&1 || { echo "deal_pace: $tool is not installed"; exit 1; }
done
source "$(dirname "$0")/../scripts/virtual_display.sh"
prepare_window_run
start_virtual_display "$work" || { echo "deal_pace: Xvfb did not start"; exit 1; }
export XDG_DATA_HOME="$work/data"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# SDL's words about the missing sound card go to a file, shown only on failure.
"$build/bench/bench_deal_pace" 2>"$work/stderr" || { cat "$work/stderr"; exit 1; }
