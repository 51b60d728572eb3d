/*
 * Connects the stack's draw to the computer's presenter: compDrawCard wraps the presenter in a
 * ComputerDrawShow and passes that to drawFromStack, which does the drawing. Each callback only
 * forwards to the presenter and changes no game state itself.
 */
#include "ai/comp_draw.hpp"

#include "game/stack_draw.hpp"

namespace zok {
ComputerDrawShow::ComputerDrawShow(ComputerPresenter& show) : show_(show) {}

// Pairs with drawEnded, which shows the pointer again.
void ComputerDrawShow::drawBegan(Game& g) {
  show_.pointerHidden(g);
}
void ComputerDrawShow::cardTakenUp(Game& g) {
  show_.stackTwitched(g);
}
void ComputerDrawShow::cardReachedHand(Game& g) {
  show_.drawnCardFlown(g);
}
void ComputerDrawShow::drawEnded(Game& g) {
  show_.pointerShown(g);
}
void ComputerDrawShow::deckScreenCleared(Game& g) {
  show_.deckScreenCleared(g);
}
void ComputerDrawShow::shuffleBegan(Game& g) {
  show_.shuffleBegan(g);
}
void ComputerDrawShow::shuffleEnded(Game& g) {
  show_.shuffleEnded(g);
}
void ComputerDrawShow::stackPictureReturned(Game& g) {
  show_.stackPictureReturned(g);
}
void ComputerDrawShow::stackPictureTakenOff(Game& g) {
  show_.stackPictureTakenOff(g);
}
void ComputerDrawShow::stackCountChanged(Game& g) {
  show_.stackCountChanged(g);
}

void compDrawCard(Game& g, ComputerPresenter& show, DrawReason reason) {
  // The adapter lives for this one call only, so no reference to it may be kept.
  ComputerDrawShow drawShow(show);
  drawFromStack(g, Player::Computer, reason, drawShow);
}

}  // namespace zok
