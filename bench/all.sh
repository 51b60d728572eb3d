#!/usr/bin/env bash
# Every figure in one run: the window's CPU use while it waits and while the
# built-in player plays (under Xvfb), the paced effects beside the durations
# their steps call for, on the virtual clock and in the window, headless
# matches per second, selectCard's worst case, the parsing of the graphics
# data and peak memory. The window figures are taken in the background, each
# on a display of its own, while the headless ones run.
#   bash bench/all.sh [BUILD_FOLDER]     (default: build, built if needed)
set -u
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
  bash scripts/setup.sh >/dev/null || exit 1
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
fi
cmake --build "$build" -j"${ZOK_JOBS:-8}" --target zok bench_table_bench bench_autoplay_bench \
  bench_ai_bench bench_loader_bench bench_memory_bench bench_window_paint >/dev/null || exit 1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
started=$SECONDS

# The window: 50 s to settle (the start-up answered, the deal done), then
# 10 s measured at the table before the idle effect, during it, and during
# it hidden; 5 s at each waiting screen of the start-up; and the table's
# pace on the real clock.
bash bench/window_cpu.sh "$build/zok" 10 50 still >"$out/still" 2>&1 &
bash bench/window_cpu.sh "$build/zok" 10 50 autoplay >"$out/autoplay" 2>&1 &
bash bench/window_cpu.sh "$build/zok" 5 0 screens >"$out/screens" 2>&1 &
# The web page's figures, where the web build and its test tools are there
# (bash scripts/test.sh builds them).
web_figures=0
if [ -f build-web/zok.wasm ] && [ -d build-web/test-tools/node_modules/puppeteer-core ]; then
  web_figures=1
  bash bench/web_figures.sh build-web --runs 1 >"$out/web" 2>&1 &
fi
(
  source scripts/virtual_display.sh
  start_bench_display table_pace
  "$build/bench/bench_table_bench" --window 2>"$work/stderr" || cat "$work/stderr"
) >"$out/window_pace" 2>&1 &

# Google Benchmark's tables without the machine's description.
table_only() {
  grep -v -e '^Run on' -e '^CPU Caches' -e '^  L[123]' -e '^Load Average' -e '^20[0-9][0-9]-' \
    -e 'Library was built as DEBUG'
}

heading() { printf '\n== %s\n' "$1"; }
heading "Paced effects on the virtual clock (the game's own pace)"
"$build/bench/bench_table_bench" --shot-dir "$out/shots" --benchmark_filter='BM_DealRound/0' 2>&1 |
  grep -v -e '  wrote ' | table_only
heading "Headless matches of the built-in player"
"$build/bench/bench_autoplay_bench" 100 2>&1
heading "selectCard's slowest positions, zok-ai's answers"
"$build/bench/bench_ai_bench" 2>&1 | table_only
heading "Parsing the graphics data"
"$build/bench/bench_loader_bench" 2>&1 | table_only
heading "Peak memory"
"$build/bench/bench_memory_bench" "$build/zok" 2>&1
heading "The window's side of a frame of the idle effect (CPU only, no display)"
"$build/bench/bench_window_paint" 2>&1

wait
heading "Paced effects in the window (Xvfb, real clock)"
cat "$out/window_pace"
heading "The window's CPU use (Xvfb), beside the goals"
# The goal of each figure of the waiting window, after its line.
beside_goals() {
  awk -F '\t' '
    /before the idle effect: CPU/ { goal = "goal <= 0.15 %" }
    /before the idle effect: wake-ups/ { goal = "goal <= 40" }
    /during the idle effect: CPU/ { goal = "goal <= 0.6 %" }
    /during the idle effect: wake-ups/ { goal = "goal <= 130" }
    /window hidden: CPU/ { goal = "goal <= 0.1 %" }
    /window hidden: wake-ups/ { goal = "" }
    /^waiting screen: .*: CPU/ { goal = "goal <= 0.15 %" }
    /^waiting screen: .*: wake-ups/ { goal = "goal <= 40" }
    { print $0 (goal != "" ? "\t(" goal ")" : ""); goal = "" }'
}
beside_goals <"$out/still"
beside_goals <"$out/screens"
cat "$out/autoplay"
heading "The web page's CPU use (headless Chromium), beside the goals"
if [ $web_figures -eq 1 ]; then
  awk '
    /pointer still, Web Audio held/ { print $0 "\t(goal <= 1 %)"; next }
    /during the idle effect, the tab hidden/ { print $0 "\t(goal <= 0.1 % above the empty page)"; next }
    /during the idle effect/ { print $0 "\t(goal <= 4 %)"; next }
    { print }' "$out/web"
else
  echo "(no web build with its test tools: bash scripts/test.sh builds them)"
fi
printf '\nall figures in %d s\n' $((SECONDS - started))
