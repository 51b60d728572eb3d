#!/usr/bin/env bash
# The real window under a virtual X display: the pointer follows the system
# mouse to the right picture pixel at scales 1 and 2, F12 writes a screenshot
# with the pointer, and Escape with a key at the prompt ends the program with
# status 0.
# Arguments: the zok binary, the build directory, the source directory.
set -u
zok=$1
source_dir=$3
source "$source_dir/scripts/virtual_display.sh"
start_test_display xdotool python3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

source "$source_dir/tests/support/own_drive.sh"
own_drive "$work" "$2"

# Waits up to $2 seconds for the process $1 to end; sets exit_status to its
# status, or to "still running".
wait_for_exit() {
  local pid=$1 deadline=$((SECONDS + $2))
  while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt "$deadline" ]; do sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    exit_status="still running"
  else
    wait "$pid"
    exit_status=$?
  fi
}

shot_count() { find "$1" -name 'shot-*.png' | wc -l; }

# F12 and waits up to 5 s for the new screenshot; prints its path.
take_screenshot() {
  local shots=$1 before
  before=$(shot_count "$shots")
  xdotool key F12
  for _ in $(seq 50); do
    if [ "$(shot_count "$shots")" -gt "$before" ]; then
      sleep 0.1  # let the writer finish the file
      find "$shots" -name 'shot-*.png' | sort | tail -n1
      return 0
    fi
    sleep 0.1
  done
  return 1
}

check_scale() {
  local scale=$1 x=$2 y=$3 shots="$work/shots-$1"
  mkdir -p "$shots"
  "$zok" --shot-dir "$shots" --scale "$scale" --drive-c "$work/drive" >"$work/zok-$scale.log" 2>&1 &
  zok_pid=$!
  local window
  window=$(timeout 15 xdotool search --sync --name '^ZOK$' | head -n1)
  if [ -z "$window" ]; then
    fail "scale $scale: no window named ZOK appeared: $(cat "$work/zok-$scale.log")"
    return
  fi
  # The middle of the picture pixel (x, y) in window coordinates.
  local wx=$((x * scale + scale / 2)) wy=$((y * scale + scale / 2))
  # The start-up (loading the pictures, the title and instruction screens,
  # the questions, dealing) runs at the game's own pace with the pointer
  # hidden. Someone keeps pressing "p": it answers every question (melodies
  # on, a name of p's, level Profi); try until the pointer shows, then check
  # where.
  (while true; do xdotool key p; sleep 0.15; done) >/dev/null 2>&1 &
  typer_pid=$!
  local shot="" verdict="" deadline=$((SECONDS + 120))
  while [ $SECONDS -lt $deadline ]; do
    # Two moves, so that the pointer really moves even if it is there already.
    xdotool mousemove --window "$window" $((wx + scale)) "$wy"
    sleep 0.05
    xdotool mousemove --window "$window" "$wx" "$wy"
    sleep 0.2
    if ! shot=$(take_screenshot "$shots"); then
      kill "$typer_pid" 2>/dev/null
      fail "scale $scale: F12 wrote no screenshot: $(cat "$work/zok-$scale.log")"
      return
    fi
    if verdict=$(python3 "$source_dir/tests/program/png_pointer.py" "$shot" "$x" "$y"); then
      verdict=""
      break
    fi
    sleep 0.5
  done
  kill "$typer_pid" 2>/dev/null
  wait "$typer_pid" 2>/dev/null
  typer_pid=""
  [ -z "$verdict" ] || fail "scale $scale: within 120 s no screenshot showed the pointer tip at $x,$y: $verdict"
  # Escape leaves the match: the position is shown, the computer's cards turn
  # over, "Drücke eine Taste !" blinks until a key (keys typed before the
  # prompt are dropped), then the high-score table waits for Escape; so
  # Escape is pressed every second until the program has ended.
  xdotool key Escape
  local deadline=$((SECONDS + 20))
  while kill -0 "$zok_pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
    sleep 1
    xdotool key Escape
  done
  wait_for_exit "$zok_pid" 5
  [ "$exit_status" = "0" ] || fail "scale $scale: after Escape and the table the program's status is $exit_status"
  [ "$exit_status" = "still running" ] || zok_pid=""
}

check_scale 1 123 234
check_scale 2 417 95

if [ $failures -eq 0 ]; then echo "window: all checks passed"; fi
exit $failures
