#!/usr/bin/env bash
# The program against hostile input and a hostile machine: what it says and
# the status it ends with. Every run has a temporary drive C: (or, for the
# standard mapping, a temporary data folder and no user folder at all).
# Arguments: the zok binary, the build directory, the source directory, zok-ai,
# the allocation-limit library.
set -u
zok=$(realpath "$1")
build_dir=$2
alloc_limit=$5
source "$3/tests/support/shell_test.sh"

# Under AddressSanitizer the allocation limit cannot be loaded; those runs
# then go without it.
limited=(env)
if ldd "$zok" | grep -q libasan; then
  echo "note: sanitizer build, runs without the allocation limit"
else
  limited=(env LD_PRELOAD="$alloc_limit")
fi

source "$3/tests/support/own_drive.sh"
own_drive "$work" "$build_dir"

# A drive with the game's graphics data.
new_drive() {
  mkdir -p "$1/zok"
  cp "$build_dir"/data/*.dat "$1/zok/"
}
printf 'wait 40\n' >"$work/table.txt"

# Runs the program; sets status and keeps standard error in $work/err.
run() {
  "$@" >"$work/out" 2>"$work/err"
  status=$?
}

# expect NAME STATUS [TEXT]: the last run ended with STATUS and (if given)
# said TEXT on standard error.
expect() {
  local name=$1 wanted=$2 text=${3:-}
  [ "$status" = "$wanted" ] || fail "$name: status $status, expected $wanted: $(head -c 400 "$work/err")"
  if [ -n "$text" ] && ! grep -qF -- "$text" "$work/err"; then
    fail "$name: standard error does not say '$text': $(head -c 400 "$work/err")"
  fi
}

# What is in place of a data file: the platform's report, and the host path.
new_drive "$work/dir"
rm "$work/dir/zok/zokdat.dat" && mkdir "$work/dir/zok/zokdat.dat"
new_drive "$work/device"
ln -sf /dev/null "$work/device/zok/weitzok.dat"
new_drive "$work/nofolder"
rm -rf "$work/nofolder/zok"
cases=(
  "dir|File not found in c:/zok/zokdat.dat ($work/dir/zok/zokdat.dat is a directory)"
  "device|File not found in C:/zok/weitzok.dat ($work/device/zok/weitzok.dat is a device)"
  "nofolder|Path not found in c:/zok/zokdat.dat (there is no $work/nofolder/zok)"
)
for c in "${cases[@]}"; do
  IFS='|' read -r drive says <<<"$c"
  run "$zok" --headless --script "$work/table.txt" --drive-c "$work/$drive"
  expect "data file: $drive" 1 "zok: $says"
done

# A data file with a 100 MB tail, and one 2 GB sparse file: the game reads its
# numbers from the front and takes in no more than a small buffer.
new_drive "$work/tail"
head -c $((100 << 20)) /dev/zero | tr '\0' '\n' >>"$work/tail/zok/zokdat.dat"
new_drive "$work/sparse"
truncate -s +2G "$work/sparse/zok/plusvier.dat"
for drive in tail sparse; do
  run "${limited[@]}" ZOK_TEST_HEAP_LIMIT=$((32 << 20)) "$zok" --headless \
    --script "$work/table.txt" --drive-c "$work/$drive"
  expect "a data file with a long tail ($drive), 32 MB of heap" 0
done

# A failed allocation ends in the platform's report, not in an abort: the
# sound of the first instruction screen makes a WAV file of some megabytes.
printf 'wait 16\nkey j\nwait 24\n' >"$work/sounding.txt"
if [ ${#limited[@]} -gt 1 ]; then
  run "${limited[@]}" ZOK_TEST_ALLOC_LIMIT=1000000 "$zok" --headless --script "$work/sounding.txt" \
    --drive-c "$work/tail" --sound-wav "$work/sound.wav"
  expect "an allocation refused" 1 "zok: Out of memory"
fi

# No XDG_DATA_HOME, no HOME, the working folder deleted: the game still
# starts from its data folder.
mkdir -p "$work/data" "$work/gone"
cp "$build_dir"/data/*.dat "$work/data/"
(cd "$work/gone" && rmdir "$work/gone" &&
  env -u HOME -u XDG_DATA_HOME ZOK_DATA_DIR="$work/data" "$zok" --headless \
    --script "$work/table.txt" >"$work/out" 2>"$work/err")
status=$?
expect "no home and no working folder" 0

# The headless host: its time limit and a screenshot it cannot write are
# failures; a script that is not UTF-8 is refused with the line.
new_drive "$work/drive"
printf 'wait 30000\nkey a\n' >"$work/long.txt"
printf 'wait 40\nshot table\n' >"$work/shot.txt"
printf 'wait 1\ntype K\xe4se\n' >"$work/latin1.txt"
cases=(
  "long.txt|$work|1|the run reached its limit of 6 hours of virtual time with 1 script events not given"
  "shot.txt|$work/missing|1|cannot write the screenshot $work/missing/table.png"
  "latin1.txt|$work|2|line 2: not UTF-8 text (byte 0xE4 at column 7)"
)
for c in "${cases[@]}"; do
  IFS='|' read -r script shots wanted says <<<"$c"
  run "$zok" --headless --script "$work/$script" --shot-dir "$shots" --drive-c "$work/drive"
  expect "script $script" "$wanted" "$says"
done

# A 10 MB script of pointer moves, clicks and keys: events kept compact.
awk 'BEGIN { print "wait 40"; srand(1);
  while (bytes < 10485760) {
    line = sprintf("move %d %d\nwait 0.01\n", int(rand() * 640), int(rand() * 480));
    if (++n % 10 == 0) line = line sprintf("click %d %d\nkey a\n", int(rand() * 640), int(rand() * 480));
    printf "%s", line; bytes += length(line) } }' >"$work/big.txt"
run "${limited[@]}" ZOK_TEST_HEAP_LIMIT=$((64 << 20)) "$zok" --headless --script "$work/big.txt" \
  --shot-dir "$work" --drive-c "$work/drive"
expect "a 10 MB script, 64 MB of heap" 0

finish "faults"
