#!/usr/bin/env bash
# Fails when a source file includes a header from a folder above its own in
# the layer order, naming the file and the include:
#
#   platform (the services, and the Host interface platform/host/host.hpp)
#     <- platform/host/* (the hosts)  <- game <- ai <- table <- frontend <- flow
#     <- tools, tests, bench (which may include anything)
#
# The hosts are fenced off: besides each other, only flow/ (which picks the
# host a run uses) and tools, tests and bench include them; game/, ai/,
# table/ and frontend/ know the Host interface alone. The test drivers
# (tests/support) are above every folder of the program, so none of them
# reaches for one.
#
# Usage: check_layers.sh [SOURCE_DIR]   (default: the repository)
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
cd "$root"

# The layer of a path below the source folder, or nothing when it has none.
layer_of() {
  case $1 in
    platform/host/host.hpp) echo 0 ;;
    platform/host/*) echo 1 ;;
    platform/*) echo 0 ;;
    game/*) echo 2 ;;
    ai/*) echo 3 ;;
    table/*) echo 4 ;;
    frontend/*) echo 5 ;;
    flow/*) echo 6 ;;
    tools/* | tests/* | bench/*) echo 7 ;;
  esac
}

violations=0
while IFS= read -r file; do
  file=${file#./}
  own=$(layer_of "$file")
  [ -n "$own" ] || continue
  while IFS=: read -r line include; do
    header=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$include")
    [[ $header == */* ]] || continue  # a header beside the file
    theirs=$(layer_of "$header")
    if [ -z "$theirs" ]; then
      echo "$file:$line: includes \"$header\", which is in no layer of the order"
      violations=$((violations + 1))
    elif [ "$theirs" -gt "$own" ]; then
      echo "$file:$line: includes \"$header\" from a layer above its own"
      violations=$((violations + 1))
    elif [ "$theirs" -eq 1 ] && [ "$own" -ge 2 ] && [ "$own" -le 5 ]; then
      echo "$file:$line: includes \"$header\", a host, which only flow/ may"
      violations=$((violations + 1))
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find . -path ./build -prune -o -path './build-*' -prune -o -path ./.git -prune -o \
  -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' -o -name '*.cc' \) -print | sort)

if [ "$violations" -gt 0 ]; then
  echo "layers: $violations include(s) against the layer order"
  exit 1
fi
echo "layers: every include follows the layer order"
