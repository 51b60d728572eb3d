#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
#   --sanitize  the build uses AddressSanitizer and UndefinedBehaviorSanitizer
#               (in build-asan)
#   --web       also the web build and its browser test (CI always asks for it)
# ZOK_JOBS sets how many compilers run at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
web=0
[ "${CI:-}" = "true" ] && web=1
for arg in "$@"; do
  case "$arg" in
    --sanitize) build=build-asan; flags=(-DCMAKE_BUILD_TYPE=Debug -DZOK_SANITIZE=ON) ;;
    --web) web=1 ;;
    *) echo "test.sh: unknown argument $arg" >&2; exit 2 ;;
  esac
done
jobs=${ZOK_JOBS:-$(nproc)}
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
cmake -S . -B "$build" "${flags[@]}" >/dev/null
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs"
