#include "ai/comp_draw.hpp"

#include "game/stack_draw.hpp"

namespace zok {
namespace {

// The computer's presenter at the draw's fixed points.
class ComputerDrawShow : public DrawPresenter {
 public:
  explicit ComputerDrawShow(ComputerPresenter& show) : show_(show) {}

  void drawBegan(Game& g) override { show_.pointerHidden(g); }
  void cardTakenUp(Game& g) override { show_.stackTwitched(g); }
  void cardReachedHand(Game& g) override { show_.drawnCardFlown(g); }
  void drawEnded(Game& g) override { show_.pointerShown(g); }
  void deckScreenCleared(Game& g) override { show_.deckScreenCleared(g); }
  void shuffleBegan(Game& g) override { show_.shuffleBegan(g); }
  void shuffleEnded(Game& g) override { show_.shuffleEnded(g); }
  void stackPictureReturned(Game& g) override { show_.stackPictureReturned(g); }
  void stackPictureTakenOff(Game& g) override { show_.stackPictureTakenOff(g); }
  void stackCountChanged(Game& g) override { show_.stackCountChanged(g); }

 private:
  ComputerPresenter& show_;
};

}  // namespace

void compDrawCard(Game& g, ComputerPresenter& show, DrawReason reason) {
  ComputerDrawShow drawShow(show);
  drawFromStack(g, Player::Computer, reason, drawShow);
}

}  // namespace zok
