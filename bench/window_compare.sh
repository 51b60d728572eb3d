#!/usr/bin/env bash
# The window host's figures before and after a change, side by side in one
# run: builds the program at BEFORE_REV in a folder of its own (with the
# window benchmarks of this tree, so that both sides measure the same way),
# then runs bench_window_pace and bench_window_idle of both builds under one
# Xvfb, and bench/window_cpu.sh on both programs.
#   bash bench/window_compare.sh BEFORE_REV [AFTER_BUILD]
# AFTER_BUILD: this tree's build folder (default build). The before build is
# kept in $ZOK_BEFORE_DIR (default ${TMPDIR:-/tmp}/zok-before-REV) for the
# next run.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: bash bench/window_compare.sh BEFORE_REV [AFTER_BUILD]"; exit 2; }
rev=$(git -C "$repo" rev-parse --verify --short "$1^{commit}")
after=$(cd "${2:-$repo/build}" && pwd)
before=${ZOK_BEFORE_DIR:-${TMPDIR:-/tmp}/zok-before-$rev}
targets=(zok bench_window_idle bench_window_pace)
benches=(CMakeLists.txt window_idle.cpp window_pace.cpp)

if [ ! -d "$before/src" ]; then
  mkdir -p "$before/src"
  git -C "$repo" archive "$rev" | tar -x -C "$before/src"
fi
for file in "${benches[@]}"; do cp "$repo/bench/$file" "$before/src/bench/"; done
# The benchmarks link this tree's test drivers; a commit from before they had
# a library of their own gets them too.
drivers=(CMakeLists.txt prompt_player.hpp prompt_player.cpp quick_start.hpp quick_start.cpp)
for file in "${drivers[@]}"; do cp "$repo/tests/support/$file" "$before/src/tests/support/"; done
grep -q 'add_subdirectory(tests/support)' "$before/src/CMakeLists.txt" ||
  echo 'add_subdirectory(tests/support)' >>"$before/src/CMakeLists.txt"
echo "building $rev in $before/build and this tree in $after ..." >&2
cmake -S "$before/src" -B "$before/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOK_BUILD_TESTS=OFF \
  >/dev/null
cmake --build "$before/build" -j8 --target "${targets[@]}" >/dev/null
cmake --build "$after" -j8 --target "${targets[@]}" >/dev/null

source "$repo/scripts/virtual_display.sh"
prepare_window_run
start_virtual_display "$work" || { echo "window_compare: Xvfb did not start"; exit 1; }
export XDG_DATA_HOME="$work/data"
for side in before after; do
  build=$before/build
  [ $side = after ] && build=$after
  echo "measuring $side ..." >&2
  {
    "$build/bench/bench_window_pace" 2>/dev/null
    "$build/bench/bench_window_idle" 2>/dev/null
    bash "$repo/bench/window_cpu.sh" "$build/zok" 10
  } >"$work/$side.txt"
done

# One row per figure, in the order the after side printed them.
awk -F'\t' -v rev="$rev" '
  FNR == 1 { side++ }
  NF == 2 && side == 1 { before[$1] = $2 }
  NF == 2 && side == 2 { order[++n] = $1; after[$1] = $2 }
  END {
    printf "%-48s | %-44s | %s\n", "figure", "before (" rev ")", "after"
    for (i = 1; i <= n; i++) {
      f = order[i]
      printf "%-48s | %-44s | %s\n", f, (f in before ? before[f] : "-"), after[f]
    }
  }' "$work/before.txt" "$work/after.txt"
