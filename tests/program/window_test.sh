#!/usr/bin/env bash
# The real window under a virtual X display: the pointer follows the system
# mouse to the right picture pixel at scales 1 and 2, F12 writes a screenshot
# with the pointer, and Escape ends the program with status 0.
# Arguments: the zok binary, the build directory, the source directory.
set -u
zok=$1
source_dir=$3
for tool in Xvfb xdotool python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"
    exit 0
  fi
done

work=$(mktemp -d)
xvfb_pid=""
zok_pid=""
cleanup() {
  [ -n "$zok_pid" ] && kill "$zok_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Xvfb picks a free display itself and writes its number when it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "FAIL: Xvfb did not start: $(cat "$work/xvfb.log")"
  exit 1
fi
export DISPLAY=":$(head -n1 "$work/display")"
# Whatever the program files away stays in the test's folder.
export XDG_DATA_HOME="$work/data"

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

# Waits up to 5 s for a file to appear.
wait_for_file() {
  for _ in $(seq 50); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

check_scale() {
  local scale=$1 x=$2 y=$3 shots="$work/shots-$1"
  mkdir -p "$shots"
  "$zok" --shot-dir "$shots" --scale "$scale" >"$work/zok-$scale.log" 2>&1 &
  zok_pid=$!
  local window
  window=$(timeout 15 xdotool search --sync --name '^ZOK$' | head -n1)
  if [ -z "$window" ]; then
    fail "scale $scale: no window named ZOK appeared: $(cat "$work/zok-$scale.log")"
    return
  fi
  # Let the program reach its first interactive screen before moving.
  sleep 1
  # The middle of the picture pixel (x, y) in window coordinates.
  xdotool mousemove --window "$window" $((x * scale + scale / 2)) $((y * scale + scale / 2))
  sleep 0.3
  xdotool key F12
  if wait_for_file "$shots/shot-001.png"; then
    python3 "$source_dir/tests/program/png_pointer.py" "$shots/shot-001.png" "$x" "$y" ||
      fail "scale $scale: the screenshot does not show the pointer tip at $x,$y"
  else
    fail "scale $scale: F12 wrote no screenshot: $(cat "$work/zok-$scale.log")"
  fi
  xdotool key Escape
  wait_for_exit "$zok_pid" 5
  [ "$exit_status" = "0" ] || fail "scale $scale: 5 s after Escape the program's status is $exit_status"
  [ "$exit_status" = "still running" ] || zok_pid=""
}

check_scale 1 123 234
check_scale 2 417 95

if [ $failures -eq 0 ]; then echo "window: all checks passed"; fi
exit $failures
