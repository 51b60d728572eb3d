#pragma once
// The one context every game procedure takes: the game's state, its picture
// stores and the platform services. A restart of the program is a fresh Game.
#include "game/game_state.hpp"
#include "game/pictures.hpp"
#include "platform/platform.hpp"

namespace zok {

struct Game {
  explicit Game(Platform& platform) : p(platform) {}
  Platform& p;
  GameState s{};
  Pictures pics;
};

}  // namespace zok
