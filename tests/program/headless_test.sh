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

# What the command line cannot give: each refused with its message and
# status 2 before anything runs (the first three without --headless, where a
# window would open).
cases=(
  "--bogus|unknown option '--bogus'"
  "--script s.txt|--script works only with --headless"
  "--sound-log s.log|--sound-log works only with --headless"
  "--sound-wav s.wav|--sound-wav works only with --headless"
  "--headless --autoplay 4294967297|--autoplay needs a number of matches 1-1000000, not '4294967297'"
  "--headless --autoplay 0|--autoplay needs a number of matches 1-1000000, not '0'"
  "--headless --scale 4294967297|--scale needs a whole number 1-16, not '4294967297'"
  "--headless --clock 4294967308:00:00|--clock needs a time of day HH:MM:SS, not '4294967308:00:00'"
  "--headless --date 02-31-2000|--date needs a date MM-DD-YYYY from 1980 on, not '02-31-2000'"
  "--headless --shot-dir ''|--shot-dir needs a directory, not an empty value"
  "--headless --drive-c ''|--drive-c needs a directory, not an empty value"
  "--headless --script ''|--script needs a file, not an empty value"
  "--headless --trace ''|--trace needs a file, not an empty value"
  "--headless --sound-log ''|--sound-log needs a file, not an empty value"
  "--headless --sound-wav ''|--sound-wav needs a file, not an empty value"
  "--headless --autoplay ''|--autoplay needs a number of matches 1-1000000, not an empty value"
  "--headless --trace|--trace needs a file"
  "--headless --lang xx|--lang needs en, de or auto, not 'xx'"
  "--headless --text-log ''|--text-log needs a file, not an empty value"
  "--headless|--headless needs --script FILE or --autoplay [N]"
  "--headless --trace t.txt|--headless needs --script FILE or --autoplay [N]"
)
for c in "${cases[@]}"; do
  IFS='|' read -r line says <<<"$c"
  eval "arguments=($line)"
  "$zok" --drive-c "$work/drive" "${arguments[@]}" >/dev/null 2>"$work/option.err"
  status=$?
  [ $status -eq 2 ] || fail "zok $line: status $status, expected 2"
  head -1 "$work/option.err" | grep -qxF -- "zok: $says" ||
    fail "zok $line: says $(head -1 "$work/option.err"), expected 'zok: $says'"
done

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
"$zok" --headless --autoplay --trace "$work/no/such/folder/trace.txt" >/dev/null 2>&1
[ $? -eq 2 ] || fail "a trace that cannot be written is not refused"
# A trace whose lines do not reach the file is a failed run.
"$zok" --headless --autoplay --trace /dev/full --drive-c "$work/drive" >/dev/null 2>"$work/full.err"
status=$?
[ $status -eq 1 ] || fail "a trace on a full disk: status $status, expected 1"
grep -qF "zok: cannot write the trace /dev/full (No space left on device)" "$work/full.err" ||
  fail "a trace on a full disk is not reported: $(head -c 300 "$work/full.err")"
# So is a speech log whose lines do not reach the file.
"$zok" --headless --autoplay --speech-log /dev/full --drive-c "$work/drive" >/dev/null 2>"$work/full.err"
status=$?
[ $status -eq 1 ] || fail "a speech log on a full disk: status $status, expected 1"
grep -qF "zok: cannot write the speech log /dev/full (No space left on device)" "$work/full.err" ||
  fail "a speech log on a full disk is not reported: $(head -c 300 "$work/full.err")"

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
