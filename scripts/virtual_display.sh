# Sourced by the window test and the window benchmarks.
# start_virtual_display DIR: starts Xvfb on a display it picks itself (it
# writes the number when it is ready), exports DISPLAY and sets xvfb_pid.
# Returns 1, with Xvfb's own words on standard error, when it did not start.
# Without -noreset the server starts over whenever its last client leaves,
# and a program that connects again at once (a window closed and opened
# again) is refused while it does; on a busy machine that was seen often.
start_virtual_display() {
  local dir=$1
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" \
    2>"$dir/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$dir/display" ] && break
    sleep 0.1
  done
  if [ ! -s "$dir/display" ]; then
    cat "$dir/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$dir/display")"
}

# prepare_window_run: a fresh work folder in $work, and a trap that ends the
# program ($zok_pid) and Xvfb ($xvfb_pid) and removes the folder on exit.
prepare_window_run() {
  work=$(mktemp -d)
  xvfb_pid=""
  zok_pid=""
  trap end_window_run EXIT
}

end_window_run() {
  [ -n "$zok_pid" ] && kill "$zok_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}

# start_test_display TOOL...: for a test in a window: skips it (status 0)
# when a tool is missing, else a fresh work folder and Xvfb (a failure to
# start it fails the test), and no leak report from the desktop libraries.
start_test_display() {
  local tool
  for tool in Xvfb "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"
      exit 0
    fi
  done
  prepare_window_run
  start_virtual_display "$work" || { echo "FAIL: Xvfb did not start"; exit 1; }
  no_desktop_leak_reports
}

# In a sanitizer build: the desktop libraries SDL loads (D-Bus, GL, sound)
# keep some allocations to the end, which the leak checker would report as
# the program's failure. The program's own code is leak-checked elsewhere.
no_desktop_leak_reports() {
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

# start_bench_display NAME TOOL...: for a benchmark in a window: checks that
# the tools are there, then a fresh work folder, Xvfb, a data folder of its
# own for the program, and no leak report from the desktop libraries; on any
# failure it says so under NAME and exits.
start_bench_display() {
  local name=$1 tool
  shift
  for tool in Xvfb "$@"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$name: $tool is not installed"; exit 1; }
  done
  prepare_window_run
  start_virtual_display "$work" || { echo "$name: Xvfb did not start"; exit 1; }
  export XDG_DATA_HOME="$work/data"
  no_desktop_leak_reports
}
