#!/usr/bin/env bash
# The real window closed in the middle of an animation, under a virtual X
# display: while the loading bar fills, while the cards are dealt and while a
# card flies to the pile (the built-in player plays at a person's pace; its
# trace, a line as each event happens, tells when). Each time the program
# ends at once with status 0, says nothing wrong, and leaves no record (no
# match was finished).
# Arguments: the zok binary, the build directory, the source directory.
set -u
zok=$1
source_dir=$3
source "$source_dir/tests/support/window_test_setup.sh"
start_window_test "$source_dir" "$2"

# close_when NAME WAIT [LAST]: starts the program with the built-in player,
# waits until WAIT succeeds (a command, retried every 20 ms for up to 3
# minutes), asks the window to close and checks how the program ended; the
# trace's last event must then be LAST, an extended regular expression (the
# window closed before the next).
close_when() {
  local name=$1 wait=$2 last=${3:-} window trace="$work/$1.trace" err="$work/$1.err"
  rm -f "$work/drive/zok/scorev2.dat"
  "$zok" --autoplay --trace "$trace" --drive-c "$work/drive" >/dev/null 2>"$err" &
  zok_pid=$!
  window=$(timeout 15 xdotool search --sync --name '^ZOK$' | head -n1)
  if [ -z "$window" ]; then
    fail "$name: no window named ZOK appeared: $(head -c 300 "$err")"
    return
  fi
  local deadline=$((SECONDS + 180))
  until $wait "$trace" || [ $SECONDS -ge $deadline ]; do sleep 0.02; done
  [ $SECONDS -ge $deadline ] && fail "$name: the moment to close never came"
  python3 "$source_dir/tests/support/close_window.py" "$window"
  local closed=$SECONDS
  while kill -0 "$zok_pid" 2>/dev/null && [ $((SECONDS - closed)) -lt 10 ]; do sleep 0.05; done
  if kill -0 "$zok_pid" 2>/dev/null; then
    fail "$name: the program still runs 10 s after its window was closed"
    return
  fi
  wait "$zok_pid"
  local status=$?
  zok_pid=""
  [ $status -eq 0 ] || fail "$name: status $status after closing: $(head -c 300 "$err")"
  # The machine has no sound device: SDL's and the game's word about it is all.
  if grep -v -e '^ALSA lib' -e 'no sound device' "$err" | grep -q .; then
    fail "$name: standard error says $(grep -v -e '^ALSA lib' -e 'no sound device' "$err" | head -3)"
  fi
  [ -e "$work/drive/zok/scorev2.dat" ] && fail "$name: a record was written"
  if [ -n "$last" ] && ! tail -n1 "$trace" | grep -qE " ($last) "; then
    fail "$name: closed only after $(tail -n1 "$trace" | cut -c1-60)"
  fi
}

after_seconds() { [ $SECONDS -ge "$until" ]; }
dealt() { grep -q round-start "$1" 2>/dev/null; }
laid() { grep -q ' play ' "$1" 2>/dev/null; }

until=$((SECONDS + 2))
close_when "loading bar" after_seconds
close_when "deal" dealt round-start
# A wild card's colour belongs to the same move: on a busy machine the close
# may reach the program only once the colour dialog has been answered.
close_when "pile flight" laid "play|color human"

if [ $failures -eq 0 ]; then echo "window close: all checks passed"; fi
exit $failures
