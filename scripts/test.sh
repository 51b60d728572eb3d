#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, then
# fuzzes every fuzz target for 30 s (scripts/fuzz.sh, in build-fuzz).
# With --sanitize the build uses AddressSanitizer and UndefinedBehaviorSanitizer
# (in build-asan), and the fuzzing is left to the plain run. ZOK_JOBS sets
# how many compilers and tests run at once (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  flags=(-DCMAKE_BUILD_TYPE=Debug -DZOK_SANITIZE=ON)
fi
jobs=${ZOK_JOBS:-$(nproc)}
cmake -S . -B "$build" "${flags[@]}" >/dev/null
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs"
if [ "$build" = build ]; then
  bash scripts/fuzz.sh 30
fi
