#pragma once
// The waiting prompts of the start-up and end screens: a line that blinks
// until the player answers.
#include <string>
#include <string_view>

#include "game/game.hpp"

namespace zok {

// One blink: the text at (row, column) in colour 14 for shownSeconds, then
// blanked (blanks in colour 12) for blankSeconds; returns the key read at
// its end ("" for none). Leaves text colour 12.
std::string blinkPrompt(Game& g, int row, int column, std::string_view text, double shownSeconds,
                        double blankSeconds);

// Discards waiting keys, then blinks "Drücke eine Taste !" at row 29, column
// 30 (0.3 s shown, 0.3 s blanked) until, after a blink, a key can be read
// (and is consumed) or the mouse poll at that blink's start found a button
// down. Leaves text colour 15.
void pressAnyKey(Game& g);

// Reads and drops the keys typed so far (50 reads).
void discardWaitingKeys(Game& g);

}  // namespace zok
