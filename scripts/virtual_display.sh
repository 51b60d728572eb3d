# Sourced by the window test and the window benchmarks.
# start_virtual_display DIR: starts Xvfb on a display it picks itself (it
# writes the number when it is ready), exports DISPLAY and sets xvfb_pid.
# Returns 1, with Xvfb's own words on standard error, when it did not start.
start_virtual_display() {
  local dir=$1
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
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
