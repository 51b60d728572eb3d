#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the
# native build's tests (a soak of 300 matches among them), the web build with
# its browser test in headless Chromium, then 30 s of fuzzing per fuzz target
# (scripts/fuzz.sh, in build-fuzz) and a soak of 200 matches built with the
# sanitizers (scripts/soak.sh, in build-asan).
#   --sanitize  the build uses AddressSanitizer and UndefinedBehaviorSanitizer
#               (in build-asan); the web build and the fuzzing are left to
#               the plain run
#   --no-web    leaves out the web build and its browser test
# ZOK_JOBS sets how many compilers and tests run at once (default: every core).
set -euo pipefail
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
if [ $web -eq 1 ]; then
  # It installs what is missing for the native build as well.
  bash scripts/web.sh --build
  # The browser test's driver (puppeteer-core; it downloads no browser),
  # installed again only when the lock file changed.
  tools=build-web/test-tools
  if ! cmp -s tests/web/package-lock.json "$tools/package-lock.json" ||
    [ ! -d "$tools/node_modules/puppeteer-core" ]; then
    mkdir -p "$tools"
    cp tests/web/package.json tests/web/package-lock.json "$tools/"
    (cd "$tools" && npm ci --no-audit --no-fund --loglevel=error)
  fi
  flags+=(-DZOK_WEB_BUILD_DIR="$PWD/build-web")
else
  bash scripts/setup.sh
  flags+=(-DZOK_WEB_BUILD_DIR=)
fi
jobs=${ZOK_JOBS:-$(nproc)}
cmake -S . -B "$build" "${flags[@]}" >/dev/null
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs"
if [ "$build" = build ]; then
  bash scripts/fuzz.sh 30
  bash scripts/soak.sh --sanitize 200 "$jobs"
fi
