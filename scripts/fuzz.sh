#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs every target for
# SECONDS (default 30), several at once, each from its seed corpus in
# tests/fuzz/corpus. Fails when a target finds a crash, a leak or undefined
# behaviour; what it found is kept in build-fuzz/findings/.
#
#   bash scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
case $seconds in
  '' | *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2 ;;
esac
ZOK_FUZZ=1 bash scripts/setup.sh
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOK_FUZZ=ON \
  -DZOK_BUILD_TESTS=OFF -DZOK_BUILD_BENCH=OFF >/dev/null
jobs=${ZOK_JOBS:-$(nproc)}
cmake --build "$build" -j"$jobs" --target zok_fuzz_targets

findings="$build/findings"
mkdir -p "$findings" "$build/logs"
# The targets' temporary files stay in the build tree.
rm -rf "$build/tmp"
mkdir -p "$build/tmp"
export TMPDIR="$PWD/$build/tmp"
# Runs one target; its new inputs go to a corpus in the build tree, never
# into the repository's seeds.
fuzz_one() {
  local name=$1 program=$2 options=()
  local corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  if [ -f "tests/fuzz/$name.options" ]; then
    read -r -a options <"tests/fuzz/$name.options"
  fi
  "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3 \
    -print_final_stats=1 -artifact_prefix="$findings/$name-" "${options[@]}" \
    "$corpus" "tests/fuzz/corpus/$name" >"$build/logs/$name.log" 2>&1
}

pids=() names=()
while read -r name program; do
  # At most as many targets at once as there are jobs.
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  fuzz_one "$name" "$program" &
  pids+=($!) names+=("$name")
done <"$build/fuzz_targets.txt"

failed=0
for k in "${!pids[@]}"; do
  name=${names[$k]}
  log="$build/logs/$name.log"
  status=0
  wait "${pids[$k]}" || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
  if [ $status -eq 0 ]; then
    echo "fuzz $name: ${runs:-?} runs in ${seconds} s, nothing found"
  else
    echo "fuzz $name: FOUND A FAULT after ${runs:-?} runs (see $log, inputs in $findings):"
    grep -E "^==[0-9]+==ERROR|runtime error|SUMMARY" "$log" | head -n 5
    failed=1
  fi
done
exit $failed
