#include "game/deal.hpp"

#include "game/deck.hpp"
#include "game/hand_order.hpp"
#include "game/rules.hpp"

namespace zok {
namespace {

constexpr int kHandSize = 7;
constexpr int kFirstPileCard = 2 * kHandSize + 1;  // stack card 15

void dealHands(Game& g, DealVariant variant, DealPresenter& presenter) {
  const Player first = variant == DealVariant::HumanBegins ? Player::Human : Player::Computer;
  const Player second = opponentOf(first);
  for (int k = 1; k <= kHandSize; ++k) {
    handOf(g.s, first)[k] = g.s.deck[2 * k - 1];
    presenter.cardDealt(g, variant, first, k);
    handOf(g.s, second)[k] = g.s.deck[2 * k];
    presenter.cardDealt(g, variant, second, k);
  }
}

// Stack cards 16..108 move up to 1..93.
void closeUpStackAfterDeal(GameState& s) {
  const int left = kDeckSize - kFirstPileCard;
  for (int k = 1; k <= left; ++k) s.deck[k] = s.deck[kFirstPileCard + k];
  s.deckCount = static_cast<std::int16_t>(left);
}

// Variant H: the indicator shows the computer's strongest colour at once;
// the computer's real choice follows with the first card's effect.
void provisionalColor(Game& g, DealPresenter& presenter) {
  if (!isWildCard(topCard(g.s))) return;
  const std::int16_t color = mostFrequentColor(g.s.compHand, g.s.compCount);
  requestColor(g.s, color);
  presenter.provisionalColorShown(g);
}

// The beginner, skipped by a turned-up Stop or SideChange.
void chooseBeginner(Game& g, DealVariant variant, DealPresenter& presenter) {
  const bool humanBegins = variant == DealVariant::HumanBegins;
  g.s.turnOwner = humanBegins ? TurnOwner::Human : TurnOwner::Computer;
  presenter.arrowTurned(g);
  if (isReplayCard(topCard(g.s))) {
    g.s.turnOwner = humanBegins ? TurnOwner::Computer : TurnOwner::Human;
    presenter.arrowTurned(g);
  }
}

// The first pile card acts as if laid by the player who does not begin; only
// the deal the human begins plays the penalty melody.
void firstCardEffect(Game& g, DealVariant variant, DealPresenter& presenter,
                     const ColorChoice& chooseColor) {
  GameState& s = g.s;
  const Player layer = variant == DealVariant::HumanBegins ? Player::Computer : Player::Human;
  const std::int16_t value = topCard(s).value;
  if (value == CardValue::PlusTwo || value == CardValue::PlusFour) {
    if (layer == Player::Computer && !s.melodyOff) presenter.penaltyMelody(g);
  }
  if (isWildCard(topCard(s))) chooseColor(g, layer);
  const PenaltyFlags on = penaltyFlagsOn(s, opponentOf(layer));
  if (value == CardValue::PlusTwo) {
    on.plusTwo = true;
    s.pendingDraw = 2;
  } else if (value == CardValue::PlusFour) {
    on.plusFour = true;
    s.pendingDraw = 4;
  }
}

}  // namespace

void dealRound(Game& g, DealVariant variant, DealPresenter& presenter,
               const ColorChoice& chooseColor) {
  GameState& s = g.s;
  s.compCount = kHandSize;
  s.humanCount = kHandSize;
  s.pileCount = 1;
  // Departure: a colour requested for the last wild card of the previous
  // round would otherwise still count in the legality test of the new one
  // (nothing else clears it before the first card is laid), letting the human
  // lay a card of that colour on a first pile card of another colour.
  requestColor(s, 0);
  presenter.tableLaid(g, variant);

  dealHands(g, variant, presenter);
  s.pile[1] = s.deck[kFirstPileCard];
  presenter.firstPileCardTurnedUp(g);
  if (variant == DealVariant::HumanBegins) provisionalColor(g, presenter);
  closeUpStackAfterDeal(s);
  sortHand(s.humanHand, s.humanCount);
  presenter.handsArranged(g);

  chooseBeginner(g, variant, presenter);
  firstCardEffect(g, variant, presenter, chooseColor);
  presenter.dealFinished(g);

  // The computer's dominant colour, as its opponent logic works it out.
  s.favoriteColor = mostFrequentColor(s.compHand, s.compCount, &s.colorCounters);
  s.idleSince = g.p.clock.clockSeconds();
}

}  // namespace zok
