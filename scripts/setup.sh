#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when one is
# missing. Safe to run again. With ZOK_FUZZ=1 also what fuzzing needs.
set -euo pipefail
packages=(cmake g++ libsdl2-dev googletest libgtest-dev libbenchmark-dev
  libpng-dev zlib1g-dev console-data xvfb xdotool nlohmann-json3-dev)
# Fuzzing (scripts/fuzz.sh) asks for clang and libFuzzer.
if [ "${ZOK_FUZZ:-0}" = 1 ]; then
  packages+=(clang libfuzzer-14-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
