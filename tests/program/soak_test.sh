#!/usr/bin/env bash
# The soak in short: a few hundred headless matches of the built-in player
# (200 in a sanitizer build), each followed through its trace and its
# high-score record by soak-check (scripts/soak.sh runs as many as asked).
# Arguments: the zok binary, the build directory, the source directory.
set -u
build_dir=$2
matches=300
ldd "$1" | grep -q libasan && matches=200
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
bash "$3/scripts/soak.sh" --build "$build_dir" "$matches" "$jobs"
