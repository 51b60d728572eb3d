#!/usr/bin/env bash
# The spoken account: the speech log of a scripted run by keys and of the
# whole run's first three rounds, line for line against the expected ones on
# the fixed virtual clock; a run's trace is the same with and without speech;
# and the voice through speech-dispatcher: played on silently with one
# message where the service cannot be reached, and heard by a service of the
# test's own (its dummy output module) where speech-dispatcher is installed.
# Arguments: the zok binary, the build directory, the source directory.
set -u
zok=$1
build_dir=$2
here="$3/tests/program"
source "$3/tests/support/shell_test.sh"
source "$3/tests/support/own_drive.sh"
own_drive "$work" "$build_dir"

run() {  # run NAME SCRIPT [OPTIONS...]: a headless run on a fresh drive
  local name=$1 script=$2
  shift 2
  rm -f "$work/drive/zok/scorev2.dat"
  "$zok" --headless --script "$script" --drive-c "$work/drive" --shot-dir "$work" \
    --trace "$work/$name.trace" "$@" >"$work/$name.out" 2>&1
}

compare_lines() {  # compare_lines WHAT ACTUAL EXPECTED
  if ! diff -u "$3" "$2" >"$work/diff.txt"; then
    fail "$1 differs from $(basename "$3"):"
    head -n 20 "$work/diff.txt"
  fi
}

keys="$here/speech/keys_script.txt"
run keys "$keys" --speech-log "$work/keys.speech" || fail "the run by keys failed: $(cat "$work/keys.out")"
compare_lines "the speech log of the run by keys" "$work/keys.speech" "$here/speech/keys.expected"
grep -q "^[0-9.]* play human " "$work/keys.trace" || fail "no card was laid by keys"
grep -q "^[0-9.]* draw human move " "$work/keys.trace" || fail "no card was drawn by keys"
run keys_silent "$keys" || fail "the run by keys without speech failed"
cmp -s "$work/keys.trace" "$work/keys_silent.trace" || fail "the speech log changed the run"
[ ! -s "$work/keys_silent.out" ] || fail "a run without speech wrote: $(cat "$work/keys_silent.out")"

python3 "$here/whole_run_script.py" >"$work/whole_run.txt"
run whole "$work/whole_run.txt" --speech-log "$work/whole.speech" || fail "the whole run failed"
awk '$1 < 600' "$work/whole.speech" >"$work/three_rounds.speech"
compare_lines "the whole run's first three rounds" "$work/three_rounds.speech" \
  "$here/speech/three_rounds.expected"

"$zok" --headless --speech-log "$work/no/such/folder/log.txt" >/dev/null 2>&1
[ $? -eq 2 ] || fail "a speech log that cannot be written is not refused"

# The runs with a voice load speech-dispatcher's library, whose failure path
# keeps an error text of its own to the end (and it is unloaded before the
# leak checker could name it); the game's own code is leak-checked above.
voice_runs_unchecked="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# No service at the address: one message, and the game plays on unchanged.
ASAN_OPTIONS=$voice_runs_unchecked SPEECHD_ADDRESS="unix_socket:$work/none.sock" run unreachable "$keys" --speak ||
  fail "a run whose voice cannot be reached failed: $(cat "$work/unreachable.out")"
[ "$(grep -c "^zok: no speech" "$work/unreachable.out")" -eq 1 ] ||
  fail "not one message about the missing voice: $(cat "$work/unreachable.out")"
cmp -s "$work/keys.trace" "$work/unreachable.trace" || fail "the missing voice changed the run"

# A service of the test's own: the dummy output module, audio to ALSA's null
# device (the machine has no sound card).
if command -v speech-dispatcher >/dev/null 2>&1 &&
  [ -x /usr/lib/speech-dispatcher-modules/sd_dummy ]; then
  mkdir -p "$work/speechd/log"
  cp -r /etc/speech-dispatcher "$work/speechd/conf"
  printf '%s\n' 'AddModule "dummy" "sd_dummy" ""' 'DefaultModule dummy' \
    'AudioOutputMethod "alsa"' 'AudioALSADevice "null"' >>"$work/speechd/conf/speechd.conf"
  socket="$work/speechd/speechd.sock"
  speech-dispatcher -s -t 20 -c unix_socket -S "$socket" -C "$work/speechd/conf" \
    -L "$work/speechd/log" -l 4 >/dev/null 2>&1 &
  server=$!
  for _ in $(seq 50); do [ -S "$socket" ] && break; sleep 0.1; done
  ASAN_OPTIONS=$voice_runs_unchecked SPEECHD_ADDRESS="unix_socket:$socket" run spoken "$keys" --speak ||
    fail "the run with speech-dispatcher failed: $(cat "$work/spoken.out")"
  [ ! -s "$work/spoken.out" ] || fail "the run with speech-dispatcher wrote: $(cat "$work/spoken.out")"
  cmp -s "$work/keys.trace" "$work/spoken.trace" || fail "speaking changed the run"
  log="$work/speechd/log/speech-dispatcher.log"
  grep -q ':zok:main' "$log" || fail "speech-dispatcher never heard from the game"
  grep -q 'Module speak' "$log" || fail "speech-dispatcher never spoke for the game"
  # The service may take its time over a polite end; it gets five seconds.
  kill "$server" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$server" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$server" 2>/dev/null
  wait "$server" 2>/dev/null
else
  echo "speech-dispatcher or its dummy module is not installed: the voice is not tried"
fi

finish "speech"
