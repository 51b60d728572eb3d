#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when one is
# missing. Safe to run again. With ZOK_FUZZ=1 also what fuzzing needs. With
# --web also what the web build and its browser test need: Emscripten,
# Chromium, and Node.js with npm where there is no node yet (a node of its
# own brings its own npm, which Debian's npm would conflict with).
set -euo pipefail
packages=(cmake g++ libsdl2-dev googletest libgtest-dev libbenchmark-dev
  libpng-dev zlib1g-dev console-data xvfb xdotool nlohmann-json3-dev)
# The catalog of texts is checked with gettext's msgfmt.
packages+=(gettext)
# The whole-program tests compare pictures in Python; the window's own
# pictures are captured with xwd.
packages+=(python3 x11-apps)
# Speech: speech-dispatcher's client header (its library is loaded only when
# speech is on), and the service with its espeak-ng and dummy output modules
# for the speech test.
packages+=(libspeechd-dev speech-dispatcher speech-dispatcher-espeak-ng espeak-ng)
# The source checks (scripts/tidy.sh).
packages+=(clang-tidy)
# The window host answers X errors itself, and its tests make X requests.
packages+=(libx11-dev)
# The Debian package (scripts/package.sh) and its checks: dpkg-shlibdeps,
# lintian and the validators of the desktop entry and its metadata.
packages+=(dpkg-dev lintian appstream desktop-file-utils)
# Fuzzing (scripts/fuzz.sh) asks for clang and libFuzzer.
if [ "${ZOK_FUZZ:-0}" = 1 ]; then
  packages+=(clang libfuzzer-14-dev)
fi
if [ "${1:-}" = "--web" ]; then
  packages+=(emscripten chromium)
  command -v node >/dev/null 2>&1 || packages+=(nodejs npm)
  command -v python3 >/dev/null 2>&1 || packages+=(python3)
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
