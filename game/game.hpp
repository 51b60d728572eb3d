#pragma once
// The one context every game procedure takes: the game's state, its picture
// stores, the platform services and whoever follows the game's events. A
// restart of the program is a fresh Game.
#include "game/events.hpp"
#include "game/game_state.hpp"
#include "game/pictures.hpp"
#include "platform/platform.hpp"

namespace zok {

struct Game {
  explicit Game(Platform& platform, GameEvents& followers = GameEvents::none())
      : p(platform), events(followers) {}
  Platform& p;
  GameEvents& events;
  GameState s{};
  Pictures pics;
};

}  // namespace zok
