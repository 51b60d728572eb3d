# Sourced by the whole-program tests in a real window.
# start_window_test SOURCE_DIR BUILD_DIR [TOOL...]: skips the test (status 0)
# where a tool it needs (xdotool, python3 and the TOOLs) is missing; then a fresh work folder ($work), a virtual X
# display, the test's own drive C: ($work/drive, see own_drive.sh), fail()
# counting into $failures, and no leak report from the desktop libraries.
start_window_test() {
  local source_dir=$1 build_dir=$2
  shift 2
  source "$source_dir/scripts/virtual_display.sh"
  start_test_display xdotool python3 "$@"
  failures=0
  fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
  source "$source_dir/tests/support/own_drive.sh"
  own_drive "$work" "$build_dir"
}
