#!/usr/bin/env bash
# zok-ai as a program: a file or standard input, one answer line per input
# line, error lines, the exit status.
# Arguments: the zok binary, the build directory, the source directory, zok-ai,
# the allocation-limit library.
set -u
zok_ai=$4
alloc_limit=$5
source "$3/tests/support/shell_test.sh"

cat >"$work/positions.jsonl" <<'LINES'
{"top": [4, 1], "requested": 0, "humanCount": 5, "hand": [[10, 1], [10, 4], [7, 4]], "compHasDrawn": 0, "chainInProgress": 0, "colorChangeTacticUsed": 0, "rounds": 7}
{"top": [7, 1], "humanCount": 1, "hand": [[7, 4], [2, 2], [8, 3]], "rounds": 7}
{"top": [3, 1], "humanCount": 5, "hand": [[1, 4], [2, 4], [4, 4], [6, 4], [8, 3], [9, 3], [0, 3], [5, 2], [7, 2]]}
LINES
cat >"$work/expected.jsonl" <<'LINES'
{"card": 1, "rule": "2", "selected": [10, 1], "hand": [[10, 1], [10, 4], [7, 4]], "chainInProgress": 0, "colorChangeTacticUsed": 0}
{"card": "draw", "rule": "6", "selected": null, "hand": [[2, 2], [7, 4], [8, 3]], "chainInProgress": 0, "colorChangeTacticUsed": 0}
{"card": null, "rule": null, "selected": null, "hand": [[1, 4], [2, 4], [4, 4], [6, 4], [8, 3], [9, 3], [0, 3], [5, 2], [7, 2]], "chainInProgress": 0, "colorChangeTacticUsed": 0}
LINES

"$zok_ai" "$work/positions.jsonl" >"$work/from_file.jsonl"
[ $? -eq 0 ] || fail "valid positions from a file do not exit with 0"
cmp -s "$work/from_file.jsonl" "$work/expected.jsonl" ||
  fail "the answers differ: $(diff "$work/expected.jsonl" "$work/from_file.jsonl")"
"$zok_ai" <"$work/positions.jsonl" >"$work/from_stdin.jsonl"
cmp -s "$work/from_stdin.jsonl" "$work/expected.jsonl" || fail "standard input answers differently"

# A bad line gets an error line, the next line is still answered, status 1.
{
  head -1 "$work/positions.jsonl"
  echo '{"top": [4, 1], "humanCount": 5, "hand": [[15, 1]]}'
  echo 'not json'
  echo '{"top": [4, 1], "humanCount": 5, "hand": []}'
  head -1 "$work/positions.jsonl"
} >"$work/mixed.jsonl"
"$zok_ai" "$work/mixed.jsonl" >"$work/mixed.out"
[ $? -eq 1 ] || fail "bad lines do not exit with 1"
[ "$(wc -l <"$work/mixed.out")" -eq 5 ] || fail "not one answer per line: $(cat "$work/mixed.out")"
sed -n 2p "$work/mixed.out" | grep -q '"error": .*value 15' || fail "a value out of range is not named"
sed -n 3p "$work/mixed.out" | grep -q '"error"' || fail "bad JSON gets no error line"
sed -n 4p "$work/mixed.out" | grep -q '"error": "hand is empty"' || fail "an empty hand is not named"
sed -n 5p "$work/mixed.out" | cmp -s - <(head -1 "$work/expected.jsonl") ||
  fail "the line after the bad ones is not answered"

# Values that are no position's, each answered with what is wrong and the
# value as written.
position() { # HUMAN-COUNT CARD-VALUE ROUNDS
  echo "{\"top\": [4, 1], \"humanCount\": $1, \"hand\": [[$2, 1], [7, 4]], \"rounds\": $3}"
}
cases=(
  "$(position 99999999999999999999 10 7)|humanCount 99999999999999999999 is out of range 1-108"
  "$(position 18446744073709551615 10 7)|humanCount 18446744073709551615 is out of range 1-108"
  "$(position -9223372036854775809 10 7)|humanCount -9223372036854775809 is out of range 1-108"
  "$(position true 10 7)|humanCount true is not a whole number"
  "$(position 5 10 false)|rounds false is not a whole number"
  "$(position 1.5 10 7)|humanCount 1.5 is not a whole number"
  "$(position 5 18446744073709551617 7)|hand card 1: value 18446744073709551617 is out of range 0-14"
  "$(position 5 18446744073709551615 7)|hand card 1: value 18446744073709551615 is out of range 0-14"
  "$(position 5 true 7)|hand card 1: value true is not a whole number"
  "$(printf '[%.0s' $(seq 100000))|nested deeper than 16 lists and objects"
)
: >"$work/values.jsonl"
for c in "${cases[@]}"; do echo "${c%%|*}" >>"$work/values.jsonl"; done
"$zok_ai" "$work/values.jsonl" >"$work/values.out"
[ $? -eq 1 ] || fail "values that are no position's do not exit with 1"
line=0
for c in "${cases[@]}"; do
  line=$((line + 1))
  answer=$(sed -n "${line}p" "$work/values.out")
  [ "$answer" = "{\"error\": \"${c#*|}\"}" ] || fail "line $line: $answer, expected ${c#*|}"
done
# A flag may be true or false.
position 5 10 7 | sed 's/}$/, "compHasDrawn": true}/' | "$zok_ai" | grep -q '"card": ' ||
  fail "a flag of true is refused"

# The program: what it says and the status it ends with.
mkdir "$work/folder"
cases=(
  "$work/no-such-file|2|zok-ai: cannot read $work/no-such-file (No such file or directory)"
  "$work/folder|2|zok-ai: cannot read $work/folder (Is a directory)"
  "--bogus|2|zok-ai: unknown option '--bogus'"
)
for c in "${cases[@]}"; do
  IFS='|' read -r argument wanted says <<<"$c"
  "$zok_ai" "$argument" >/dev/null 2>"$work/err"
  status=$?
  [ $status -eq "$wanted" ] || fail "zok-ai $argument: status $status, expected $wanted"
  head -1 "$work/err" | grep -qxF -- "$says" || fail "zok-ai $argument: says $(head -1 "$work/err")"
done
"$zok_ai" "$work/positions.jsonl" >/dev/full 2>"$work/err"
status=$?
[ $status -eq 1 ] || fail "answers that cannot be written: status $status, expected 1"
grep -qxF "zok-ai: cannot write the answers (No space left on device)" "$work/err" ||
  fail "answers that cannot be written are not reported: $(head -c 300 "$work/err")"
"$zok_ai" --help | grep -q "usage" || fail "--help shows no usage"

# A line too long, and one too large for the memory (4 MB of heap), get an
# error each; the lines after them are answered. Under AddressSanitizer the
# allocation limit cannot be loaded: those runs then go without it.
limited=(env LD_PRELOAD="$alloc_limit" ZOK_TEST_HEAP_LIMIT=$((4 << 20)))
if ldd "$zok_ai" | grep -q libasan; then limited=(env); fi
{
  head -c 5000000 /dev/zero | tr '\0' '['
  echo
  head -1 "$work/positions.jsonl"
  awk 'BEGIN { printf "{\"top\": [4, 1], \"humanCount\": 5, \"hand\": [[10, 1]], \"x\": [0";
    for (i = 0; i < 400000; i++) printf ",0"; print "]}" }'
  head -1 "$work/positions.jsonl"
} >"$work/large.jsonl"
"${limited[@]}" "$zok_ai" "$work/large.jsonl" >"$work/large.out" 2>"$work/err"
status=$?
[ $status -eq 1 ] || fail "large lines: status $status, expected 1: $(head -c 300 "$work/err")"
sed -n 1p "$work/large.out" | grep -qxF '{"error": "longer than 1048576 bytes"}' ||
  fail "a line of 5 MB is answered with $(sed -n 1p "$work/large.out" | head -c 200)"
if [ ${#limited[@]} -gt 1 ]; then
  sed -n 3p "$work/large.out" | grep -qxF '{"error": "out of memory"}' ||
    fail "a line too large for the memory is answered with $(sed -n 3p "$work/large.out" | head -c 200)"
fi
for line in 2 4; do
  sed -n ${line}p "$work/large.out" | cmp -s - <(head -1 "$work/expected.jsonl") ||
    fail "the line after a large one is not answered"
done

finish "zok-ai"
