#!/usr/bin/env bash
# cmake --install into a temporary prefix: the program, its data, the desktop
# entry and its metadata, the icons and the man pages are there, and the
# installed program finds its data on its own: run headless to the dealt table (its user folder a
# temporary one), it shows the same picture as the program of the build tree,
# and the program links none of the test drivers.
# Arguments: the zok binary, the build directory, the source directory.
set -u
zok=$1
build_dir=$2
source "$3/tests/support/own_drive.sh"
source "$3/tests/support/shell_test.sh"

# The README's command, with the binary stripped.
prefix="$work/prefix"
if ! cmake --install "$build_dir" --prefix "$prefix" --strip >"$work/install.log" 2>&1; then
  echo "FAIL: cmake --install: $(cat "$work/install.log")"
  exit 1
fi

for file in bin/zok bin/zok-ai share/zok/zokdat.dat share/zok/weitzok.dat share/zok/plusvier.dat \
  share/applications/zok.desktop share/metainfo/org.zokgame.zok.metainfo.xml \
  share/man/man6/zok.6.gz share/man/man6/zok-ai.6.gz share/doc/zok/copyright; do
  [ -s "$prefix/$file" ] || fail "$file is not installed"
done

desktop="$prefix/share/applications/zok.desktop"
for line in '[Desktop Entry]' 'Type=Application' 'Name=ZOK' 'Exec=zok' 'Icon=zok'; do
  grep -qxF "$line" "$desktop" || fail "the desktop entry has no line '$line'"
done

# A PNG of the theme folder's size in each (the size is in the header, bytes 16-23).
for size in 96 128 192 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/zok.png"
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] ||
    fail "the $size icon is no PNG"
  [ "$(od -An -tu4 --endian=big -j16 -N8 "$icon" | tr -s ' ')" = " $size $size" ] ||
    fail "the icon in ${size}x${size} is $(od -An -tu4 --endian=big -j16 -N8 "$icon")"
done

# The man page lists every option of --help.
man_page="$work/zok.6"
gzip -cd "$prefix/share/man/man6/zok.6.gz" >"$man_page" || fail "zok.6.gz is not compressed"
grep -q '^\.TH ZOK 6' "$man_page" || fail "the man page has no title line"
for option in $("$zok" --help | grep -oE '^  +--[a-z-]+' | tr -d ' '); do
  grep -qF -- "$(sed 's/-/\\-/g' <<<"$option")" "$man_page" || fail "the man page misses $option"
done

# The controls of --help are in the man page too, and its FILES name the
# user's folder and the high-score file.
for section in CONTROLS FILES; do
  grep -q "^\.SH $section" "$man_page" || fail "the man page has no $section"
done
for control in "left button" "right button" Weiter ZOK Escape F12 Alt+Enter; do
  "$zok" --help | grep -q "^  $control  " || fail "--help does not explain $control"
  grep -qxF ".B $control" "$man_page" || fail "the man page does not explain $control"
done
grep -qF 'zok/scorev2.dat' "$man_page" || fail "the man page's FILES miss the high-score file"
if command -v readelf >/dev/null 2>&1 && readelf -S "$prefix/bin/zok" | grep -q '\.debug_info'; then
  fail "the installed program is not stripped"
fi

# The installed program finds its data without help; the user's folder is
# the test's. The build's program on a drive of its own is the reference.
printf 'wait 40\nshot table\n' >"$work/table.txt"
own_drive "$work" "$build_dir"
mkdir -p "$work/installed" "$work/built" "$work/home"
run_installed() {
  (
    unset ZOK_DATA_DIR
    export HOME="$work/home" XDG_DATA_HOME="$work/home/data"
    cd "$work" && "$prefix/bin/zok" --headless --script "$work/table.txt" \
      --shot-dir "$work/installed" >"$work/installed.log" 2>&1
  )
}
# Its data are the installed ones: damaged there, the program says so.
cp "$prefix/share/zok/plusvier.dat" "$work/plusvier.dat"
echo "damaged" >"$prefix/share/zok/plusvier.dat"
run_installed && fail "the installed program did not read the installed data"
grep -qF "Bad number in data file in C:/ZOK/plusvier.dat" "$work/installed.log" ||
  fail "the damaged installed data went unnoticed: $(cat "$work/installed.log")"
cp "$work/plusvier.dat" "$prefix/share/zok/plusvier.dat"
run_installed || fail "the installed program failed: $(cat "$work/installed.log")"
"$zok" --headless --script "$work/table.txt" --shot-dir "$work/built" --drive-c "$work/drive" \
  >"$work/built.log" 2>&1 || fail "the build's program failed: $(cat "$work/built.log")"
cmp -s "$work/installed/table.png" "$work/built/table.png" ||
  fail "the installed program does not show the dealt table as the build's does"

# The program carries none of the drivers that tests and benchmarks play it
# with (the build's binary still has its symbols).
nm -C "$zok" >"$work/symbols" 2>&1 && grep -qF 'zok::runProgram' "$work/symbols" ||
  fail "the program's symbols cannot be read: $(head -3 "$work/symbols")"
grep -F 'zok::test::' "$work/symbols" >"$work/drivers" &&
  fail "the program links test drivers: $(head -3 "$work/drivers")"

finish "install"
