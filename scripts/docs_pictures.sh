#!/usr/bin/env bash
# Writes the README's pictures into docs/: the screens of a whole headless
# run (the title, the instruction screens, the table at both levels, the
# colour dialog, a round's end, the high-score table; see
# tests/program/whole_run_script.py) and the art generator's contact sheet.
# The whole-run test fails when they are out of date.
#   bash scripts/docs_pictures.sh [BUILD_DIR]   (default: build; the program
#   is built there first)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bash scripts/setup.sh
cmake -S . -B "$build" >/dev/null
cmake --build "$build" --target zok -j"${ZOK_JOBS:-$(nproc)}" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/drive/zok" "$work/shots"
cp "$build"/data/*.dat "$work/drive/zok/"
python3 tests/program/whole_run_script.py >"$work/run.txt"
"$build/zok" --headless --script "$work/run.txt" --shot-dir "$work/shots" --drive-c "$work/drive" \
  --clock 12:00:00 --date 01-01-2000
while read -r shot picture; do
  cp "$work/shots/$shot.png" "docs/$picture.png"
  echo "docs/$picture.png"
done < <(python3 tests/program/whole_run_script.py --docs-pictures)
cp "$build/art/contact_sheet.png" docs/contact_sheet.png
echo "docs/contact_sheet.png"
