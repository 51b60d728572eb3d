#!/usr/bin/env bash
# The layer check: the repository follows the order, and a tree of small
# cases shows that each kind of include against it is caught and named.
# Arguments: the source directory.
set -u
source_dir=$1
check="$source_dir/scripts/check_layers.sh"
source "$1/tests/support/shell_test.sh"

bash "$check" "$source_dir" >"$work/repo.out" 2>&1 || fail "the repository breaks the order: $(cat "$work/repo.out")"

# file | the line it includes | whether the include is allowed
cases=(
  'game/deal.cpp|#include "table/table_screen.hpp"|no'
  'ai/plan.cpp|#include "frontend/start_up.hpp"|no'
  'platform/clock.cpp|#include "platform/host/virtual/virtual_host.hpp"|no'
  'platform/screen.hpp|  #  include "game/cards.hpp"|no'
  'platform/host/sdl/x.cpp|#include "game/game.hpp"|no'
  'table/x.hpp|#include "flow/options.hpp"|no'
  'flow/x.cpp|#include "tools/art/draw_kit.hpp"|no'
  'game/x.cpp|#include "nowhere/thing.hpp"|no'
  'platform/sound.hpp|#include "platform/host/host.hpp"|yes'
  'platform/host/virtual/x.cpp|#include "platform/screen.hpp"|yes'
  'game/rules.cpp|#include "platform/host/virtual/virtual_host.hpp"|no'
  'frontend/x.cpp|#include "platform/host/sdl/sdl_host.hpp"|no'
  'table/x.hpp|#include "platform/host/tone_stream.hpp"|no'
  'ai/x.cpp|#include "platform/host/host.hpp"|yes'
  'platform/host/sdl/x.cpp|#include "platform/host/tone_stream.hpp"|yes'
  'flow/main.cpp|#include "platform/host/sdl/sdl_host.hpp"|yes'
  'frontend/x.cpp|#include "ai/color_choice.hpp"|yes'
  'tests/game/x.cpp|#include "flow/program.hpp"|yes'
  'tools/art/x.cpp|#include "frontend/builtin_images.hpp"|yes'
  'bench/x.cpp|#include "tests/support/test_host.hpp"|yes'
  'bench/x.cpp|#include "tests/support/prompt_player.hpp"|yes'
  'flow/program.cpp|#include "tests/support/quick_start.hpp"|no'
  'frontend/x.cpp|#include "tests/support/prompt_player.hpp"|no'
  'game/x.cpp|#include <vector>|yes'
  'game/x.cpp|#include "beside.hpp"|yes'
)
for c in "${cases[@]}"; do
  IFS='|' read -r file include allowed <<<"$c"
  tree="$work/tree"
  rm -rf "$tree"
  mkdir -p "$tree/$(dirname "$file")"
  printf '// a case\n%s\n' "$include" >"$tree/$file"
  if bash "$check" "$tree" >"$work/case.out" 2>&1; then
    [ "$allowed" = yes ] || fail "$file with '$include' was let through"
  else
    [ "$allowed" = no ] || fail "$file with '$include' was refused: $(cat "$work/case.out")"
    header=$(sed -E 's/.*"([^"]+)".*/\1/' <<<"$include")
    grep -qF "$file:2: includes \"$header\"" "$work/case.out" ||
      fail "the report does not name $file:2 and $header: $(cat "$work/case.out")"
  fi
done

finish "layers"
