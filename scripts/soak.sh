#!/usr/bin/env bash
# The soak: N headless matches of the built-in player, each run from a start
# clock and a date of its own, JOBS at once (default: every core), each worker
# on a drive C: of its own whose high-score file grows for the whole soak.
# After every run soak-check follows its trace line by line (the 108 cards,
# the pile, every card laid legal), wants an empty standard error (no refused
# put, no abandoned macro string, no sanitizer report), status 0, and the
# high-score file grown by exactly one record per match with its earlier bytes
# unchanged. A run plays one to three matches (the restart through "Neues
# Spiel" included); every sixteenth may leave a match with Escape.
#
#   bash scripts/soak.sh [--sanitize] [--build DIR] N [JOBS]
#
#   --sanitize   builds and runs the AddressSanitizer + UndefinedBehaviorSanitizer
#                build (build-asan)
#   --build DIR  takes DIR/zok and DIR/soak-check as they are, building nothing
#
# Prints a progress line every few seconds and a summary at the end; the
# status is 1 when any run broke a rule (its files are kept and named).
set -uo pipefail
cd "$(dirname "$0")/.."
build="" sanitize=0 args=()
while [ $# -gt 0 ]; do
  case $1 in
    --sanitize) sanitize=1 ;;
    --build) build=$2; shift ;;
    *) args+=("$1") ;;
  esac
  shift
done
matches=${args[0]:-}
jobs=${args[1]:-$(nproc)}
case "$matches$jobs" in
  '' | *[!0-9]*)
    echo "usage: scripts/soak.sh [--sanitize] [--build DIR] N [JOBS]" >&2
    exit 2
    ;;
esac
[ "$jobs" -ge 1 ] || jobs=1

if [ -z "$build" ]; then
  build=build flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  [ $sanitize -eq 1 ] && build=build-asan flags=(-DCMAKE_BUILD_TYPE=Debug -DZOK_SANITIZE=ON)
  bash scripts/setup.sh || exit 1
  cmake -S . -B "$build" "${flags[@]}" >/dev/null || exit 1
  cmake --build "$build" -j"$jobs" --target zok soak-check >/dev/null || exit 1
fi
zok=$(realpath "$build/zok")
check=$(realpath "$build/soak-check")
data=$(realpath "$build/data")
work=$(mktemp -d "${TMPDIR:-/tmp}/zok-soak.XXXXXX")

# run_one WORKER RUN MATCHES: one run of the program, judged; appends
# "ok M R P E" or "bad M" to the worker's log.
run_one() {
  local w=$1 run=$2 wanted=$3 dir="$work/w$1"
  local seconds=$(((run * 9973 + 4321) % 86400))
  local clock date escape=()
  clock=$(printf '%02d:%02d:%02d' $((seconds / 3600)) $((seconds / 60 % 60)) $((seconds % 60)))
  date=$(printf '%02d-%02d-%04d' $((run % 12 + 1)) $((run % 28 + 1)) $((1990 + run % 40)))
  [ $((run % 16)) -eq 5 ] && escape=(--autoplay-escape)
  cp "$dir/drive/zok/scorev2.dat" "$dir/before" 2>/dev/null || : >"$dir/before"
  timeout 900 "$zok" --headless --autoplay "$wanted" "${escape[@]}" --clock "$clock" \
    --date "$date" --trace "$dir/trace" --drive-c "$dir/drive" >/dev/null 2>"$dir/err"
  local status=$?
  if "$check" "$dir/trace" "$dir/err" "$status" "$dir/before" "$dir/drive/zok/scorev2.dat" \
    >"$dir/verdict"; then
    read -r _ m _ r _ p _ e <"$dir/verdict"
    echo "ok $m $r $p $e" >>"$dir/log"
  else
    local kept="$work/failed/run$run"
    mkdir -p "$kept"
    cp "$dir/trace" "$dir/err" "$dir/before" "$dir/verdict" "$kept/" 2>/dev/null
    cp "$dir/drive/zok/scorev2.dat" "$kept/after" 2>/dev/null
    {
      echo "run $run: zok --headless --autoplay $wanted ${escape[*]} --clock $clock --date $date"
      sed 's/^/  /' "$dir/verdict"
    } >>"$work/violations"
    echo "bad $wanted" >>"$dir/log"
    # The high-score file starts again from what the verdict was given.
    cp "$dir/before" "$dir/drive/zok/scorev2.dat"
  fi
}

# worker W QUOTA: runs until QUOTA matches are played.
worker() {
  local w=$1 quota=$2 run=$1 done=0 wanted m
  mkdir -p "$work/w$w/drive/zok"
  cp "$data"/*.dat "$work/w$w/drive/zok/"
  while [ $done -lt "$quota" ]; do
    wanted=$((run % 3 + 1))
    [ $wanted -gt $((quota - done)) ] && wanted=$((quota - done))
    run_one "$w" "$run" "$wanted"
    read -r _ m _ <<<"$(tail -n1 "$work/w$w/log")"
    done=$((done + m))
    run=$((run + jobs))
  done
}

# tally: matches rounds plays escapes violations, from the workers' logs.
tally() {
  cat "$work"/w*/log 2>/dev/null | awk '
    { matches += $2 } $1 == "ok" { rounds += $3; plays += $4; escapes += $5 } $1 == "bad" { bad++ }
    END { printf "%d %d %d %d %d\n", matches, rounds, plays, escapes, bad }'
}

start=$(date +%s.%N)
pids=()
for w in $(seq 0 $((jobs - 1))); do
  quota=$((matches / jobs + (w < matches % jobs ? 1 : 0)))
  [ $quota -gt 0 ] && { worker "$w" "$quota" & pids+=($!); }
done
trap 'kill "${pids[@]}" 2>/dev/null; exit 130' INT TERM
elapsed() { awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }'; }
ticks=0
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do
  sleep 1
  ticks=$((ticks + 1))
  [ $((ticks % 5)) -eq 0 ] || continue
  read -r m _ _ _ bad <<<"$(tally)"
  echo "soak: $m/$matches matches, $bad violating runs, $(elapsed) s"
done
wait
read -r m rounds plays escapes bad <<<"$(tally)"
seconds=$(elapsed)
rate=$(awk -v m="$m" -v s="$seconds" 'BEGIN { printf "%.1f", m / s }')
echo "soak: $m matches ($escapes left with Escape), $rounds rounds, $plays cards laid," \
  "$jobs at once, in $seconds s ($rate matches/s): $bad violating runs"
if [ "$bad" -gt 0 ] || [ "$m" -lt "$matches" ]; then
  cat "$work/violations" 2>/dev/null | head -n 40
  echo "soak: the failed runs' files are kept in $work/failed"
  exit 1
fi
rm -rf "$work"
