#!/usr/bin/env bash
# The pace of the deal on the virtual clock and in a window under Xvfb.
#   bash bench/deal_pace.sh [BUILD_FOLDER]
set -u
build=${1:-build}
source "$(dirname "$0")/../scripts/virtual_display.sh"
start_bench_display deal_pace
# SDL's words about the missing sound card go to a file, shown only on failure.
"$build/bench/bench_deal_pace" 2>"$work/stderr" || { cat "$work/stderr"; exit 1; }
