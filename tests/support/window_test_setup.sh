# Sourced by the whole-program tests in a real window.
# start_window_test SOURCE_DIR BUILD_DIR: skips the test (status 0) where a
# tool it needs is missing; then a fresh work folder ($work), a virtual X
# display, the test's own drive C: ($work/drive, see own_drive.sh), fail()
# counting into $failures, and no leak report from the desktop libraries.
start_window_test() {
  local source_dir=$1 build_dir=$2 tool
  for tool in Xvfb xdotool python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"
      exit 0
    fi
  done
  source "$source_dir/scripts/virtual_display.sh"
  prepare_window_run
  failures=0
  fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
  if ! start_virtual_display "$work"; then
    echo "FAIL: Xvfb did not start"
    exit 1
  fi
  source "$source_dir/tests/support/own_drive.sh"
  own_drive "$work" "$build_dir"
  # In a sanitizer build: the desktop libraries SDL loads (D-Bus, GL, sound)
  # keep some allocations to the end, which the leak checker would report as
  # the program's failure. The program's own code is leak-checked elsewhere.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}
