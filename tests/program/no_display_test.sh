#!/usr/bin/env bash
# Without a display the window refuses SDL's stand-in video drivers (which
# would run the game in a window nobody sees, for ever) with a message that
# names --headless and a non-zero status; asked for by name, they are used.
# Arguments: the zok binary, the build directory, the source directory.
set -u
zok=$1
source "$3/tests/support/shell_test.sh"
export XDG_DATA_HOME="$work/data"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER)

"${no_display[@]}" timeout 30 "$zok" >"$work/out.log" 2>"$work/err.log"
status=$?
if [ $status -eq 124 ]; then
  fail "without a display the program was still running after 30 s"
elif [ $status -eq 0 ]; then
  fail "without a display the program ended with status 0"
fi
grep -q "no display" "$work/err.log" || fail "no word of the missing display: $(cat "$work/err.log")"
# Only the program's own words, also where the desktop's libraries would
# have something to say (no runtime folder for Wayland).
"${no_display[@]}" -u XDG_RUNTIME_DIR timeout 30 "$zok" >/dev/null 2>"$work/bare.log"
if grep -v '^zok: ' "$work/bare.log" | grep -q .; then
  fail "more than the program's own message without a display: $(cat "$work/bare.log")"
fi
grep -q -- "--headless" "$work/err.log" || fail "--headless is not suggested: $(cat "$work/err.log")"

# Asked for, a stand-in runs the game (until the timeout ends it).
for driver in offscreen dummy; do
  "${no_display[@]}" SDL_VIDEODRIVER=$driver timeout 5 "$zok" >"$work/$driver.log" 2>&1
  status=$?
  [ $status -eq 124 ] || fail "SDL_VIDEODRIVER=$driver: status $status: $(cat "$work/$driver.log")"
  if grep -q "no display" "$work/$driver.log"; then fail "SDL_VIDEODRIVER=$driver was refused"; fi
done

finish "no display"
