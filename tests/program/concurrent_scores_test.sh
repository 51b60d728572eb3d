#!/usr/bin/env bash
# Copies of the game finishing at the same moment on one drive C: each
# append their record to the one high-score file: twelve headless copies of
# the built-in player started together, twenty times over, leave 240 whole
# records, each copy's twenty among them.
# Arguments: the zok binary, the build directory, the source directory.
set -u
zok=$(realpath "$1")
build_dir=$2
source "$3/tests/support/shell_test.sh"
source "$3/tests/support/own_drive.sh"
own_drive "$work" "$build_dir"

copies=12 rounds=20
for ((round = 1; round <= rounds; round++)); do
  pids=()
  for ((copy = 0; copy < copies; copy++)); do
    # Each copy's clock starts at an hour of its own, which its records'
    # start time tells.
    "$zok" --headless --autoplay 1 --clock "$(printf '%02d' $((copy + 8))):00:00" \
      --drive-c "$work/drive" >/dev/null 2>>"$work/err" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do
    wait "$pid" || fail "round $round: a copy ended with status $?"
  done
done
[ -s "$work/err" ] && fail "standard error: $(head -c 400 "$work/err")"

python3 - "$work/drive/zok/scorev2.dat" "$copies" "$rounds" <<'PY' || fail "the records"
import collections, sys
data = open(sys.argv[1], "rb").read()
copies, rounds = int(sys.argv[2]), int(sys.argv[3])
if len(data) != 51 * copies * rounds:
    sys.exit(f"{len(data)} bytes, {len(data) // 51} records of the {copies * rounds} appended")
starts = collections.Counter()
for k in range(0, len(data), 51):
    record = data[k:k + 51]
    if record[36:41] != b"01-01" or record[43:44] != b":" or record[48:49] != b":":
        sys.exit(f"record {k // 51 + 1} is not whole: {record!r}")
    starts[record[41:43].decode()] += 1
wanted = {f"{hour:02d}": rounds for hour in range(8, 8 + copies)}
if starts != wanted:
    sys.exit(f"records by start hour {dict(starts)}, wanted {rounds} for each copy")
PY
finish "concurrent copies"
