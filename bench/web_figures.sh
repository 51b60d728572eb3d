#!/usr/bin/env bash
# Figures of the web build (sizes, start-up, pace, CPU) in headless Chromium.
# Needs the web build and the browser test's tools: bash scripts/test.sh --web.
#   bash bench/web_figures.sh [WEB_BUILD_FOLDER]
set -u
cd "$(dirname "$0")/.."
web=${1:-build-web}
if [ ! -f "$web/zok.wasm" ] || [ ! -d "$web/test-tools/node_modules/puppeteer-core" ]; then
  echo "web_figures: no web build with its test tools in $web (bash scripts/test.sh --web)"
  exit 1
fi
exec node bench/web_figures.mjs --web "$web" --tools "$web/test-tools" "${@:2}"
