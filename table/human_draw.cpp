#include "table/human_draw.hpp"

#include "game/stack_draw.hpp"
#include "table/animations.hpp"
#include "table/hand_layout.hpp"
#include "table/presentation.hpp"

namespace zok {
namespace {

// The human's draw on the table.
class HumanDrawShow : public DrawPresenter {
 public:
  void drawBegan(Game& g) override { hidePointer(g); }
  void cardTakenUp(Game& g) override { turnUpCard(g, g.s.humanHand[g.s.humanCount].image); }
  // The row for the new count, with the old cards in place and the new one
  // flying from the stack to its place at the end.
  void cardReachedHand(Game& g) override {
    GameState& s = g.s;
    layoutHumanHand(g);
    g.p.screen.fillBox(kRowLeft, kHumanRowY, kRowRight, kHumanRowBottom, 0);
    putHandRow(g, Player::Human, s.humanCount - 1, kHumanRowY, PutAction::Pset);
    const int image = s.humanHand[s.humanCount].image;
    const int x = humanCardX(s, s.humanCount);
    dealFlight(g, image, x, kHumanRowY);
    put(g, x, kHumanRowY, cardPicture(g, image), PutAction::Pset);
  }
  void drawEnded(Game& g) override { showPointer(g); }
};

}  // namespace

void humanDrawCard(Game& g, DrawReason reason) {
  HumanDrawShow show;
  drawFromStack(g, Player::Human, reason, show);
}

}  // namespace zok
