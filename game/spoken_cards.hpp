#pragma once
// Cards, colours and hands as the spoken announcements name them, from the
// sentence table: "7 rot", "Stop blau", "Farbwechsel", "Plus 4".
#include <string>

#include "game/game_state.hpp"

namespace zok {

// The colour 1-4 ("rot" ...); "" for a black code.
std::string spokenColor(int color);
// The value, then the colour where the card has one (a wild card on the pile
// carries the chosen colour).
std::string spokenCard(const Card& card);
// The cards in hand order, separated as the table says.
std::string spokenCards(const CardList& cards, int count);

}  // namespace zok
