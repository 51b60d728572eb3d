#!/usr/bin/env bash
# The source check (scripts/tidy.sh) in a stand-in tree with the project's
# .clang-tidy: a clean file passes; a finding in a source file or in a
# project header it includes is printed once and fails the check; a file
# outside the project's folders is not checked.
# Arguments: the source directory.
set -u
source "$1/tests/support/shell_test.sh"

tree="$work/tree"
mkdir -p "$tree/scripts" "$tree/game" "$tree/build" "$tree/outside"
cp "$1/scripts/tidy.sh" "$tree/scripts/"
cp "$1/.clang-tidy" "$tree/"
cat >"$tree/game/clean.cpp" <<'CPP'
int twice(int n) { return 2 * n; }
CPP
# A copy that should be a reference, in the header; a use of NULL in the source.
cat >"$tree/game/bad.hpp" <<'CPP'
#include <string>
inline std::string::size_type length(const std::string text) { return text.size(); }
CPP
cat >"$tree/game/bad.cpp" <<'CPP'
#include "game/bad.hpp"
int* nothing() { return NULL; }
CPP
cp "$tree/game/bad.cpp" "$tree/game/also_bad.cpp"
cp "$tree/game/bad.cpp" "$tree/outside/bad.cpp"
# compile_commands FILE...: the build's compile commands for these files.
compile_commands() {
  local sep=''
  echo '['
  for f in "$@"; do
    printf '%s{"directory": "%s", "file": "%s", "command": "c++ -std=c++20 -I%s -include cstddef -c %s"}\n' \
      "$sep" "$tree/build" "$tree/$f" "$tree" "$tree/$f"
    sep=','
  done
  echo ']'
}

compile_commands game/clean.cpp outside/bad.cpp >"$tree/build/compile_commands.json"
ZOK_JOBS=2 bash "$tree/scripts/tidy.sh" >"$work/out" 2>&1
status=$?
[ $status -eq 0 ] || fail "a clean tree: status $status: $(cat "$work/out")"
grep -q '^tidy.sh: 1 files clean$' "$work/out" || fail "a clean tree: $(cat "$work/out")"

compile_commands game/clean.cpp game/bad.cpp game/also_bad.cpp >"$tree/build/compile_commands.json"
ZOK_JOBS=2 bash "$tree/scripts/tidy.sh" build >"$work/out" 2>&1
status=$?
[ $status -eq 1 ] || fail "a bad file: status $status, expected 1"
for check in modernize-use-nullptr performance-unnecessary-value-param; do
  grep -q "\[$check[],]" "$work/out" || fail "a bad file: no $check finding: $(cat "$work/out")"
done
[ "$(grep -c 'bad.hpp:2:.*performance-unnecessary-value-param' "$work/out")" = 1 ] ||
  fail "the header's finding is not printed exactly once: $(cat "$work/out")"
grep -q '^tidy.sh: 3 finding(s) in 2 of 3 files$' "$work/out" ||
  fail "a bad file: the last line is '$(tail -n1 "$work/out")'"

rm "$tree/build/compile_commands.json"
bash "$tree/scripts/tidy.sh" >"$work/out" 2>&1
status=$?
[ $status -eq 2 ] || fail "no compile commands: status $status, expected 2"

finish "source check"
