#!/usr/bin/env bash
# Whether this tree's program behaves exactly as a given commit's: for fixed
# clocks (one of them crossing midnight) and several matches each, headless
# runs of the built-in player must give the same picture at every poll and
# wait where it changed (bench_behaviour_record), the same tones, the same
# trace, the same output and exit status of the zok binary, and the same
# high-score file. For checking that a speed-up changed nothing.
#   bash bench/behaviour_check.sh COMMIT [MATCHES]   (default 4 matches a clock)
# The commit is built once in /tmp/zok-behaviour-<commit> (RelWithDebInfo,
# with this tree's recorder); this tree builds in build/.
# ZOK_CHECK_EVERY=1 hashes the picture at every poll and wait (slow).
# ZOK_CHECK_CLOCKS="SECONDS[:escape] ..." replaces the three clocks (each
# clock also seeds the built-in player, who picks each match's level); the
# levels played are counted from the high-score file. ZOK_JOBS clocks run at
# once (default 8).
set -euo pipefail
cd "$(dirname "$0")/.."
commit=$(git rev-parse --short "${1:?usage: behaviour_check.sh COMMIT [MATCHES]}")
matches=${2:-4}
jobs=${ZOK_JOBS:-8}
base=/tmp/zok-behaviour-$commit
if [ ! -d "$base/src" ]; then
  mkdir -p "$base/src"
  git archive "$commit" | tar -x -C "$base/src"
fi
cp bench/behaviour_record.cpp "$base/src/bench/"
for tree in "$base/src:$base/build" "$PWD:$PWD/build"; do
  src=${tree%%:*} out=${tree#*:}
  cmake -S "$src" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOK_WEB_BUILD_DIR= >/dev/null
  cmake --build "$out" -j"$jobs" --target zok bench_behaviour_record >/dev/null
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
every=()
[ "${ZOK_CHECK_EVERY:-0}" = 1 ] && every=(every)
# Clocks: morning, a start just before midnight (the matches run past it),
# and the afternoon with Escape pressed now and then.
read -r -a runs <<<"${ZOK_CHECK_CLOCKS:-30617: 86100: 51234:escape}"

# Both sides of one clock, into $work/{base,here}-CLOCK.
run_clock() {
  local clock=${1%%:*} extra=${1#*:}
  [ "$extra" = "$1" ] && extra=
  local hms side bin dir
  hms=$(printf '%02d:%02d:%02d' $((clock / 3600)) $((clock / 60 % 60)) $((clock % 60)))
  for side in base here; do
    if [ $side = base ]; then bin=$base/build; else bin=$PWD/build; fi
    dir=$work/$side-$clock
    mkdir -p "$dir/rec/zok" "$dir/zok/zok"
    cp build/data/*.dat "$dir/rec/zok/"
    cp build/data/*.dat "$dir/zok/zok/"
    "$bin/bench/bench_behaviour_record" "$clock" "$matches" "$dir/rec" "$dir/out" $extra \
      "${every[@]}" >/dev/null 2>&1 || true
    local flags=(--headless --autoplay "$matches" --clock "$hms" --drive-c "$dir/zok"
      --trace "$dir/zok.trace" --sound-log "$dir/zok.sound")
    [ "$extra" = escape ] && flags+=(--autoplay-escape)
    set +e
    "$bin/zok" "${flags[@]}" >"$dir/zok.stdout" 2>"$dir/zok.stderr"
    echo "status $?" >"$dir/zok.status"
    set -e
  done
}

running=0
for run in "${runs[@]}"; do
  run_clock "$run" &
  running=$((running + 1))
  if [ $running -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

failed=0
for run in "${runs[@]}"; do
  clock=${run%%:*} extra=${run#*:}
  [ "$extra" = "$run" ] && extra=
  hms=$(printf '%02d:%02d:%02d' $((clock / 3600)) $((clock / 60 % 60)) $((clock % 60)))
  for f in out.frames out.tones out.trace rec/zok zok.trace zok.sound zok.stdout zok.stderr \
    zok.status zok/zok; do
    if ! diff -rq "$work/base-$clock/$f" "$work/here-$clock/$f" >/dev/null; then
      echo "clock $hms: $f differs"
      failed=1
    fi
  done
  levels=$(grep -a -o 'Profi\|Begin' "$work/here-$clock/rec/zok/scorev2.dat" | sort | uniq -c |
    awk '{printf "%s%s %s", sep, $1, $2 == "Begin" ? "Anfänger" : $2; sep = ", "}')
  echo "clock $hms$([ -n "$extra" ] && echo " ($extra)"): $(grep -c . "$work/here-$clock/out.frames") pictures," \
    "$(grep -c . "$work/here-$clock/out.tones") tones," \
    "$(grep -c . "$work/here-$clock/out.trace") trace lines compared; matches: ${levels:-none recorded}"
done
if [ $failed -ne 0 ]; then
  echo "behaviour differs from $commit"
  exit 1
fi
echo "same behaviour as $commit"
