#pragma once
// Cards, colours and hands as the spoken announcements name them, from the
// sentence table in the run's language: "7 rot", "Stop blau", "Farbwechsel",
// "Plus 4".
#include <string>

#include "game/game_state.hpp"
#include "platform/catalog.hpp"

namespace zok {

// The colour 1-4 ("rot" ...); "" for a black code.
std::string spokenColor(Language language, int color);
// The value, then the colour where the card has one (a wild card on the pile
// carries the chosen colour).
std::string spokenCard(Language language, const Card& card);
// The cards in hand order, separated as the table says.
std::string spokenCards(Language language, const CardList& cards, int count);

}  // namespace zok
