/*
 * Draws cards for the computer by giving drawFromStack an adapter that passes each stage of the
 * draw on to the computer's presenter.
 */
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

 private:
  // Held by reference: the presenter must outlive the adapter, which compDrawCard creates for a
  // single draw.
  ComputerPresenter& show_;
};

}  // namespace

void compDrawCard(Game& g, ComputerPresenter& show, DrawReason reason) {
  ComputerDrawShow drawShow(show);
  drawFromStack(g, Player::Computer, reason, drawShow);
}

}  // namespace zok
