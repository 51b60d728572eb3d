#pragma once
// The prompt that ends each instruction screen.
#include "game/game.hpp"
#include "table/key_prompt.hpp"

namespace zok {

// Discards waiting keys, then blinks "Drücke eine Taste !" until a key or a
// mouse button (blinkKeyPrompt). Leaves text colour 15.
void pressAnyKey(Game& g);

}  // namespace zok
