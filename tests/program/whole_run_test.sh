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
shot_names=$(python3 -c "import sys; sys.path.insert(0, '$program_dir')
import whole_run_script as w; print(' '.join(w.SHOTS))")

# run_whole LANGUAGE GOLDEN_PREFIX [OPTIONS...]: the whole run on a drive of
# its own in $work/LANGUAGE, its screens against the golden pictures
# tests/golden/GOLDEN_PREFIXNAME.png, every text on them against the catalog.
run_whole() {
  local language=$1 prefix=$2 dir="$work/$1"
  shift 2
  mkdir -p "$dir/shots" "$dir/drive/zok"
  cp "$work"/drive/zok/*.dat "$dir/drive/zok/"
  "$zok" --headless --script "$work/run.txt" --shot-dir "$dir/shots" --drive-c "$dir/drive" \
    --clock 12:00:00 --date 01-01-2000 --trace "$dir/trace.txt" --sound-log "$dir/sound.txt" \
    --text-log "$dir/texts.txt" "$@" >"$dir/run.out" 2>&1
  local status=$?
  [ $status -eq 0 ] || fail "$language: the run ended with status $status: $(cat "$dir/run.out")"
  [ ! -s "$dir/run.out" ] || fail "$language: the run reported: $(cat "$dir/run.out")"
  local name shot golden verdict
  for name in $shot_names; do
    shot="$dir/shots/$name.png" golden="$source_dir/tests/golden/$prefix$name.png"
    if [ ! -s "$shot" ]; then
      fail "$language: no screenshot $name: the run did not get there"
    elif [ "${ZOK_UPDATE_GOLDEN:-0}" = 1 ]; then
      cp "$shot" "$golden"
    elif [ ! -s "$golden" ]; then
      fail "no golden picture $golden"
    elif ! verdict=$(python3 "$program_dir/pictures.py" same "$shot" "$golden"); then
      mkdir -p "$build_dir/golden-actual"
      cp "$shot" "$build_dir/golden-actual/$prefix$name.png"
      fail "$prefix$name: $verdict (see $build_dir/golden-actual/$prefix$name.png)"
    fi
  done
  [ ! -e "$dir/shots/after_the_end.png" ] || fail "$language: the program went on after N and its farewell"
  # Every text cell of every screen and every big-letter line is a text of
  # the catalog in the run's language (or a name the run shows).
  local shots=() verdict_texts
  for name in $shot_names; do shots+=("$dir/shots/$name.png"); done
  verdict_texts=$(python3 "$program_dir/screen_texts.py" check "$language" "$source_dir/po/en.po" \
    /usr/share/consolefonts/default8x16.psf.gz "$dir/texts.txt" --name MARIA \
    --name "R I X - M O L" --name FENO --name ZOK "${shots[@]}") ||
    fail "$language: texts the catalog does not have: $verdict_texts"
}

# German, the default: no --lang, nothing saved.
run_whole de ""
[ ! -e "$work/de/drive/zok/language.cfg" ] || fail "a run without --lang saved a language"
# English: the same game, the same pace, the same records; the choice is kept.
run_whole en en_ --lang en
cmp -s "$work/en/trace.txt" "$work/de/trace.txt" || fail "the English run is not the same game as the German"
# The same tones; only the greeting's sweeps come at the English greeting's
# letters, which stand elsewhere between its blanks.
cmp -s <(cut -d' ' -f2- "$work/en/sound.txt" | sort) <(cut -d' ' -f2- "$work/de/sound.txt" | sort) &&
  cmp -s <(awk '$1 >= 24' "$work/en/sound.txt") <(awk '$1 >= 24' "$work/de/sound.txt") ||
  fail "the English run does not sound as the German"
cmp -s "$work/en/drive/zok/scorev2.dat" "$work/de/drive/zok/scorev2.dat" ||
  fail "the English run's records differ from the German run's"
[ "$(cat "$work/en/drive/zok/language.cfg" 2>/dev/null)" = en ] || fail "--lang en was not kept"

# The built-in player in English, three matches: every text it is shown
# (the computer's remarks, the shuffle, the early ZOK among them) is English.
mkdir -p "$work/autoplay/drive/zok"
cp "$work"/drive/zok/*.dat "$work/autoplay/drive/zok/"
"$zok" --headless --autoplay 3 --lang en --drive-c "$work/autoplay/drive" --clock 08:15:00 \
  --text-log "$work/autoplay/texts.txt" >"$work/autoplay/run.out" 2>&1 ||
  fail "the English built-in player's run failed: $(cat "$work/autoplay/run.out")"
[ "$(wc -c <"$work/autoplay/drive/zok/scorev2.dat")" = 153 ] ||
  fail "the English built-in player did not play its three matches to their records"
verdict_texts=$(python3 "$program_dir/screen_texts.py" check en "$source_dir/po/en.po" \
  /usr/share/consolefonts/default8x16.psf.gz "$work/autoplay/texts.txt" --name ZOK \
  --name "R I X - M O L" --name FENO --name "OTTO AUTOMAT") ||
  fail "the English built-in player was shown: $verdict_texts"

# What the run went through: the first round of each program start is dealt
# human-first, each match ends with the computer's win at 300 points or more.
[ "$(grep -c ' round-start 1 H ' "$work/de/trace.txt")" = 2 ] ||
  fail "not two program starts, each with a first round dealt human-first"
[ "$(grep -c ' match-end computer ' "$work/de/trace.txt")" = 2 ] || fail "not two matches the computer won"
[ "$(grep -c ' match-end ' "$work/de/trace.txt")" = 2 ] || fail "a match that was not decided"

# One record per match, appended: name, level, points, rounds, date, start
# and end time.
records="MARIA            Profi 0   407 5  0 01-0112:0012:20"
records+="MARIA            Begin 0   312 3  0 01-0112:2112:28"
[ "$(cat "$work/de/drive/zok/scorev2.dat" 2>/dev/null)" = "$records" ] ||
  fail "the high-score file holds '$(cat "$work/de/drive/zok/scorev2.dat" 2>/dev/null)'"

# Melodies on in the first program start, off in the second from its answer
# on (1274 s): then only the beeps that sound regardless (800 Hz).
awk '$1 < 1240 { before++ } $1 > 1274.1 && $2 != 800 { after++ }
     END { exit !(before > 0 && after == 0) }' "$work/de/sound.txt" ||
  fail "the tones do not follow the melody answers of the two program starts"

# The README's pictures are the run's screens.
while read -r name picture; do
  if ! verdict=$(python3 "$program_dir/pictures.py" same "$work/de/shots/$name.png" \
    "$source_dir/docs/$picture.png"); then
    fail "docs/$picture.png is not the run's $name ($verdict): run bash scripts/docs_pictures.sh"
  fi
done < <(python3 "$program_dir/whole_run_script.py" --docs-pictures)
cmp -s "$build_dir/art/contact_sheet.png" "$source_dir/docs/contact_sheet.png" ||
  fail "docs/contact_sheet.png is not the art generator's: run bash scripts/docs_pictures.sh"

finish "whole run"
