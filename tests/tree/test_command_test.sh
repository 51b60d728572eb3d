#!/usr/bin/env bash
# The test command (scripts/test.sh) in a stand-in tree whose set-up, build,
# source check, tests, fuzzing and soak only note that they ran (one of them failing, when
# asked): everything is installed at the start, a failure names the steps
# that did not run, the last line counts the steps, and the status tells.
# Arguments: the source directory.
set -u
source "$1/tests/support/shell_test.sh"

tree="$work/tree" bin="$work/bin"
mkdir -p "$tree/scripts" "$tree/tests/web" "$bin"
cp "$1/scripts/test.sh" "$tree/scripts/"
echo '{}' >"$tree/tests/web/package.json"
echo '{}' >"$tree/tests/web/package-lock.json"
# stand_in NAME WORD: a command that notes "WORD ARGS" and fails when
# $FAILING names the word.
stand_in() {
  cat >"$2" <<STAND_IN
#!/usr/bin/env bash
echo "$1\${ZOK_FUZZ:+ ZOK_FUZZ=\$ZOK_FUZZ}\${*:+ \$*}" >>"$work/calls"
[ "\${FAILING:-}" != "$1" ]
STAND_IN
  chmod +x "$2"
}
for name in setup web tidy fuzz soak; do stand_in "$name" "$tree/scripts/$name.sh"; done
for name in cmake ctest; do stand_in "$name" "$bin/$name"; done
cat >"$bin/npm" <<'NPM'
#!/usr/bin/env bash
mkdir -p node_modules/puppeteer-core
NPM
chmod +x "$bin/npm"

# arguments | failing step's word | status | last line | line naming what did not run
cases=(
  "||0|test.sh: 9 passed, 0 failed, 0 skipped|"
  "|ctest|1|test.sh: 6 passed, 1 failed, 2 skipped|test.sh: not run after the failure: fuzz, sanitizer soak"
  "--no-web|cmake|1|test.sh: 1 passed, 1 failed, 5 skipped|test.sh: not run after the failure: build, tidy, ctest, fuzz, sanitizer soak"
  "--sanitize||0|test.sh: 4 passed, 0 failed, 0 skipped|"
)
firsts=("setup ZOK_FUZZ=1 --web" "setup ZOK_FUZZ=1 --web" "setup ZOK_FUZZ=1" "setup")
for k in "${!cases[@]}"; do
  IFS='|' read -r args failing wanted last skipped <<<"${cases[$k]}"
  rm -f "$work/calls"
  rm -rf "$tree/build-web"
  # shellcheck disable=SC2086
  PATH="$bin:$PATH" FAILING=$failing ZOK_JOBS=2 bash "$tree/scripts/test.sh" $args \
    >"$work/out" 2>&1
  status=$?
  what="case $k (${args:-no arguments}${failing:+, $failing failing})"
  [ "$status" = "$wanted" ] || fail "$what: status $status, expected $wanted"
  [ "$(tail -n1 "$work/out")" = "$last" ] ||
    fail "$what: the last line is '$(tail -n1 "$work/out")', expected '$last'"
  if [ -n "$skipped" ] && ! grep -qxF "$skipped" "$work/out"; then
    fail "$what: no line '$skipped': $(cat "$work/out")"
  fi
  [ "$(head -n1 "$work/calls")" = "${firsts[$k]}" ] ||
    fail "$what: the first thing done is '$(head -n1 "$work/calls")', expected '${firsts[$k]}'"
  [ "$(grep -c '^setup' "$work/calls")" = 1 ] || fail "$what: set-up ran more than once"
done
finish "test command"
