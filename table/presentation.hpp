#pragma once
// What every piece of the table presentation shares: the card pictures and
// their put; the fixed places and the pointer and sound helpers come from
// the game's own headers, which the model side uses too.
#include <span>
#include <string_view>

#include "game/cues.hpp"
#include "game/game.hpp"
#include "game/table_places.hpp"

namespace zok {

// The melody of a PlusTwo laid by the computer, which also greets a penalty
// card turned up at a deal the human begins.
inline constexpr std::string_view kPlusTwoMelody = "MBt180o3l8a#o4cl2dl8dl4dl8co3l2a#";

// Card picture 1-61 (61 the card back) and turn-over frame 1-5.
Picture cardPicture(const Game& g, int image);
Picture turnFrame(const Game& g, int frame);
// What the computer's card shows: its face at level Anfänger, else the back.
int compCardImage(const Game& g, const Card& c);

// Fills the colour indicator (the inside of the colour box) up to its white frame.
void paintIndicator(Game& g, int colour);

// Puts a picture with its top-left corner at (x, y).
void put(Game& g, int x, int y, const Picture& picture, PutAction action);

}  // namespace zok
