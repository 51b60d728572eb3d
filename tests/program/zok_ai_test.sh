#!/usr/bin/env bash
# zok-ai as a program: a file or standard input, one answer line per input
# line, error lines, the exit status.
# Arguments: the zok binary, the build directory, the source directory, zok-ai.
set -u
zok_ai=$4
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

"$zok_ai" "$work/no-such-file" >/dev/null 2>"$work/missing.err"
[ $? -eq 2 ] || fail "a missing file does not exit with 2"
grep -q "no-such-file" "$work/missing.err" || fail "a missing file is not named"
"$zok_ai" --help | grep -q "usage" || fail "--help shows no usage"

finish "zok-ai"
