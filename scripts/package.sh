#!/usr/bin/env bash
# Builds the Debian package zok_VERSION_ARCH.deb in one command: installs
# what is missing, builds the program in build-package (a release build) and
# runs CPack's Debian generator there. Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build-package
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOK_BUILD_TESTS=OFF \
  -DZOK_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"${ZOK_JOBS:-$(nproc)}"
(cd "$build" && cpack -G DEB >/dev/null)
ls "$PWD/$build"/zok_*.deb
