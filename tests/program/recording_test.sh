#!/usr/bin/env bash
# Recorded sessions through the zok binary: a scripted whole run and three
# matches of the built-in player recorded and replayed headless to the same
# trace, tones, high-score records and last picture, on a drive C: of the
# replay's own (the replaying machine's high-score file left alone); a data
# file that is not the session's refused by its name; damaged recordings
# refused with their line; the session's language, quick start and speech
# taken from the recording alone; a replay that runs out of its recording; a
# session that ends with a platform report keeps the report.
# Arguments: the zok binary, the build directory, the source directory.
set -u
zok=$1
build_dir=$2
source "$3/tests/support/shell_test.sh"
source "$3/tests/support/own_drive.sh"
own_drive "$work" "$build_dir"

# fresh_drive NAME: a drive C: of its own with the graphics data.
fresh_drive() {
  mkdir -p "$work/$1/zok"
  cp "$work"/drive/zok/*.dat "$work/$1/zok/"
}

# high_scores DRIVE: the high-score file of that drive C: folder.
high_scores() {
  find "$work/$1" -maxdepth 2 -iname scorev2.dat
}

# same_replay WHAT RECORDED REPLAYED: the two runs' trace, tones and records
# (the replay's in the drive it was given) agree.
same_replay() {
  local what=$1 a=$2 b=$3
  cmp -s "$work/$a.trace" "$work/$b.trace" || fail "$what: the replay's trace differs"
  cmp -s "$work/$a.tones" "$work/$b.tones" || fail "$what: the replay's tones differ"
  cmp -s "$(high_scores "$a")" "$(high_scores "$b-drive")" ||
    fail "$what: the replay's high-score records differ"
}

python3 "$3/tests/program/whole_run_script.py" >"$work/run.txt"
fresh_drive run
fresh_drive run-replay
mkdir -p "$work/run-shots" "$work/replay-shots"
"$zok" --headless --script "$work/run.txt" --drive-c "$work/run" --trace "$work/run.trace" \
  --sound-log "$work/run.tones" --shot-dir "$work/run-shots" --record "$work/run.rec" \
  >"$work/run.out" 2>&1 || fail "the recorded whole run failed: $(cat "$work/run.out")"
head -n1 "$work/run.rec" | grep -qx "zok-recording 3" || fail "the recording has no version line"
"$zok" --headless --replay "$work/run.rec" --drive-c "$work/run-replay" \
  --replay-drive "$work/run-replay-drive" \
  --trace "$work/run-replay.trace" --sound-log "$work/run-replay.tones" \
  --shot-dir "$work/replay-shots" >"$work/replay.out" 2>&1 ||
  fail "the replay of the whole run failed: $(cat "$work/replay.out")"
same_replay "the whole run" run run-replay
grep -q " match-end " "$work/run.trace" || fail "the whole run's trace has no match end"
# The farewell stays until the program ends.
cmp -s "$work/run-shots/farewell_after_n.png" "$work/replay-shots/replay-end.png" ||
  fail "the replay's last picture is not the run's"
echo "a recorded whole run (two matches): $(wc -c <"$work/run.rec") bytes"

# A session's choices come from the recording alone: English by the locale
# of the session's machine and the quick start, replayed with no option on a
# machine whose locale is German.
fresh_drive choices
LANG=en_US.UTF-8 "$zok" --headless --autoplay --lang auto --quick --drive-c "$work/choices" \
  --trace "$work/choices.trace" --text-log "$work/choices.text" --record "$work/choices.rec" \
  >"$work/choices.out" 2>&1 || fail "the recorded English quick start failed: $(cat "$work/choices.out")"
[ "$(sed -n '4,6p' "$work/choices.rec" | tr '\n' ' ')" = "language en auto start quick speech off " ] ||
  fail "the recording lacks the session's choices: $(sed -n '4,6p' "$work/choices.rec")"
grep -qx "print Your name please :" "$work/choices.text" || fail "the session was not English"
LANG=de_DE.UTF-8 LANGUAGE=de "$zok" --headless --replay "$work/choices.rec" --drive-c "$work/run-replay" \
  --trace "$work/choices-replay.trace" --text-log "$work/choices-replay.text" \
  >"$work/choices-replay.out" 2>&1 ||
  fail "the replay of the English quick start failed: $(cat "$work/choices-replay.out")"
cmp -s "$work/choices.trace" "$work/choices-replay.trace" &&
  cmp -s "$work/choices.text" "$work/choices-replay.text" ||
  fail "the replay of the English quick start differs"
for option in "--lang de" "--lang auto" --quick --speak; do
  # shellcheck disable=SC2086
  "$zok" --headless --replay "$work/choices.rec" $option >"$work/contradicts.out" 2>&1
  [ $? -eq 2 ] && grep -q "the recording holds them" "$work/contradicts.out" ||
    fail "--replay with $option is not refused: $(head -n1 "$work/contradicts.out")"
done

# The session's machine has the whole run's records; the replaying one
# another file.
fresh_drive auto
fresh_drive auto-replay
cp "$work/run/zok/scorev2.dat" "$work/auto/zok/scorev2.dat"
printf 'Someone else' >"$work/auto-replay/zok/scorev2.dat"
cp "$work/auto-replay/zok/scorev2.dat" "$work/theirs.dat"
"$zok" --headless --autoplay 3 --clock 08:15:30 --date 07-04-2001 --drive-c "$work/auto" \
  --trace "$work/auto.trace" --sound-log "$work/auto.tones" --record "$work/auto.rec" \
  >"$work/auto.out" 2>&1 || fail "the recorded --autoplay 3 failed: $(cat "$work/auto.out")"
"$zok" --headless --replay "$work/auto.rec" --drive-c "$work/auto-replay" \
  --replay-drive "$work/auto-replay-drive" --trace "$work/auto-replay.trace" --sound-log "$work/auto-replay.tones" >"$work/auto-replay.out" \
  2>&1 || fail "the replay of --autoplay 3 failed: $(cat "$work/auto-replay.out")"
same_replay "--autoplay 3" auto auto-replay
[ "$(wc -c <"$(high_scores auto-replay-drive)")" -eq 255 ] ||
  fail "the replay wrote no three records behind the session's two"
[ "$(grep -c " match-end " "$work/auto.trace")" -eq 3 ] || fail "--autoplay 3 played no three matches"
grep -q "07-04" "$(high_scores auto-replay-drive)" || fail "the replay's records lack the recorded date"
cmp -s "$work/auto-replay/zok/scorev2.dat" "$work/theirs.dat" ||
  fail "the replay wrote into the machine's high-score file"
# Without a drive named, the replay's is a temporary one, and no trace of it
# stays on the machine's.
"$zok" --headless --replay "$work/auto.rec" --drive-c "$work/auto-replay" \
  --trace "$work/auto-again.trace" >"$work/auto-again.out" 2>&1 ||
  fail "the replay on a temporary drive failed: $(cat "$work/auto-again.out")"
cmp -s "$work/auto.trace" "$work/auto-again.trace" || fail "the replay on a temporary drive differs"
cmp -s "$work/auto-replay/zok/scorev2.dat" "$work/theirs.dat" &&
  [ "$(find "$work/auto-replay" -type f | wc -l)" -eq 4 ] ||
  fail "the replay on a temporary drive touched the machine's"
"$zok" --headless --replay "$work/auto.rec" --replay-drive "$work/auto-replay" >"$work/full.out" 2>&1
[ $? -eq 1 ] && grep -q "is not a new or empty folder" "$work/full.out" ||
  fail "a replay into a drive folder that holds files: $(cat "$work/full.out")"

# A data file that is not the session's is refused by its name, before the
# replay starts.
fresh_drive changed
printf '1\n' >>"$work/changed/zok/zokdat.dat"
"$zok" --headless --replay "$work/auto.rec" --drive-c "$work/changed" >"$work/changed.out" 2>&1
[ $? -eq 1 ] || fail "a changed data file is not refused with status 1"
grep -q "replay of .*auto.rec: the data file c:/zok/zokdat.dat here is not the session's" \
  "$work/changed.out" || fail "the changed data file is not named: $(cat "$work/changed.out")"
rm "$work/changed/zok/plusvier.dat"
sed -i '$d' "$work/changed/zok/zokdat.dat"
"$zok" --headless --replay "$work/auto.rec" --drive-c "$work/changed" >"$work/changed.out" 2>&1
[ $? -eq 1 ] && grep -q "the data file C:/ZOK/plusvier.dat is missing here" "$work/changed.out" ||
  fail "a missing data file is not refused by its name: $(cat "$work/changed.out")"

# Damaged recordings: refused (status 2) with the line that is wrong.
rec="$work/run.rec"
lines=$(wc -l <"$rec")
first_reading=$(grep -n -m1 '^[+~=]' "$rec" | cut -d: -f1)
second_reading=$(awk -v after="$first_reading" 'NR > after && /^[+~=]/ { print NR; exit }' "$rec")
head -c -2 "$rec" >"$work/cut.rec"
sed '1s/.*/zok-recording 9/' "$rec" >"$work/version.rec"
awk -v a="$first_reading" -v b="$second_reading" \
  'NR == a { $1 = "=100" } NR == b { $1 = "=50" } { print }' "$rec" >"$work/order.rec"
sed "${second_reading}s/\$/ x1/" "$rec" >"$work/word.rec"
sed "${second_reading}s|^|file C:/ZOK/../../home/x.dat absent\\n|" "$rec" >"$work/name.rec"
sed '4s/.*/language fr/' "$rec" >"$work/language.rec"
sed '6s/.*/speech loud/' "$rec" >"$work/speech.rec"
while read -r name line; do
  "$zok" --headless --replay "$work/$name.rec" --drive-c "$work/run-replay" >"$work/$name.out" 2>&1
  status=$?
  [ $status -eq 2 ] || fail "the $name recording: status $status, not 2"
  grep -q "line $line: " "$work/$name.out" || fail "the $name recording: no line $line in: $(cat "$work/$name.out")"
done <<EOF
cut $lines
version 1
order $second_reading
word $second_reading
name $second_reading
language 4
speech 6
EOF
grep -q "out of order (50 s after 100 s)" "$work/order.out" || fail "the reading out of order is not named"
grep -q '"C:/ZOK/../../home/x.dat" is not a file of the user' "$work/name.out" ||
  fail "a name not the game's is not refused: $(cat "$work/name.out")"

# A recording cut short (its end line kept) runs out: where, and status 1.
head -n $((lines / 2)) "$rec" >"$work/short.rec"
echo end >>"$work/short.rec"
"$zok" --headless --replay "$work/short.rec" --drive-c "$work/run-replay" >"$work/short.out" 2>&1
status=$?
[ $status -eq 1 ] || fail "a replay past its recording: status $status, not 1"
grep -q "the recording ran out at line $((lines / 2 + 1)) ([0-9.]* s)" "$work/short.out" ||
  fail "the replay does not say where it ran out: $(cat "$work/short.out")"

# A session that ends with a platform report keeps its text.
mkdir -p "$work/no-data/zok"
"$zok" --headless --autoplay --drive-c "$work/no-data" --record "$work/fatal.rec" >"$work/fatal.out" 2>&1
[ $? -eq 1 ] || fail "a run without its data does not end with status 1"
grep -qx "report File not found in c:/zok/zokdat.dat" "$work/fatal.rec" ||
  fail "the recording lacks the report: $(grep report "$work/fatal.rec")"
"$zok" --headless --replay "$work/fatal.rec" --drive-c "$work/no-data" >"$work/fatal-replay.out" 2>&1
[ $? -eq 1 ] || fail "the replay of the report does not end with status 1"
grep -q "File not found" "$work/fatal-replay.out" && ! grep -q "replay of" "$work/fatal-replay.out" ||
  fail "the replay does not end with the same report: $(cat "$work/fatal-replay.out")"
grep -qx "data c:/zok/zokdat.dat absent" "$work/fatal.rec" || fail "the recording lacks the absence"
# On a machine that has the data file, the replay finds it missing as the
# session did.
"$zok" --headless --replay "$work/fatal.rec" --drive-c "$work/run-replay" >"$work/fatal-here.out" 2>&1
[ $? -eq 1 ] && grep -q "File not found in c:/zok/zokdat.dat" "$work/fatal-here.out" &&
  ! grep -q "replay of" "$work/fatal-here.out" ||
  fail "the replay on a machine with the data does not end with the report: $(cat "$work/fatal-here.out")"

"$zok" --headless --replay "$rec" --autoplay >/dev/null 2>&1
[ $? -eq 2 ] || fail "--replay with --autoplay is not refused"
"$zok" --headless --replay "$work/none.rec" >"$work/none.out" 2>&1
[ $? -eq 2 ] || fail "a missing recording does not give status 2"
finish "recording"
