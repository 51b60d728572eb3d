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
# The script of many events is cut to a tenth there: without the limit it
# checks no memory, and at the sanitizers' pace 10 MB of events take longer
# than the test may.
limited=(env)
big_script_bytes=$((10 << 20))
if ldd "$zok" | grep -q libasan; then
  echo "note: sanitizer build, runs without the allocation limit and with a 1 MB script of events"
  big_script_bytes=$((1 << 20))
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
# A script that cannot be read is refused, never run as an empty one; one
# with a UTF-8 byte-order mark before its first line runs.
mkdir "$work/folder.txt"
printf '\xef\xbb\xbfwait 1\n' >"$work/bom.txt"
# An unknown line of a megabyte is echoed by its first 80 characters.
{ printf 'wait 1\n'; head -c $((1 << 20)) /dev/zero | tr '\0' 'x'; echo; } >"$work/wide.txt"
eighty=$(printf 'x%.0s' $(seq 80))
cases=(
  "long.txt|$work|1|the run reached its limit of 6 hours of virtual time with 1 script events not given"
  "shot.txt|$work/missing|1|cannot write the screenshot $work/missing/table.png"
  "latin1.txt|$work|2|line 2: not UTF-8 text (byte 0xE4 at column 7)"
  "folder.txt|$work|2|zok: cannot read script $work/folder.txt (Is a directory)"
  "no-such.txt|$work|2|zok: cannot read script $work/no-such.txt (No such file or directory)"
  "bom.txt|$work|0|"
  "wide.txt|$work|2|line 2: unknown command '$eighty...': $eighty..."
)
for c in "${cases[@]}"; do
  IFS='|' read -r script shots wanted says <<<"$c"
  run "$zok" --headless --script "$work/$script" --shot-dir "$shots" --drive-c "$work/drive"
  expect "script $script" "$wanted" "$says"
  [ "$(wc -c <"$work/err")" -le 400 ] || fail "script $script: $(wc -c <"$work/err") bytes of messages"
done

# Memory running out while the script is read (a line of 64 MB, 32 MB of
# heap) is the platform's report, not a script that ends early.
if [ ${#limited[@]} -gt 1 ]; then
  { printf 'wait 1\n'; head -c $((64 << 20)) /dev/zero | tr '\0' 'x'; echo; } >"$work/huge.txt"
  run "${limited[@]}" ZOK_TEST_HEAP_LIMIT=$((32 << 20)) "$zok" --headless --script "$work/huge.txt" \
    --drive-c "$work/drive"
  expect "a script line larger than the memory" 1 "zok: Out of memory"
  rm "$work/huge.txt"
fi

# A 10 MB script of pointer moves, clicks and keys: events kept compact.
awk -v limit="$big_script_bytes" 'BEGIN { print "wait 40"; srand(1);
  while (bytes < limit) {
    line = sprintf("move %d %d\nwait 0.01\n", int(rand() * 640), int(rand() * 480));
    if (++n % 10 == 0) line = line sprintf("click %d %d\nkey a\n", int(rand() * 640), int(rand() * 480));
    printf "%s", line; bytes += length(line) } }' >"$work/big.txt"
run "${limited[@]}" ZOK_TEST_HEAP_LIMIT=$((64 << 20)) "$zok" --headless --script "$work/big.txt" \
  --shot-dir "$work" --drive-c "$work/drive"
expect "a 10 MB script, 64 MB of heap" 0
# A megabyte of keys typed at once: two bytes a key wherever they wait.
{ printf 'wait 1\ntype '; head -c $((1 << 20)) /dev/zero | tr '\0' 'a'; printf '\nwait 1\n'; } \
  >"$work/typed.txt"
run "${limited[@]}" ZOK_TEST_HEAP_LIMIT=$((12 << 20)) "$zok" --headless --script "$work/typed.txt" \
  --drive-c "$work/drive"
expect "a megabyte typed at once, 12 MB of heap" 0

# Every graphics data file damaged in every way, one at a time: what the
# platform reports (the file named as the game names it), or, for line ends
# of CR LF, the same table as with line feeds.
cat >"$work/to_table.txt" <<'SCRIPT'
wait 6
key n
wait 14
key space
wait 2
key space
wait 6
key space
wait 2
type Maria
key enter
key p
wait 30
shot table
SCRIPT
damage() {
  local file=$1 how=$2
  case $how in
    missing) rm "$file" ;;
    empty) : >"$file" ;;
    short) sed -i '$ s/,*[^,]*$//' "$file" ;;
    range) sed -i '1 s/^[^,]*/32768/' "$file" ;;
    garbage) sed -i '1 s/^[^,]*,[^,]*/12,x!/' "$file" ;;
    crlf) sed -i 's/$/\r/' "$file" ;;
  esac
}
mkdir -p "$work/lf"
run "$zok" --headless --script "$work/to_table.txt" --shot-dir "$work/lf" --drive-c "$work/drive"
expect "the table with the data as built" 0
for file in "zokdat.dat|c:/zok/zokdat.dat" "weitzok.dat|C:/zok/weitzok.dat" \
  "plusvier.dat|C:/ZOK/plusvier.dat"; do
  IFS='|' read -r name dos <<<"$file"
  for c in "missing|File not found" "empty|Input past end of file" \
    "short|Input past end of file" "range|Overflow" "garbage|Bad number in data file" "crlf|"; do
    IFS='|' read -r how says <<<"$c"
    drive="$work/$how-$name"
    new_drive "$drive"
    damage "$drive/zok/$name" "$how"
    mkdir -p "$drive/shots"
    run "$zok" --headless --script "$work/to_table.txt" --shot-dir "$drive/shots" --drive-c "$drive"
    if [ -z "$says" ]; then
      expect "$name with CR LF line ends" 0
      cmp -s "$work/lf/table.png" "$drive/shots/table.png" ||
        fail "$name with CR LF line ends shows another table"
    else
      expect "$name $how" 1 "zok: $says in $dos"
      [ -e "$drive/shots/table.png" ] && fail "$name $how: the game went on to the table"
    fi
    rm -rf "$drive"
  done
done

# The high-score file in a bad way at the end of a match of the built-in
# player: refused with the platform's report and left as it was, or, when it
# can be written, one record behind its whole records, which stay unchanged.
record() { # NAME: 51 bytes of a record of that name
  printf '%-17s%-5s%-4s%-4s%-3s%-3s%-5s%-5s%-5s' "$1" Profi " 300" " 12" " 8" " 2" 12-31 23:59 00:04
}
scores_drive() { # NAME: a drive whose high-score file is made by the commands that follow
  new_drive "$work/$1"
  scores="$work/$1/zok/scorev2.dat"
}
play_match() { # NAME
  run timeout 300 "$zok" --headless --autoplay 1 --clock 07:30:00 --drive-c "$work/$1"
}
# play_and_expect_appended NAME WHOLE: the match's record follows the first
# WHOLE records of the file as it was.
play_and_expect_appended() {
  local name=$1 whole=$2
  cp "$scores" "$work/before"
  play_match "$name"
  expect "high-score file: $name" 0
  [ "$(stat -c %s "$scores")" -eq $(((whole + 1) * 51)) ] ||
    fail "high-score file: $name: $(stat -c %s "$scores") bytes after the match"
  cmp -s -n $((whole * 51)) "$work/before" "$scores" ||
    fail "high-score file: $name: the earlier records changed"
  [ -s "$work/err" ] && fail "high-score file: $name: $(head -c 300 "$work/err")"
}

scores_drive readonly
record ANNA >"$scores" && chmod 444 "$scores" && cp "$scores" "$work/before"
play_match readonly
expect "high-score file read-only" 1 "zok: Permission denied in C:/ZOK/scorev2.dat"
cmp -s "$work/before" "$scores" || fail "the read-only high-score file was changed"

scores_drive folder
mkdir "$scores"
play_match folder
expect "a folder in place of the high-score file" 1 "zok: Path/File access error in C:/ZOK/scorev2.dat"

scores_drive partial
{ record ANNA; record BERT; printf 'CARL             Pro'; } >"$scores"
play_and_expect_appended partial 2

scores_drive many
record MANY >"$work/one"
for _ in $(seq 10000); do cat "$work/one"; done >"$scores"
play_and_expect_appended many 10000

scores_drive unprintable
# Four records of control characters, escape sequences, bytes 127 and 255 and
# UTF-8 text; the first and the last of them are listed (their first code is
# above 64).
{ {
  printf 'A\000\001\002\003\004\005\006\007\010\011\012\013\014\015\016\017\020'
  printf '\021\022\023\024\025\026\027\030\031\032\033\034\035\036\037\177\377'
  printf '\033[2J\015\012\010\011\000\377\376\375\374\373\372\371\370\367\366\365\364'
  for _ in $(seq 8); do printf '\033\033\033\033\033\000\000\000\000\000\377\377\377'; done
} | head -c $((3 * 51)); record 'ÄÖÜ ßäöü'; } >"$scores"
[ "$(stat -c %s "$scores")" -eq $((4 * 51)) ] || fail "the unprintable records are not 4 x 51 bytes"
play_and_expect_appended unprintable 4

# The program killed at random moments of matches (the end, where the record
# is appended, included): every record it had written stays whole, and a run
# after a kill goes on behind them.
scores_drive killed
: >"$scores"
RANDOM=7
for round in $(seq 24); do
  cp "$scores" "$work/before"
  "$zok" --headless --autoplay 1 --clock "07:$((10 + round)):00" --drive-c "$work/killed" \
    >/dev/null 2>&1 &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 400)))"
  kill -KILL $pid 2>/dev/null
  wait $pid 2>/dev/null
  whole=$(($(stat -c %s "$work/before") / 51))
  cmp -s -n $((whole * 51)) "$work/before" "$scores" ||
    fail "killed in round $round: the earlier records changed"
  [ $(($(stat -c %s "$scores") / 51)) -ge "$whole" ] || fail "killed in round $round: records lost"
done
play_and_expect_appended killed $(($(stat -c %s "$scores") / 51))

finish "faults"
