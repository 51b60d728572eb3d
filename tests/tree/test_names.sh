#!/usr/bin/env bash
# Every case of a parameterised suite carries a readable name: a case named
# by its index (".../3") or by a dump of its parameter's bytes has none.
# Arguments: the test programs.
set -u
failures=0
for program in "$@"; do
  if ! list=$("$program" --gtest_list_tests 2>&1); then
    echo "FAIL: $program --gtest_list_tests: $list"
    failures=$((failures + 1))
    continue
  fi
  suite=""
  while IFS= read -r line; do
    if [[ $line != " "* ]]; then
      suite=${line%%  #*}
      continue
    fi
    name=${line#  }
    name=${name%%  #*}
    if [[ $name =~ /[0-9]+$ || $suite =~ /[0-9]+\.$ || $name == *byte\ object* ]]; then
      echo "FAIL: $(basename "$program"): $suite$name has no readable case name (give its suite a name generator)"
      failures=$((failures + 1))
    fi
  done <<<"$list"
done
if [ $failures -eq 0 ]; then echo "test names: every parameterised case is named"; fi
exit $failures
