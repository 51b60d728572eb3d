#pragma once
// Dealing a round: the card moves, the first pile card and its effect, and
// who begins. dealRound does the model's work itself and calls a
// DealPresenter at the fixed points where the table presentation takes its
// turn; the colour for a black first card comes from a ColorChoice (the
// computer's and the human's choices live in the layers above the model).
//
// Order of one deal, with the presenter's calls marked ->:
//   compCount = humanCount = 7, pileCount = 1
//   -> tableLaid                    fixed pictures, status panel, hands laid out for 7
//   for k = 1..7, two cards in the variant's order:
//      hand card k given           -> cardDealt(player, k)
//   pile(1) = stack card 15        -> firstPileCardTurnedUp
//   variant H, black first card: provisional requestedColor
//                                  -> provisionalColorShown
//   stack closes up to 93 cards, the human's hand sorted
//                                  -> handsArranged   lay out and redraw hands, ring
//   turnOwner = the beginner       -> arrowTurned     (turns towards turnOwner)
//   a first Stop/SideChange skips: turnOwner = the other player
//                                  -> arrowTurned     (once more)
//   effect of the first pile card, as if laid by the player who does not
//   begin                          -> penaltyMelody (variant H), and the
//                                     ColorChoice of that player for a black card
//                                  -> dealFinished    stack counter
//   favoriteColor and colorCounters worked out, idleSince = clockSeconds
#include <functional>

#include "game/game.hpp"

namespace zok {

class DealPresenter {
 public:
  virtual ~DealPresenter() = default;

  // The counts are already 7, 7 and 1; nothing has been dealt yet.
  virtual void tableLaid(Game&, DealVariant) {}
  // Hand card k (1-7) of that player has just been given; show its flight
  // from the stack and the step's tone (the human's lasts 1 tick in variant
  // H, 3 in variant C).
  virtual void cardDealt(Game&, DealVariant, Player, int /*k*/) {}
  // pile[1] has been turned up: turn it over at the stack, move it to the pile.
  virtual void firstPileCardTurnedUp(Game&) {}
  // Variant H with a ColorChange or PlusFour turned up: requestedColor and
  // requestedScreenColor hold the provisional colour for the indicator.
  virtual void provisionalColorShown(Game&) {}
  // All cards are in place (stack 93), the human's sorted: lay out and draw
  // both hands, the ring.
  virtual void handsArranged(Game&) {}
  // turnOwner has just been set: turn the arrow with the deal's pacing
  // towards that player (to the human 0 -> 180, to the computer 180 -> 360).
  virtual void arrowTurned(Game&) {}
  // A PlusTwo or PlusFour turned up in variant H; called only with melodies on.
  virtual void penaltyMelody(Game&) {}
  // The first card's effect is done: show the stack counter.
  virtual void dealFinished(Game&) {}
};

// The colour for a black first card, chosen by that player: the computer in
// variant H, the human in variant C. It leaves the colour in requestedColor,
// requestedScreenColor and pile[1].color (applyColorChoice does exactly that).
using ColorChoice = std::function<void(Game&, Player chooser)>;

// Deals a round from the shuffled stack of buildDeck.
void dealRound(Game& g, DealVariant variant, DealPresenter& presenter,
               const ColorChoice& chooseColor);

}  // namespace zok
