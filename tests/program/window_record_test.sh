#!/usr/bin/env bash
# Recordings and the window, under a virtual X display: a short headless
# session shown as a demo at its own pace ends where it ended, a key ends a
# long one; a window session recorded and replayed headless gives the same
# trace and the same last picture (tests/program/window_record.py says how
# the session is played).
# Arguments: the zok binary, the build directory, the source directory.
set -u
zok=$1
source_dir=$3
source "$source_dir/tests/support/window_test_setup.sh"
start_window_test "$source_dir" "$2" xwd
printf 'wait 6\nkey j\nwait 2\n' >"$work/short.txt"
"$zok" --headless --script "$work/short.txt" --drive-c "$work/drive" --record "$work/short.rec" ||
  { echo "FAIL: the short session was not recorded"; exit 1; }
start=$(date +%s)
timeout 60 "$zok" --replay "$work/short.rec" --drive-c "$work/drive" >"$work/demo.log" 2>&1 ||
  { echo "FAIL: the demo of the short session failed: $(cat "$work/demo.log")"; exit 1; }
[ $(($(date +%s) - start)) -ge 7 ] || { echo "FAIL: the demo did not take the session's 8 s"; exit 1; }
"$zok" --headless --autoplay --drive-c "$work/drive" --record "$work/match.rec" >/dev/null 2>&1
"$zok" --replay "$work/match.rec" --drive-c "$work/drive" >"$work/demo.log" 2>&1 &
demo=$!
timeout 15 xdotool search --sync --name '^ZOK$' >/dev/null && sleep 3 && xdotool key space
for _ in $(seq 100); do kill -0 $demo 2>/dev/null || break; sleep 0.1; done
if kill -0 $demo 2>/dev/null; then
  kill $demo
  echo "FAIL: a key did not end the demo"
  exit 1
fi
wait $demo || { echo "FAIL: the demo ended by a key with status $?"; exit 1; }
python3 "$source_dir/tests/program/window_record.py" "$zok" "$work/drive" "$work" \
  "$2/window-record"
status=$?
[ $status -eq 0 ] || { echo "the window's output:"; cat "$work/window.log"; exit 1; }
echo "window recording: all checks passed"
