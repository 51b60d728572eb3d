# Sourced by the tests written in shell: a work folder of the test's own,
# removed at the end, and how a check fails and the test ends.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# finish WHAT: says that all of WHAT passed, if so; the status is the count of
# failed checks.
finish() {
  if [ $failures -eq 0 ]; then echo "$1: all checks passed"; fi
  exit $failures
}
