#!/usr/bin/env bash
# The case-name check tells named cases from numbered ones and byte dumps.
# Arguments: the source directory.
set -u
source_dir=$1
check="$source_dir/tests/tree/test_names.sh"
source "$1/tests/support/shell_test.sh"

# A stand-in test program that lists the given tests as GoogleTest does.
fake_program() {
  printf '#!/usr/bin/env bash\ncat <<"LIST"\n%s\nLIST\n' "$2" >"$work/$1"
  chmod +x "$work/$1"
  echo "$work/$1"
}

# listing | whether the check passes
cases=(
  $'Plain.\n  Works'
  $'RegularRows/HandLayoutExamples.  # TypeParam\n  FirstCardAndPitch/Cards16  # GetParam() = 12-byte object <10-00>'
  $'RegularRows/HandLayoutExamples.\n  FirstCardAndPitch/3  # GetParam() = 12-byte object <10-00>'
  $'Levels/CompPlayTest.\n  Lowers/0  # GetParam() = (0, 0.77)'
  $'Typed/ListTest/0.  # TypeParam = int\n  Holds'
)
expected=(pass pass fail fail fail)
for k in "${!cases[@]}"; do
  program=$(fake_program "case$k" "${cases[$k]}")
  if bash "$check" "$program" >"$work/out" 2>&1; then verdict=pass; else verdict=fail; fi
  [ "$verdict" = "${expected[$k]}" ] ||
    fail "case $k: the check says $verdict, expected ${expected[$k]}: $(cat "$work/out")"
done

finish "test names check"
