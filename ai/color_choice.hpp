#pragma once
// The colour the computer asks for after its ColorChange or PlusFour, and its
// favourite colour.
#include "game/game.hpp"

namespace zok {

// Called after a ColorChange or PlusFour of the computer has been put on the
// pile, while the card is still in its hand (black, so it is not counted):
// requests the hand's most frequent colour, or against a human with few cards
// a random one when the wild card below already asked for that colour and no
// PlusTwo of it backs the choice; blinks the colour indicator three times with
// tones (silent with melodies off, same duration) and leaves it filled; writes
// the colour into the top pile card. Hides the pointer meanwhile and shows it
// afterwards.
void chooseColor(Game& g);

// The most frequent colour of the computer's hand into favoriteColor, its
// counts into colorCounters.
void findFavoriteColor(Game& g);

}  // namespace zok
