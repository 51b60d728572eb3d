#pragma once
// The blinking "Drücke eine Taste !" that waits for the player at the end of
// a round and of an Escape ending.
#include "game/game.hpp"

namespace zok {

// Reads and drops up to 50 waiting keys.
void discardWaitingKeys(Game& g);

// Repeats until, after a blink, a key can be read (and is taken) or the mouse
// poll at that blink's start found a button down: the prompt at row 29,
// column 30 in colour 14 for 0.3 s, then 19 blanks in colour 12 for 0.3 s.
// Leaves the text colour at 15.
void blinkKeyPrompt(Game& g);

}  // namespace zok
