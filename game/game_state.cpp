/*
 * Keeps the 1-based card lists of a GameState in step with their counts. Taking or removing a card
 * shifts the later ones over the gap and lowers the count, leaving a stale entry just past the
 * end, so readers must stop at the count. The accessors map a Player to that side's fields,
 * letting shared code serve both players.
 */
#include "game/game_state.hpp"

#include <cassert>

#include "game/events.hpp"

namespace zok {

GameEvents& GameEvents::none() {
  static GameEvents nobody;
  return nobody;
}

Card takeFromStack(GameState& s) {
  // Every draw makes sure there is a card to take (the refill, or no draw).
  assert(s.deckCount >= 1);
  if (s.deckCount < 1) return {};
  const Card top = s.deck[1];
  // The top card is copied out first because this shift overwrites element 1.
  for (int k = 2; k <= s.deckCount; ++k) s.deck[k - 1] = s.deck[k];
  --s.deckCount;
  return top;
}

void addToHand(GameState& s, Player player, Card card) {
  std::int16_t& count = countOf(s, player);
  // The 108 cards are conserved, so a hand is never full when it receives one.
  if (count >= kDeckSize) return;
  ++count;
  handOf(s, player)[count] = card;
}

void removeFromHand(GameState& s, Player player, int i) {
  std::int16_t& count = countOf(s, player);
  if (i < 1 || i > count) return;
  CardList& hand = handOf(s, player);
  for (int k = i + 1; k <= count; ++k) hand[k - 1] = hand[k];
  --count;
}

void layOnPile(GameState& s, Card card) {
  if (s.pileCount >= kDeckSize) return;  // as in addToHand: cannot happen
  ++s.pileCount;
  // Starts at the bottom so no card is overwritten before it has moved: with three cards, 3, 2 and
  // 1 go to 4, 3 and 2.
  for (int k = s.pileCount - 1; k >= 1; --k) s.pile[k + 1] = s.pile[k];
  s.pile[1] = card;
}

CardList& handOf(GameState& s, Player player) {
  return player == Player::Human ? s.humanHand : s.compHand;
}

const CardList& handOf(const GameState& s, Player player) {
  return player == Player::Human ? s.humanHand : s.compHand;
}

std::int16_t& countOf(GameState& s, Player player) {
  return player == Player::Human ? s.humanCount : s.compCount;
}

std::int16_t countOf(const GameState& s, Player player) {
  return player == Player::Human ? s.humanCount : s.compCount;
}

// Holds references, so writes through it change s itself.
TurnFlags turnFlagsOf(GameState& s, Player player) {
  if (player == Player::Human) return {s.humanTurnOver, s.humanPlaysAgain, s.humanHasDrawn};
  return {s.compTurnEnds, s.compPlaysAgain, s.compHasDrawn};
}

PenaltyFlags penaltyFlagsOn(GameState& s, Player player) {
  if (player == Player::Human) return {s.plusTwoOnHuman, s.plusFourOnHuman};
  return {s.plusTwoOnComp, s.plusFourOnComp};
}

}  // namespace zok
