#!/usr/bin/env bash
# The game in a web page: installs what is missing, builds build-web/
# (zok.html with zok.js, zok.wasm and zok.data, the icons, the manifest, the
# service worker and their .gz and .br copies) and serves it on this machine,
# each file compressed when the browser accepts it (scripts/web_server.py).
#   bash scripts/web.sh             build, then serve on http://127.0.0.1:8000/zok.html
#   bash scripts/web.sh --port N    serve on port N
#   bash scripts/web.sh --build     build only (the test command does this)
# A build folder that exists is built on, not anew.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=1
port=8000
while [ $# -gt 0 ]; do
  case "$1" in
    --build) serve=0 ;;
    --port) port=${2:?--port needs a number}; shift ;;
    *) echo "web.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done
case "$port" in *[!0-9]* | "") echo "web.sh: --port needs a number" >&2; exit 2 ;; esac
jobs=${ZOK_JOBS:-$(nproc)}
bash scripts/setup.sh --web
# The web build runs the native build's tools (the font table, the art generator).
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs" --target zok_font_table zok_art
# Debian's Emscripten finds its optimizer's JavaScript modules there.
export NODE_PATH=/usr/share/nodejs
if [ ! -f build-web/CMakeCache.txt ]; then
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DZOK_HOST_TOOLS_DIR="$PWD/build" \
    >/dev/null
fi
cmake --build build-web -j"$jobs"
if [ "$serve" -eq 1 ]; then
  echo "ZOK in the browser: http://127.0.0.1:$port/zok.html (Ctrl+C ends the server)"
  exec python3 scripts/web_server.py --port "$port" --bind 127.0.0.1 --directory build-web
fi
