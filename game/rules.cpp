#include "game/rules.hpp"

namespace zok {

bool isLegalPlay(const GameState& s, const Card& c) {
  const Card& t = topCard(s);
  // Colour codes are never 0, so an unset requestedColor matches nothing.
  return c.color == t.color || c.color == s.requestedColor || c.value == t.value ||
         c.value == CardValue::ColorChange ||
         (c.value == CardValue::PlusFour && t.value != CardValue::ColorChange);
}

bool hasPlayableCard(const GameState& s, Player player) {
  const Card& t = topCard(s);
  const CardList& hand = handOf(s, player);
  // Hand slots are counted from 1, so the last card sits at countOf itself.
  for (int i = 1; i <= countOf(s, player); ++i) {
    const Card& c = hand[i];
    if (c.value == t.value || c.color == t.color || c.value == CardValue::ColorChange ||
        (c.value == CardValue::PlusFour && t.value != CardValue::ColorChange)) {
      return true;
    }
  }
  return false;
}

void requestColor(GameState& s, std::int16_t color) {
  s.requestedColor = color;
  // No colour leaves the indicator's colour as it was.
  if (color != 0) s.requestedScreenColor = screenColorOf(color);
}

void applyColorChoice(GameState& s, std::int16_t color) {
  requestColor(s, color);
  s.pile[1].color = color;
}

std::int16_t mostFrequentColor(const CardList& hand, int count,
                               std::array<std::int16_t, 5>* counts) {
  // Slot 0 stays unused, so that a colour code 1-4 is its own index.
  std::array<std::int16_t, 5> c{};
  for (int i = 1; i <= count; ++i) {
    const std::int16_t color = hand[i].color;
    // The range test also keeps a colour code outside 1-4 from indexing past the array.
    if (color >= CardColor::Red && color <= CardColor::Blue) ++c[color];
  }
  // Every colour whose count is at least every other count overwrites the
  // result in turn, so a tie goes to the later colour.
  std::int16_t result = CardColor::Red;
  // With counts red 2, yellow 3, green 3, blue 1, yellow is taken first and green then replaces
  // it. With all counts 0 each colour passes in turn and blue remains.
  for (std::int16_t color = CardColor::Red; color <= CardColor::Blue; ++color) {
    bool highest = true;
    for (int other = CardColor::Red; other <= CardColor::Blue; ++other) {
      if (c[other] > c[color]) highest = false;
    }
    if (highest) result = color;
  }
  if (counts != nullptr) *counts = c;
  return result;
}

void putOnPile(GameState& s, const Card& c) {
  layOnPile(s, c);
  requestColor(s, 0);
}

namespace {

// No penalty card waits on the player any more.
void clearPenaltyOn(GameState& s, Player player) {
  const PenaltyFlags on = penaltyFlagsOn(s, player);
  on.plusTwo = on.plusFour = false;
  if (player == Player::Human) s.humanMayAnswer = false;
}

void addPenalty(GameState& s, Player layer, const Card& c) {
  const bool plusFour = c.value == CardValue::PlusFour;
  s.pendingDraw += plusFour ? 4 : 2;
  // Departure: a penalty card laid in answer moves the penalty on, and the
  // layer's own penalty flags are cleared at once rather than at the start of
  // the opponent's turn, so that the flags never show one penalty on both
  // players. Nothing reads them in between, so play is unchanged.
  clearPenaltyOn(s, layer);
  const PenaltyFlags on = penaltyFlagsOn(s, opponentOf(layer));
  (plusFour ? on.plusFour : on.plusTwo) = true;
}

}  // namespace

CardEffect applyCardEffect(GameState& s, Player layer, const Card& c) {
  CardEffect effect;
  const TurnFlags turn = turnFlagsOf(s, layer);
  if (isReplayCard(c)) {
    effect.movesAgain = true;
    turn.playsAgain = true;
    turn.hasDrawn = false;
    // The computer's turn goes on; the human's is never over while it lays.
    if (layer == Player::Computer) turn.over = false;
    return effect;
  }
  if (c.value == CardValue::PlusTwo || c.value == CardValue::PlusFour) addPenalty(s, layer, c);
  effect.choosesColor = isWildCard(c);
  turn.over = true;
  return effect;
}

Penalty pendingPenaltyOn(const GameState& s, Player player) {
  const bool human = player == Player::Human;
  // PlusFour is asked first, so if both flags were set the stricter answer rule would hold.
  if (human ? s.plusFourOnHuman : s.plusFourOnComp) return Penalty::PlusFour;
  if (human ? s.plusTwoOnHuman : s.plusTwoOnComp) return Penalty::PlusTwo;
  return Penalty::None;
}

bool isAnswerCard(Penalty penalty, const Card& c) {
  switch (penalty) {
    case Penalty::PlusFour:
      return c.value == CardValue::PlusFour;
    case Penalty::PlusTwo:
      return c.value == CardValue::PlusTwo || c.value == CardValue::PlusFour;
    case Penalty::None:
      break;
  }
  return false;
}

bool holdsAnswerCard(const GameState& s, Player player) {
  // Without a pending penalty this is Penalty::None and the result is false, even for a hand full
  // of PlusTwo cards.
  const Penalty penalty = pendingPenaltyOn(s, player);
  const CardList& hand = handOf(s, player);
  for (int i = 1; i <= countOf(s, player); ++i) {
    if (isAnswerCard(penalty, hand[i])) return true;
  }
  return false;
}

bool refusedWhileAnswering(const GameState& s, const Card& c) {
  return s.humanMayAnswer && !isAnswerCard(pendingPenaltyOn(s, Player::Human), c);
}

void penaltyTaken(GameState& s, Player player) {
  s.pendingDraw = 0;
  clearPenaltyOn(s, player);
}

void clearPenaltiesLaidBy(GameState& s, Player layer) {
  // A penalty is flagged on the player who must draw, so the layer's cards are found under the
  // opponent. pendingDraw is left alone.
  clearPenaltyOn(s, opponentOf(layer));
}

ZokPress pressZok(GameState& s) {
  if (s.humanCount > 2) return ZokPress::TooEarly;
  if (s.humanCount < 2 || s.zokCalled) return ZokPress::Ignored;
  const Card& t = topCard(s);
  for (int i = 1; i <= 2; ++i) {
    const Card& c = s.humanHand[i];
    if (c.value == t.value || c.color == t.color || isWildCard(c)) {
      s.zokCalled = true;
      return ZokPress::Accepted;
    }
  }
  return ZokPress::Ignored;
}

bool zokPenaltyDue(const GameState& s) {
  return s.humanCount == 1 && !s.zokCalled;
}

std::optional<Player> roundWinner(const GameState& s) {
  // The computer is asked first, in the same order as in roundEnd, so both name the same winner.
  if (s.compCount == 0) return Player::Computer;
  if (s.humanCount == 0) return Player::Human;
  return std::nullopt;
}

int handPoints(const GameState& s, Player player) {
  const CardList& hand = handOf(s, player);
  int points = 0;
  for (int i = 1; i <= countOf(s, player); ++i) points += cardPoints(hand[i].value);
  return points;
}

}  // namespace zok
