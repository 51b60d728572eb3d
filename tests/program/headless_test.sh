#!/usr/bin/env bash
# The headless runner: scripts, screenshots, errors, repeatability.
# Arguments: the zok binary, the build directory, the source directory.
set -u
zok=$1
build_dir=$2
source "$3/tests/support/shell_test.sh"

source "$3/tests/support/own_drive.sh"
own_drive "$work" "$build_dir"

"$zok" --help >"$work/help.txt" 2>&1 || fail "--help exits non-zero"
grep -q -- "--headless" "$work/help.txt" || fail "--help does not list --headless"

"$zok" --bogus >/dev/null 2>&1
[ $? -eq 2 ] || fail "an unknown option does not exit with 2"

printf 'wait 1\nfrobnicate 3\n' >"$work/bad.txt"
"$zok" --headless --script "$work/bad.txt" --shot-dir "$work" --drive-c "$work/drive" 2>"$work/bad.err"
[ $? -eq 2 ] || fail "a bad script line does not exit with 2"
grep -q "line 2" "$work/bad.err" || fail "the bad script line is not named: $(cat "$work/bad.err")"

mkdir -p "$work/a" "$work/b"
printf 'wait 12\nshot one\nmove 100 100\nwait 1\nshot two\n' >"$work/good.txt"
for run in a b; do
  "$zok" --headless --script "$work/good.txt" --shot-dir "$work/$run" --clock 09:30:00 \
    --drive-c "$work/drive" >"$work/$run.out" 2>&1
  status=$?
  [ $status -eq 0 ] || fail "run $run ended with status $status: $(cat "$work/$run.out")"
  [ -s "$work/$run/one.png" ] && [ -s "$work/$run/two.png" ] || fail "run $run wrote no screenshots"
done
cmp -s "$work/a/one.png" "$work/b/one.png" && cmp -s "$work/a/two.png" "$work/b/two.png" ||
  fail "the same script and clock gave different pictures"

# The built-in player: a whole match, its trace, and the options around it
# (what the program files away stays on the test's drive).
"$zok" --headless --autoplay --clock 10:00:00 --drive-c "$work/drive" --trace "$work/trace.txt" \
  >"$work/autoplay.out" 2>&1
status=$?
[ $status -eq 0 ] || fail "--autoplay ended with status $status: $(cat "$work/autoplay.out")"
grep -q " round-start 1 H " "$work/trace.txt" || fail "the trace has no first round"
tail -n1 "$work/trace.txt" | grep -q " match-end " || fail "the trace does not end with the match end"
awk '{ n = NF; if ($(n) + $(n - 1) + $(n - 2) + $(n - 3) != 108) bad++ } END { exit bad > 0 }' \
  "$work/trace.txt" || fail "a trace line whose counts do not add up to 108"
"$zok" --headless --autoplay --clock 10:00:00 --drive-c "$work/drive" --trace "$work/again.txt" \
  >/dev/null 2>&1
cmp -s "$work/trace.txt" "$work/again.txt" || fail "the same clock gave another match"
"$zok" --headless --autoplay --script "$work/good.txt" >/dev/null 2>&1
[ $? -eq 2 ] || fail "--autoplay with --script is not refused"
"$zok" --headless --autoplay 0 >/dev/null 2>&1
[ $? -eq 2 ] || fail "--autoplay 0 is not refused"
"$zok" --headless --autoplay --trace "$work/no/such/folder/trace.txt" >/dev/null 2>&1
[ $? -eq 2 ] || fail "a trace that cannot be written is not refused"

# The autoplayed start-up left its answers on the drive; a quick start takes
# them: the name entry at once (Enter keeps the name), then the level.
grep -q "^name " "$work/drive/zok/ANTWORT.TXT" 2>/dev/null ||
  fail "the start-up's answers are not remembered: $(ls "$work/drive/zok")"
printf 'wait 5\nkey enter\nwait 1\nkey p\nwait 20\n' >"$work/quick.txt"
"$zok" --headless --quick --script "$work/quick.txt" --drive-c "$work/drive" \
  --trace "$work/quick-trace.txt" >"$work/quick.out" 2>&1 ||
  fail "--quick ended with status $?: $(cat "$work/quick.out")"
# The shuffle and the deal take some 17 s after the level; the full start-up
# comes to the first round after 40 s.
awk '/ round-start 1 / { found = 1; exit !($1 < 30) } END { if (!found) exit 1 }' \
  "$work/quick-trace.txt" || fail "--quick did not deal the first round at once: $(head -n2 "$work/quick-trace.txt")"
"$zok" --help | grep -q -- "--quick" || fail "--help does not list --quick"

finish "headless runner"
