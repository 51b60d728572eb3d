#!/usr/bin/env bash
# CPU time of the game in a window under Xvfb, as % of one core (from utime +
# stime in /proc/PID/stat):
#   bash bench/window_cpu.sh [ZOK_BINARY] [SECONDS]            the human's turn, pointer still
#   bash bench/window_cpu.sh [ZOK_BINARY] [SECONDS] autoplay   the built-in player plays
set -u
zok=${1:-build/zok}
seconds=${2:-10}
mode=${3:-still}
source "$(dirname "$0")/../scripts/virtual_display.sh"
start_bench_display window_cpu xdotool

extra=()
[ "$mode" = autoplay ] && extra=(--autoplay 1000)
"$zok" --scale 1 --shot-dir "$work" "${extra[@]}" >"$work/zok.log" 2>&1 &
zok_pid=$!
timeout 15 xdotool search --sync --name '^ZOK$' >/dev/null || { echo "window_cpu: no window"; exit 1; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$zok_pid/stat"; }
hz=$(getconf CLK_TCK)
if [ "$mode" = autoplay ]; then
  # Past the loading and the first deal, into the play.
  sleep 25
  what="window, the built-in player playing"
else
  # The start-up (loading screen, dealing) animates at the game's pace; wait
  # until two seconds in a row cost less than a tenth of a core each: the
  # human's turn, the pointer still (well before the idle effect at 30 s).
  quiet=0
  for _ in $(seq 90); do
    t0=$(cpu_ticks)
    sleep 1
    t1=$(cpu_ticks)
    if [ $((t1 - t0)) -lt $((hz / 10)) ]; then quiet=$((quiet + 1)); else quiet=0; fi
    [ $quiet -ge 2 ] && break
  done
  what="window, the human's turn with the pointer still"
fi
before=$(cpu_ticks)
start_ns=$(date +%s%N)
sleep "$seconds"
after=$(cpu_ticks)
elapsed_ns=$(($(date +%s%N) - start_ns))
kill -0 "$zok_pid" 2>/dev/null || { echo "window_cpu: the program ended early: $(cat "$work/zok.log")"; exit 1; }
awk -v t=$((after - before)) -v hz="$hz" -v ns="$elapsed_ns" -v what="$what" 'BEGIN {
  printf "%s: %.2f s CPU in %.2f s = %.1f %% of one core\n", what, t / hz, ns / 1e9, 100 * t / hz / (ns / 1e9)
}'
