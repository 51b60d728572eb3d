#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the native build's own
# sources: every file of compile_commands.json in the project's folders, the
# headers they include with them. Prints each finding once and exits 1 when
# there is one.
#   BUILD_DIR  where compile_commands.json is (default: build)
# ZOK_JOBS sets how many files are checked at once (default: every core).
# The sources built only for the web page and the fuzz targets are not in the
# native build's compile commands, so they are not checked.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=${ZOK_JOBS:-$(nproc)}
database=$build/compile_commands.json
if [ ! -f "$database" ]; then
  echo "tidy.sh: no $database (configure with CMAKE_EXPORT_COMPILE_COMMANDS)" >&2
  exit 2
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# A file compiled for two targets is checked once; generated files are not.
root=$PWD
folders='ai|bench|flow|frontend|game|platform|table|tests|tools'
python3 - "$database" "$root" "$folders" >"$out/files" <<'PY'
import json, re, sys
database, root, folders = sys.argv[1:]
own = re.compile(re.escape(root) + r"/(" + folders + r")/")
seen = []
for entry in json.load(open(database)):
    path = entry["file"]
    if own.match(path) and path not in seen:
        seen.append(path)
print("\n".join(seen))
PY
count=$(wc -l <"$out/files")

# One output file a source file; the status says whether it had findings.
check() {
  local n=$1 file=$2
  if ! clang-tidy -p "$build" --quiet "$file" >"$out/$n.txt" 2>"$out/$n.err"; then
    echo "$file" >>"$out/$n.failed"
  fi
}
export -f check
export build out
nl -nln -w1 -s' ' "$out/files" | xargs -P "$jobs" -L1 bash -c 'check "$0" "$1"'

# A finding in a header comes once per file that includes it: print each once.
find "$out" -name '*.txt' | sort -V | xargs -r cat | awk '
  /^[^ ].*:[0-9]+:[0-9]+: (warning|error): / { show = !seen[$0]++ }
  show' >"$out/findings"
failed=$(find "$out" -name '*.failed' | wc -l)
findings=$(grep -cE '^[^ ].*:[0-9]+:[0-9]+: (warning|error): ' "$out/findings" || true)
if [ "$failed" -gt 0 ]; then
  cat "$out/findings"
  # A file that failed without a finding of its own (clang-tidy could not
  # parse it, or crashed) shows what clang-tidy said.
  for mark in "$out"/*.failed; do
    n=$(basename "$mark" .failed)
    if ! grep -qE ': (warning|error): ' "$out/$n.txt"; then
      echo "tidy.sh: clang-tidy failed on $(cat "$mark"):"
      tail -n 20 "$out/$n.err"
    fi
  done
  echo "tidy.sh: $findings finding(s) in $failed of $count files"
  exit 1
fi
echo "tidy.sh: $count files clean"
