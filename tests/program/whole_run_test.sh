#!/usr/bin/env bash
# A whole run of the program through the headless runner, from the loading
# screen to "N" (tests/program/whole_run_script.py writes its input): two
# matches the player loses, "J" after the first restarts the program with the
# loading screen, "N" after the second ends it with status 0. The screens of
# the main moments are compared with the golden pictures in tests/golden/
# (ZOK_UPDATE_GOLDEN=1 rewrites them instead; look at them before committing),
# and the README's pictures in docs/ with the same screens
# (scripts/docs_pictures.sh writes them).
# Arguments: the zok binary, the build directory, the source directory.
set -u
zok=$1
build_dir=$2
source_dir=$3
source "$source_dir/tests/support/shell_test.sh"
source "$source_dir/tests/support/own_drive.sh"
own_drive "$work" "$build_dir"
program_dir="$source_dir/tests/program"

python3 "$program_dir/whole_run_script.py" >"$work/run.txt" || fail "the script was not written"
mkdir -p "$work/shots"
"$zok" --headless --script "$work/run.txt" --shot-dir "$work/shots" --drive-c "$work/drive" \
  --clock 12:00:00 --date 01-01-2000 --trace "$work/trace.txt" --sound-log "$work/sound.txt" \
  >"$work/run.out" 2>&1
status=$?
[ $status -eq 0 ] || fail "the run ended with status $status: $(cat "$work/run.out")"
[ ! -s "$work/run.out" ] || fail "the run reported: $(cat "$work/run.out")"

# The pictures, moment by moment.
for name in $(python3 -c "import sys; sys.path.insert(0, '$program_dir')
import whole_run_script as w; print(' '.join(w.SHOTS))"); do
  shot="$work/shots/$name.png" golden="$source_dir/tests/golden/$name.png"
  if [ ! -s "$shot" ]; then
    fail "no screenshot $name: the run did not get there"
  elif [ "${ZOK_UPDATE_GOLDEN:-0}" = 1 ]; then
    cp "$shot" "$golden"
  elif [ ! -s "$golden" ]; then
    fail "no golden picture $golden"
  elif ! verdict=$(python3 "$program_dir/pictures.py" same "$shot" "$golden"); then
    mkdir -p "$build_dir/golden-actual"
    cp "$shot" "$build_dir/golden-actual/"
    fail "$name: $verdict (see $build_dir/golden-actual/$name.png)"
  fi
done
[ ! -e "$work/shots/after_the_end.png" ] || fail "the program went on after N and its farewell"

# What the run went through: the first round of each program start is dealt
# human-first, each match ends with the computer's win at 300 points or more.
[ "$(grep -c ' round-start 1 H ' "$work/trace.txt")" = 2 ] ||
  fail "not two program starts, each with a first round dealt human-first"
[ "$(grep -c ' match-end computer ' "$work/trace.txt")" = 2 ] || fail "not two matches the computer won"
[ "$(grep -c ' match-end ' "$work/trace.txt")" = 2 ] || fail "a match that was not decided"

# One record per match, appended: name, level, points, rounds, date, start
# and end time.
records="MARIA            Profi 0   407 5  0 01-0112:0012:20"
records+="MARIA            Begin 0   333 4  0 01-0112:2112:32"
[ "$(cat "$work/drive/zok/scorev2.dat" 2>/dev/null)" = "$records" ] ||
  fail "the high-score file holds '$(cat "$work/drive/zok/scorev2.dat" 2>/dev/null)'"

# Melodies on in the first program start, off in the second from its answer
# on (1274 s): then only the beeps that sound regardless (800 Hz).
awk '$1 < 1240 { before++ } $1 > 1274.1 && $2 != 800 { after++ }
     END { exit !(before > 0 && after == 0) }' "$work/sound.txt" ||
  fail "the tones do not follow the melody answers of the two program starts"

# The README's pictures are the run's screens.
while read -r name picture; do
  if ! verdict=$(python3 "$program_dir/pictures.py" same "$work/shots/$name.png" \
    "$source_dir/docs/$picture.png"); then
    fail "docs/$picture.png is not the run's $name ($verdict): run bash scripts/docs_pictures.sh"
  fi
done < <(python3 "$program_dir/whole_run_script.py" --docs-pictures)
cmp -s "$build_dir/art/contact_sheet.png" "$source_dir/docs/contact_sheet.png" ||
  fail "docs/contact_sheet.png is not the art generator's: run bash scripts/docs_pictures.sh"

finish "whole run"
