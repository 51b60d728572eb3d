#!/usr/bin/env bash
# The game in a web page, in headless Chromium, against the headless runner.
# Arguments: the zok binary, the web build folder (empty: the web build was
# not asked for, and the test skips itself), the build folder.
set -u
zok=$1
web=$2
build=$3
if [ -z "$web" ]; then
  echo "SKIP: the web build was not asked for (bash scripts/test.sh --web asks for it; CI does)"
  exit 77
fi
tools="$web/test-tools"
for need in "$web/zok.html" "$web/zok.js" "$web/zok.wasm" "$web/zok.data" \
  "$tools/node_modules/puppeteer-core"; do
  if [ ! -e "$need" ]; then
    echo "FAIL: $need is missing (bash scripts/test.sh --web makes it)"
    exit 1
  fi
done
# What the test leaves (the headless runner's shots) stays for a look.
work="$build/browser-test"
rm -rf "$work"
mkdir -p "$work"
exec node "$(dirname "$0")/browser_test.mjs" --zok "$zok" --web "$web" --tools "$tools" --work "$work"
