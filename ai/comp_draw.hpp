#pragma once
// The computer draws a card: the top card of the stack goes to the end of its
// hand, with the stack's side of a draw (the picture taken off with the last
// card, the counter, the refill) and the presenter's twitch and flight.
#include "ai/computer_presenter.hpp"
#include "game/events.hpp"
#include "game/game.hpp"

namespace zok {

// One card from the stack into the computer's hand; clears compTurnEnds and
// compPlaysAgain and sets compHasDrawn. A stack emptied by this draw is
// refilled from the pile before it returns. When no card is left to draw
// (every card but the pile's top is in the hands) nothing is drawn and only
// the flags change.
void compDrawCard(Game& g, ComputerPresenter& show, DrawReason reason);

}  // namespace zok
