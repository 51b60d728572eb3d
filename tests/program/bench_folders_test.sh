#!/usr/bin/env bash
# Benchmarks that write files do so in a folder of their own run: a folder
# another run (or anyone) has below the temporary folder is left alone, and
# nothing is left behind.
# Arguments: the zok binary, the build directory, the source directory.
set -u
build_dir=$(realpath "$2")
source "$3/tests/support/shell_test.sh"

benches=(
  "autoplay_bench|zok-autoplay-bench|2"
  "memory_bench|zok-memory-bench|"
)
for b in "${benches[@]}"; do
  IFS='|' read -r name folder args <<<"$b"
  program="$build_dir/bench/bench_$name"
  if [ ! -x "$program" ]; then
    echo "note: $name not built, left out"
    continue
  fi
  # The memory figures mean nothing under the sanitizers, and its runs of
  # whole matches take them longer than the test may; its folder is made by
  # the same code as the other benchmark's.
  if [ "$name" = memory_bench ] && ldd "$1" | grep -q libasan; then
    echo "note: sanitizer build, $name left out"
    continue
  fi
  tmp="$work/$name"
  mkdir -p "$tmp/$folder"
  echo "another run's file" >"$tmp/$folder/keep.txt"
  # shellcheck disable=SC2086
  TMPDIR="$tmp" "$program" $args >"$work/out" 2>&1 || fail "$name: status $?: $(tail -c 300 "$work/out")"
  [ -f "$tmp/$folder/keep.txt" ] || fail "$name removed a folder that was not its own"
  left=$(find "$tmp" -mindepth 1 -maxdepth 1 ! -name "$folder")
  [ -z "$left" ] || fail "$name left behind: $left"
done
finish "benchmark folders"
