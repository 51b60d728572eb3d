#!/usr/bin/env bash
# What a hidden tab costs, the game's page beside baseline pages, in headless
# Chromium (bench/hidden_figures.mjs). Needs the web build and the browser
# test's tools: bash scripts/test.sh --web. Several builds, comma-separated,
# take turns in each round.
#   bash bench/hidden_figures.sh [WEB_BUILD_FOLDERS] [--rounds N] [--seconds S] [--no-baselines] [--as-player]
set -u
cd "$(dirname "$0")/.."
webs=${1:-build-web}
tools=build-web/test-tools
if [ ! -d "$tools/node_modules/puppeteer-core" ]; then
  echo "hidden_figures: no browser test tools in $tools (bash scripts/test.sh --web)"
  exit 1
fi
IFS=, read -ra folders <<<"$webs"
for web in "${folders[@]}"; do
  if [ ! -f "$web/zok.wasm" ]; then
    echo "hidden_figures: no web build in $web (bash scripts/web.sh --build)"
    exit 1
  fi
done
exec node bench/hidden_figures.mjs --webs "$webs" --tools "$tools" "${@:2}"
