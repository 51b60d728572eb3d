#!/usr/bin/env bash
# Installs what is missing, builds everything, checks the sources with
# clang-tidy (scripts/tidy.sh; the plain run only) and runs every test: the
# native build's tests (a soak of 300 matches among them), the web build with
# its browser test in headless Chromium, then 30 s of fuzzing per fuzz target
# (scripts/fuzz.sh, in build-fuzz) and a soak of 200 matches built with the
# sanitizers (scripts/soak.sh, in build-asan).
#   --sanitize  the build uses AddressSanitizer and UndefinedBehaviorSanitizer
#               (in build-asan); the web build and the fuzzing are left to
#               the plain run
#   --no-web    leaves out the web build and its browser test
# ZOK_JOBS sets how many compilers and tests run at once (default: every core).
#
# Everything the run needs is installed first, so that a prompt for a
# password, if any, comes at the start. The steps run in order; once one
# fails the later ones are skipped and named. The last line counts the steps:
# "test.sh: N passed, N failed, N skipped"; the status is 1 when one failed.
set -uo pipefail
cd "$(dirname "$0")/.."
build=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
web=1
for arg in "$@"; do
  case "$arg" in
    --sanitize) build=build-asan; flags=(-DCMAKE_BUILD_TYPE=Debug -DZOK_SANITIZE=ON); web=0 ;;
    --web) web=1 ;;
    --no-web) web=0 ;;
    *) echo "test.sh: unknown argument $arg" >&2; exit 2 ;;
  esac
done
plain=0
[ "$build" = build ] && plain=1
jobs=${ZOK_JOBS:-$(nproc)}

# --- The steps ---------------------------------------------------------------

install_all() {
  local sets=()
  [ $web -eq 1 ] && sets=(--web)
  if [ $plain -eq 1 ]; then
    ZOK_FUZZ=1 bash scripts/setup.sh "${sets[@]}"
  else
    bash scripts/setup.sh "${sets[@]}"
  fi
}

# The browser test's driver (puppeteer-core; it downloads no browser),
# installed again only when the lock file changed.
browser_test_tools() {
  local tools=build-web/test-tools
  if ! cmp -s tests/web/package-lock.json "$tools/package-lock.json" ||
    [ ! -d "$tools/node_modules/puppeteer-core" ]; then
    mkdir -p "$tools"
    cp tests/web/package.json tests/web/package-lock.json "$tools/"
    (cd "$tools" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

configure() {
  if [ $web -eq 1 ]; then
    cmake -S . -B "$build" "${flags[@]}" -DZOK_WEB_BUILD_DIR="$PWD/build-web" >/dev/null
  else
    cmake -S . -B "$build" "${flags[@]}" -DZOK_WEB_BUILD_DIR= >/dev/null
  fi
}

steps=("install|install_all")
[ $web -eq 1 ] && steps+=("web build|bash scripts/web.sh --build" "browser test tools|browser_test_tools")
steps+=("configure|configure"
  "build|cmake --build $build -j$jobs")
[ $plain -eq 1 ] && steps+=("tidy|bash scripts/tidy.sh $build")
steps+=("ctest|ctest --test-dir $build --output-on-failure -j$jobs")
[ $plain -eq 1 ] && steps+=("fuzz|bash scripts/fuzz.sh 30" "sanitizer soak|bash scripts/soak.sh --sanitize 200 $jobs")

# --- Running them -------------------------------------------------------------

passed=() failed=() skipped=()
for step in "${steps[@]}"; do
  name=${step%%|*} command=${step#*|}
  if [ ${#failed[@]} -gt 0 ]; then
    skipped+=("$name")
    continue
  fi
  echo "test.sh: $name"
  # Each step stops at its first failing command.
  # shellcheck disable=SC2086
  (set -e; $command)
  status=$?
  if [ $status -eq 0 ]; then
    passed+=("$name")
  else
    echo "test.sh: $name FAILED (status $status)"
    failed+=("$name")
  fi
done

list() {
  local IFS=,
  echo "$*" | sed 's/,/, /g'
}
[ ${#failed[@]} -gt 0 ] && echo "test.sh: failed: $(list "${failed[@]}")"
[ ${#skipped[@]} -gt 0 ] && echo "test.sh: not run after the failure: $(list "${skipped[@]}")"
echo "test.sh: ${#passed[@]} passed, ${#failed[@]} failed, ${#skipped[@]} skipped"
[ ${#failed[@]} -eq 0 ]
