#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window.
# Arguments are passed on to the game (for example --scale 2 or --fullscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target zok
exec ./build/zok "$@"
