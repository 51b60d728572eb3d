#pragma once
// The three choices of the start-up: melodies, the player's name, the level.
#include <string>
#include <string_view>

#include "game/game.hpp"

namespace zok {

// "Mit Melodie  j / n" in big letters; one key (a key typed earlier counts);
// "n" or "N" sets melodyOff, any other key leaves melodies on. Ends on a
// cleared screen with text colour 15.
void askMelody(Game& g);

// The 108 cards in table order in four rows, "Deinen Namen bitte :" and the
// name field (lineEdit, 17 cells from row 18, column 41, in colour 12),
// which starts with startText (the game's own start: empty); sets
// playerName (playerNameFrom) and returns the text as the field returned
// it. Ends on a cleared screen with the notice about the Anfänger level at
// row 15.
std::string askName(Game& g, const std::string& startText = "");

// The level question blinking at row 13 (0.5 s shown, 0.2 s blanked, one key
// taken per blink) until "A" or "P" in either case (in English also "B"); sets openCards and
// levelName ("Beginner" with its cards face up, or "Profi") and startTime
// (hh:mm), then builds the first deck (buildDeck).
void askLevel(Game& g);

// What the level answer sets: openCards and levelName ("Beginner" with the
// cards face up, or "Profi"), startTime from the clock; then buildDeck.
void chooseLevel(Game& g, bool beginner);

// What the typed name becomes: "Nobody" for an empty one, the first 17
// characters, a-z in capitals (other characters as they are), then the
// special names: a name beginning FENO is "Mein Chef", LURA "Meine Chefin",
// ZILKA "Zuckerpuppe".
std::string playerNameFrom(std::string_view typed);
// The name as the screens show it: a special name's title in the run's
// language (the high-score file keeps the German title), any other as it is.
std::string_view shownName(Language language, std::string_view playerName);

}  // namespace zok
