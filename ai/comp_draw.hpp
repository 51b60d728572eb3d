#pragma once
// The computer draws a card: drawFromStack for the computer, with the
// presenter's twitch and flight at its fixed points.
#include "ai/computer_presenter.hpp"
#include "game/events.hpp"
#include "game/game.hpp"
#include "game/stack_draw.hpp"

namespace zok {

// One card from the stack into the computer's hand; clears compTurnEnds and
// compPlaysAgain and sets compHasDrawn. A stack emptied by this draw is
// refilled from the pile before it returns. When no card is left to draw
// (every card but the pile's top is in the hands) nothing is drawn and only
// the flags change.
void compDrawCard(Game& g, ComputerPresenter& show, DrawReason reason);

// The computer's presenter at the draw's fixed points: the twitch, the flight
// and the pointer, and the stack's own calls.
class ComputerDrawShow : public DrawPresenter {
 public:
  explicit ComputerDrawShow(ComputerPresenter& show);

  void drawBegan(Game& g) override;
  void cardTakenUp(Game& g) override;
  void cardReachedHand(Game& g) override;
  void drawEnded(Game& g) override;
  void deckScreenCleared(Game& g) override;
  void shuffleBegan(Game& g) override;
  void shuffleEnded(Game& g) override;
  void stackPictureReturned(Game& g) override;
  void stackPictureTakenOff(Game& g) override;
  void stackCountChanged(Game& g) override;

 private:
  ComputerPresenter& show_;
};

}  // namespace zok
