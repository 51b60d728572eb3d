#pragma once
// The computer's colour choice and favourite colour, the reordering that puts
// its Stop and SideChange cards first, and two tactics of its selection rules.
#include "ai/computer_presenter.hpp"
#include "game/game.hpp"

namespace zok {

// Called after a ColorChange or PlusFour of the computer has been put on the
// pile, while the card is still in its hand (black, so it is not counted):
// requests the hand's most frequent colour, or against a human with few cards
// a random one when the wild card below already asked for that colour and no
// PlusTwo of it backs the choice, written into the top pile card too; the
// presenter blinks the indicator (the computer's move reports the colour
// with the card).
void chooseColor(Game& g, ComputerPresenter& show);
// chooseColor with the pointer shown meanwhile, hidden again after it.
void chooseColorPointerShown(Game& g, ComputerPresenter& show);

// The most frequent colour of the computer's hand into favoriteColor, its
// counts into colorCounters.
void findFavoriteColor(Game& g);

// Stop and SideChange cards to the front of the computer's hand, every other
// card after them, each group in its previous order.
void replayCardsFirst(GameState& s);
// drawCompHand: replayCardsFirst, then the hand is laid out and redrawn.
void drawCompHand(Game& g, ComputerPresenter& show);

// compCount times: one exchange pass of replayCardsFirst, drawCompHand and a
// system beep. Selects nothing.
void replayTactic(Game& g, ComputerPresenter& show);
// drawCompHand, findFavoriteColor, then selects the first card whose colour
// is both the top colour and favoriteColor and whose value is below 10.
// Returns its position, 0 when there is none.
int favoriteNumberTactic(Game& g, ComputerPresenter& show);

}  // namespace zok
