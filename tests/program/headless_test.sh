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

finish "headless runner"
