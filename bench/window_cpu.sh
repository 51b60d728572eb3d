#!/usr/bin/env bash
# CPU time of the game in a window under Xvfb while it sits waiting for a key,
# as % of one core over 10 s (from utime + stime in /proc/PID/stat).
#   bash bench/window_cpu.sh [ZOK_BINARY] [SECONDS]
set -u
zok=${1:-build/zok}
seconds=${2:-10}
source "$(dirname "$0")/../scripts/virtual_display.sh"
start_bench_display window_cpu xdotool

"$zok" --scale 1 --shot-dir "$work" >"$work/zok.log" 2>&1 &
zok_pid=$!
timeout 15 xdotool search --sync --name '^ZOK$' >/dev/null || { echo "window_cpu: no window"; exit 1; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$zok_pid/stat"; }
hz=$(getconf CLK_TCK)
# The start-up (loading screen, dealing) animates at the game's pace; wait
# until two seconds in a row cost less than a tenth of a core each.
quiet=0
for _ in $(seq 90); do
  t0=$(cpu_ticks)
  sleep 1
  t1=$(cpu_ticks)
  if [ $((t1 - t0)) -lt $((hz / 10)) ]; then quiet=$((quiet + 1)); else quiet=0; fi
  [ $quiet -ge 2 ] && break
done
before=$(cpu_ticks)
start_ns=$(date +%s%N)
sleep "$seconds"
after=$(cpu_ticks)
elapsed_ns=$(($(date +%s%N) - start_ns))
awk -v t=$((after - before)) -v hz="$hz" -v ns="$elapsed_ns" 'BEGIN {
  printf "window waiting for a key: %.2f s CPU in %.2f s = %.1f %% of one core\n", t / hz, ns / 1e9, 100 * t / hz / (ns / 1e9)
}'
