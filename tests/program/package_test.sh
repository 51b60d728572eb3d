#!/usr/bin/env bash
# The Debian package, made by CPack from the build's install rules: its
# control fields and its list of files, the programs stripped; unpacked with
# dpkg -x into a folder of its own, its program plays a match headless with
# the unpacked data; lintian, desktop-file-validate and appstreamcli find no
# fault in it.
# Arguments: the zok binary, the build directory, the source directory.
set -u
zok=$1
build_dir=$2
source "$3/tests/support/shell_test.sh"

if ! cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/package" \
  >"$work/cpack.log" 2>&1; then
  echo "FAIL: cpack: $(cat "$work/cpack.log")"
  exit 1
fi
version=$("$zok" --version | sed -n 's/^zok \([0-9][0-9.]*\)$/\1/p')
[ -n "$version" ] || fail "zok --version says '$("$zok" --version)'"
deb="$work/package/zok_${version}_$(dpkg --print-architecture).deb"
[ -s "$deb" ] || {
  echo "FAIL: no $deb among: $(ls "$work/package")"
  exit 1
}

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = zok ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version '$(field Version)' is not the program's $version"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[ -n "$(field Maintainer)" ] || fail "the package has no maintainer"
for library in libc6 libsdl2-2.0-0 libpng16-16; do
  field Depends | grep -qE "(^|, )$library( |,|$)" || fail "Depends misses $library: $(field Depends)"
done
dpkg-deb --info "$deb" | grep -q '^ Description: card game' || fail "the description has no summary"

# Every file, with its mode and owner; nothing outside /usr.
expected="-rwxr-xr-x root/root ./usr/games/zok
-rwxr-xr-x root/root ./usr/games/zok-ai
-rw-r--r-- root/root ./usr/share/applications/zok.desktop
-rw-r--r-- root/root ./usr/share/doc/zok/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/zok/copyright"
for size in 96 128 192 256 512; do
  expected+="
-rw-r--r-- root/root ./usr/share/icons/hicolor/${size}x${size}/apps/zok.png"
done
expected+="
-rw-r--r-- root/root ./usr/share/man/man6/zok-ai.6.gz
-rw-r--r-- root/root ./usr/share/man/man6/zok.6.gz
-rw-r--r-- root/root ./usr/share/metainfo/org.zokgame.zok.metainfo.xml
-rw-r--r-- root/root ./usr/share/zok/plusvier.dat
-rw-r--r-- root/root ./usr/share/zok/weitzok.dat
-rw-r--r-- root/root ./usr/share/zok/zokdat.dat"
files=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $1, $2, $6}' | LC_ALL=C sort)
[ "$files" = "$(LC_ALL=C sort <<<"$expected")" ] ||
  fail "the package's files differ: $(diff <(LC_ALL=C sort <<<"$expected") <(echo "$files"))"
dpkg-deb --contents "$deb" | awk '{print $6}' | grep -vE '^\./(usr/.*)?$' &&
  fail "the package has files outside /usr"

unpacked="$work/unpacked"
dpkg -x "$deb" "$unpacked" || fail "dpkg -x failed"
for program in zok zok-ai; do
  readelf -S "$unpacked/usr/games/$program" | grep -q '\.symtab' && fail "$program is not stripped"
done
gzip -cd "$unpacked/usr/share/man/man6/zok.6.gz" | grep -q '^\.TH ZOK 6' || fail "zok.6.gz is no man page"
gzip -cd "$unpacked/usr/share/doc/zok/changelog.gz" | head -1 | grep -qF "zok ($version)" ||
  fail "the changelog does not start with this version"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$unpacked/usr/share/doc/zok/copyright" || fail "the copyright file is not machine-readable"
[ "$("$unpacked/usr/games/zok" --version)" = "zok $version" ] || fail "the unpacked zok has another version"

# The unpacked program plays a match with the unpacked data, its user folder
# the test's; damaged there, the data give the report that names them.
play_unpacked() {
  (
    unset ZOK_DATA_DIR
    export HOME="$work/home" XDG_DATA_HOME="$work/home/data"
    cd "$work" && "$unpacked/usr/games/zok" --headless --autoplay 1 >"$work/play.log" 2>&1
  )
}
play_unpacked || fail "the unpacked program failed: $(cat "$work/play.log")"
[ "$(stat -c %s "$work/home/data/zok/scorev2.dat" 2>/dev/null)" = 51 ] ||
  fail "the match left no record of 51 bytes in the user's folder"
data="$unpacked/usr/share/zok/plusvier.dat"
echo damaged >"$data"
play_unpacked && fail "the unpacked program did not read the unpacked data"
grep -qF "Bad number in data file in C:/ZOK/plusvier.dat" "$work/play.log" ||
  fail "the damaged unpacked data went unnoticed: $(cat "$work/play.log")"

desktop-file-validate "$unpacked/usr/share/applications/zok.desktop" >"$work/desktop.log" 2>&1 ||
  fail "desktop-file-validate: $(cat "$work/desktop.log")"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/org.zokgame.zok.metainfo.xml" \
  >"$work/metainfo.log" 2>&1 || fail "appstreamcli validate: $(cat "$work/metainfo.log")"
grep -qF "<binary>zok</binary>" "$unpacked/usr/share/metainfo/org.zokgame.zok.metainfo.xml" ||
  fail "the metainfo does not name the program"
grep -qF "<release version=\"$version\"" "$unpacked/usr/share/metainfo/org.zokgame.zok.metainfo.xml" ||
  fail "the metainfo's release is not $version"
# lintian's errors and warnings (its notes on hardening and the like are
# listed in the README); it says on standard error that it runs as root.
lintian "$deb" >"$work/lintian.log" 2>/dev/null
grep -E '^[EW]: ' "$work/lintian.log" && fail "lintian: $(cat "$work/lintian.log")"

finish "package"
