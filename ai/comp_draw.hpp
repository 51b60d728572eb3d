#pragma once
// The computer draws a card: drawFromStack for the computer, with the
// presenter's twitch and flight at its fixed points.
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
