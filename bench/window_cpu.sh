#!/usr/bin/env bash
# The game in a window under Xvfb once its start-up has settled and it waits
# for the player (today at the dealt table, SETTLE seconds after the window
# appeared): CPU time of all its threads as % of one core over SECONDS (from
# /proc/PID/task/*/schedstat, to the nanosecond), wake-ups per second
# (voluntary context switches) and peak memory (VmHWM). One
# "figure<TAB>value" line each.
#   bash bench/window_cpu.sh [ZOK_BINARY] [SECONDS] [SETTLE]
set -u
zok=${1:-build/zok}
seconds=${2:-10}
settle=${3:-40}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "window_cpu: $tool is not installed"; exit 1; }
done
source "$(dirname "$0")/../scripts/virtual_display.sh"
prepare_window_run
start_virtual_display "$work" || { echo "window_cpu: Xvfb did not start"; exit 1; }
export XDG_DATA_HOME="$work/data"
# In a sanitizer build: the desktop libraries SDL loads (D-Bus, GL, sound)
# keep some allocations to the end, which the leak checker would report as
# the program's failure. The program's own code is leak-checked elsewhere.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

"$zok" --shot-dir "$work" >"$work/zok.log" 2>&1 &
zok_pid=$!
timeout 15 xdotool search --sync --name '^ZOK$' >/dev/null || { echo "window_cpu: no window"; exit 1; }
# CPU nanoseconds of every thread of the program.
cpu_ns() { cat /proc/$zok_pid/task/*/schedstat 2>/dev/null | awk '{ t += $1 } END { printf "%.0f", t }'; }
wakeups() {
  cat /proc/$zok_pid/task/*/status 2>/dev/null |
    awk '/^voluntary_ctxt_switches/ { n += $2 } END { printf "%.0f", n }'
}
# The loading screen and the deal run at the game's pace (about 20 s); CPU
# time alone cannot tell their end, now that they cost little.
sleep "$settle"
cpu_before=$(cpu_ns)
wakeups_before=$(wakeups)
start_ns=$(date +%s%N)
sleep "$seconds"
cpu_after=$(cpu_ns)
wakeups_after=$(wakeups)
elapsed_ns=$(($(date +%s%N) - start_ns))
peak_kb=$(awk '/^VmHWM/ { print $2 }' /proc/$zok_pid/status)
awk -v t=$((cpu_after - cpu_before)) -v w=$((wakeups_after - wakeups_before)) -v ns="$elapsed_ns" \
  -v kb="$peak_kb" -v s="$seconds" 'BEGIN {
  printf "program waiting for the player: CPU, %d s\t%.2f %% of one core\n", s, 100 * t / ns
  printf "program waiting for the player: wake-ups\t%.1f per second\n", w / (ns / 1e9)
  printf "program: peak memory (VmHWM)\t%.1f MB\n", kb / 1024
}'
