#pragma once
// The small helpers every part of the game shares around what it shows: the
// mouse pointer hidden while drawing, and tones and melodies that are left
// out when melodies are off.
#include <string_view>

#include "game/game.hpp"

namespace zok {

void hidePointer(Game& g);
void showPointer(Game& g);

// A tone (durationTicks in clock ticks of 1/18.2 s) and a melody of the music
// macro language, both skipped when melodies are off.
void tone(Game& g, double frequencyHz, double durationTicks);
void melody(Game& g, std::string_view music);
// The system beep, skipped when melodies are off (the few beeps that sound
// regardless call the speaker themselves).
void beep(Game& g);

}  // namespace zok
