#!/usr/bin/env bash
# A whole match by keys alone (tests/program/keys_match_script.py): from the
# melody question to the high-score table and "N", with no mouse line in the
# script. A first run finds when the match ends; the script that stops its
# player there and then leaves the end screens by keys plays the same match
# to its end, files its record and ends the program.
# Arguments: the zok binary, the build directory, the source directory.
set -u
zok=$1
build_dir=$2
here="$3/tests/program"
source "$3/tests/support/shell_test.sh"
source "$3/tests/support/own_drive.sh"
own_drive "$work" "$build_dir"

run() {  # run NAME SCRIPT: a headless run on a fresh drive
  rm -f "$work/drive/zok/scorev2.dat"
  "$zok" --headless --script "$2" --drive-c "$work/drive" --shot-dir "$work" \
    --trace "$work/$1.trace" --speech-log "$work/$1.speech" >"$work/$1.out" 2>&1
}

python3 "$here/keys_match_script.py" >"$work/finding.txt"
run finding "$work/finding.txt" || fail "the run that finds the match's end failed"
end=$(awk '$2 == "match-end" { print $1; exit }' "$work/finding.trace")
[ -n "$end" ] || fail "the player by keys never finished a match"

python3 "$here/keys_match_script.py" --until "${end:-0}" >"$work/match.txt"
! grep -qE '^(move|click|press|release)' "$work/match.txt" || fail "the script uses the mouse"
run match "$work/match.txt" || fail "the match by keys ended with a failure: $(cat "$work/match.out")"
[ "$(tail -n1 "$work/match.trace")" = "$(grep ' match-end ' "$work/finding.trace")" ] ||
  fail "the match by keys did not end as found: $(tail -n1 "$work/match.trace")"
grep -q ' match-end escape ' "$work/match.trace" && fail "the match was left with Escape"
[ "$(grep -c ' round-end ' "$work/match.trace")" -ge 2 ] || fail "the match had fewer than two rounds"
size=$(stat -c %s "$work/drive/zok/scorev2.dat" 2>/dev/null || echo 0)
[ "$size" -eq 51 ] || fail "the high-score file holds $size bytes, not one record"
grep -q "Die Bestenliste" "$work/match.speech" || fail "the high-score table was not shown"
[ "$(tail -n1 "$work/match.speech" | cut -d' ' -f2-)" = "Hat mich sehr gefreut, BLIND." ] ||
  fail "the run did not end with the farewell: $(tail -n1 "$work/match.speech")"
[ ! -e "$work/after_the_end.png" ] || fail "the program did not end after N"

finish "a match by keys"
