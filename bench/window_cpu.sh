#!/usr/bin/env bash
# The game in a window under Xvfb once its start-up has settled: CPU time of
# all its threads as % of one core over SECONDS (from
# /proc/PID/task/*/schedstat, to the nanosecond), wake-ups per second
# (voluntary context switches) and peak memory (VmHWM). One
# "figure<TAB>value" line each.
#   bash bench/window_cpu.sh [ZOK_BINARY] [SECONDS] [SETTLE] [still|autoplay|screens] [record]
# still: someone presses "p" for SETTLE seconds, which answers every start-up
# question (melodies on, each instruction screen, a name of p's, level Profi)
# and is ignored at the table; then the human's turn waits with the pointer
# still, measured in three states: before the idle effect (which starts 30 s
# after the deal), during it, and during it with the window hidden. autoplay: the
# built-in player plays at a person's pace, measured after SETTLE seconds.
# screens: each waiting screen of the start-up for SECONDS (SETTLE unused).
# record: the session is recorded too (--record), and the recording's size
# is a figure.
set -u
zok=${1:-build/zok}
seconds=${2:-10}
settle=${3:-50}
mode=${4:-still}
record=${5:-}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "window_cpu: $tool is not installed"; exit 1; }
done
source "$(dirname "$0")/../scripts/virtual_display.sh"
prepare_window_run
start_virtual_display "$work" || { echo "window_cpu: Xvfb did not start"; exit 1; }
export XDG_DATA_HOME="$work/data"
# The sound device's thread counts too: SDL's stand-in where no sound card is named.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# In a sanitizer build: the desktop libraries SDL loads (D-Bus, GL, sound)
# keep some allocations to the end, which the leak checker would report as
# the program's failure. The program's own code is leak-checked elsewhere.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

extra=()
what="program waiting for the player"
if [ "$mode" = autoplay ]; then
  extra=(--autoplay 1000)
  what="program played by the built-in player"
fi
if [ "$record" = record ]; then
  extra+=(--record "$work/session.rec")
  what="$what, recorded"
fi
"$zok" --shot-dir "$work" "${extra[@]}" >"$work/zok.log" 2>&1 &
zok_pid=$!
timeout 15 xdotool search --sync --name '^ZOK$' >/dev/null || { echo "window_cpu: no window"; exit 1; }
# CPU nanoseconds of every thread of the program.
cpu_ns() { cat /proc/$zok_pid/task/*/schedstat 2>/dev/null | awk '{ t += $1 } END { printf "%.0f", t }'; }
wakeups() {
  cat /proc/$zok_pid/task/*/status 2>/dev/null |
    awk '/^voluntary_ctxt_switches/ { n += $2 } END { printf "%.0f", n }'
}
# The start-up and the deal run at the game's pace; CPU time alone cannot
# tell their end, now that they cost little.
if [ "$mode" = autoplay ]; then
  sleep "$settle"
elif [ "$mode" = still ]; then
  end=$((SECONDS + settle))
  while [ $SECONDS -lt $end ]; do
    xdotool key p
    sleep 0.2
  done
  sleep 1
fi
# One measured stretch of SECONDS: "<what>: CPU" and "<what>: wake-ups".
measure() {
  local what=$1 cpu_before wakeups_before start_ns cpu_after wakeups_after elapsed_ns
  # The wake-ups and the time of the last stretch stay for the caller.
  cpu_before=$(cpu_ns)
  wakeups_before=$(wakeups)
  start_ns=$(date +%s%N)
  sleep "$seconds"
  cpu_after=$(cpu_ns)
  wakeups_after=$(wakeups)
  elapsed_ns=$(($(date +%s%N) - start_ns))
  last_wakeups=$((wakeups_after - wakeups_before)) last_ns=$elapsed_ns
  last_cpu=$((cpu_after - cpu_before))
  kill -0 "$zok_pid" 2>/dev/null || { echo "window_cpu: the program ended early: $(cat "$work/zok.log")"; exit 1; }
  awk -v t=$((cpu_after - cpu_before)) -v w=$((wakeups_after - wakeups_before)) -v ns="$elapsed_ns" \
    -v s="$seconds" -v what="$what" 'BEGIN {
    printf "%s: CPU, %d s\t%.2f %% of one core\n", what, s, 100 * t / ns
    printf "%s: wake-ups\t%.1f per second\n", what, w / (ns / 1e9)
  }'
}
# The start-up's waiting screens, each measured once it waits, then
# answered: the melody question (the title lasts 11 s after the loading
# screen), the prompts of the three instruction screens (after their
# drawings), the name entry and the level question.
at_screen() {
  sleep "$1"
  measure "waiting screen: $2"
  xdotool key "${@:3}"
}
if [ "$mode" = autoplay ]; then
  measure "$what"
elif [ "$mode" = screens ]; then
  at_screen 17 "the melody question" j
  at_screen 4 "the card values' prompt" space
  at_screen 2 "the rules' prompt" space
  at_screen 5 "the controls' prompt" space
  at_screen 2 "the name entry" p Return
  at_screen 1 "the level question" p
else
  measure "at the table, before the idle effect"
  # The idle effect starts 30 s after the deal and goes on until somebody
  # moves the pointer or types; its whistle and its first burst wake the
  # program more often than the quiet table (some 19 times a second), and
  # cost it several times the CPU time.
  quiet=$(awk -v w="$last_wakeups" -v ns="$last_ns" 'BEGIN { printf "%.0f", w / (ns / 1e9) }')
  quiet_cpu=$(awk -v t="$last_cpu" -v ns="$last_ns" 'BEGIN { printf "%.0f", t / (ns / 1e9) }')
  started=""
  for _ in $(seq 60); do
    w0=$(wakeups) c0=$(cpu_ns)
    sleep 1
    if [ $(($(wakeups) - w0)) -gt $((2 * quiet + 20)) ] ||
      [ $(($(cpu_ns) - c0)) -gt $((3 * quiet_cpu + 2000000)) ]; then
      started=1
      break
    fi
  done
  [ -n "$started" ] || { echo "window_cpu: the idle effect did not start"; exit 1; }
  measure "at the table, during the idle effect"
  window=$(xdotool search --name '^ZOK$' | head -n1)
  xdotool windowunmap "$window"
  sleep 1
  measure "at the table, during the idle effect, the window hidden"
  xdotool windowmap "$window"
fi
peak_kb=$(awk '/^VmHWM/ { print $2 }' /proc/$zok_pid/status)
awk -v kb="$peak_kb" 'BEGIN { printf "program: peak memory (VmHWM)\t%.1f MB\n", kb / 1024 }'
if [ "$record" = record ]; then
  printf "%s: recording so far\t%d bytes\n" "$what" "$(wc -c <"$work/session.rec")"
fi
