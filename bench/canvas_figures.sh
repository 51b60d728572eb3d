#!/usr/bin/env bash
# Ways of drawing small moving boxes into a canvas, their CPU side by side in
# headless Chromium (bench/canvas_figures.mjs). Needs the browser test's
# tools: bash scripts/test.sh --web.
#   bash bench/canvas_figures.sh [WEB_BUILD_FOLDER] [--rounds N] [--seconds S] [--boxes N] [--ways a,b]
set -u
cd "$(dirname "$0")/.."
web=${1:-build-web}
if [ ! -d "$web/test-tools/node_modules/puppeteer-core" ]; then
  echo "canvas_figures: no browser test tools in $web/test-tools (bash scripts/test.sh --web)"
  exit 1
fi
exec node bench/canvas_figures.mjs --tools "$web/test-tools" "${@:2}"
