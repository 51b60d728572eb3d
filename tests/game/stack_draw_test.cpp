#include "game/stack_draw.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/game_test_support.hpp"

namespace zok {
namespace {

using test::card;

// Notes every call with the drawing player's hand count and the stack count
// it sees.
class RecordingDraw : public DrawPresenter {
 public:
  explicit RecordingDraw(Player player) : player_(player) {}

  void drawBegan(Game& g) override { note(g, "began"); }
  void cardTakenUp(Game& g) override { note(g, "takenUp"); }
  void cardReachedHand(Game& g) override { note(g, "reached"); }
  void drawEnded(Game& g) override { note(g, "ended"); }

  std::vector<std::string> calls;

 private:
  void note(const Game& g, const char* call) {
    calls.push_back(std::string(call) + " hand " + std::to_string(countOf(g.s, player_)) +
                    " stack " + std::to_string(g.s.deckCount));
  }
  Player player_;
};

class StackDrawTest : public test::GameTest {
 protected:
  // A card back for the stack picture the last card takes off.
  StackDrawTest() {
    g.p.screen.fillBox(0, 0, 39, 50, 9);
    EXPECT_TRUE(getBlock(g.p.screen, 0, 0, 39, 50, g.pics.cards.slot(Pictures::kCardBackImage)));
    g.p.screen.clearScreen();
  }

  // A hand of two, `stack` cards on the stack and `pile` cards on the pile,
  // the draw flags the opposite of what a draw leaves.
  void position(Player player, int stack, int pile) {
    GameState& s = g.s;
    countOf(s, player) = 0;
    addToHand(s, player, card(1, CardColor::Red));
    addToHand(s, player, card(2, CardColor::Red));
    s.deckCount = 0;
    for (int i = 1; i <= stack; ++i) s.deck[++s.deckCount] = card(7, CardColor::Green);
    s.pileCount = 0;
    for (int i = 0; i < pile; ++i) layOnPile(s, card(5, CardColor::Blue));
    s.humanHasDrawn = false, s.humanPlaysAgain = true, s.humanMayAnswer = true;
    s.compHasDrawn = false, s.compPlaysAgain = true, s.compTurnEnds = true;
  }

  void expectDrawFlags(Player player) {
    const GameState& s = g.s;
    if (player == Player::Human) {
      EXPECT_TRUE(s.humanHasDrawn);
      EXPECT_FALSE(s.humanPlaysAgain);
      EXPECT_FALSE(s.humanMayAnswer);
    } else {
      EXPECT_TRUE(s.compHasDrawn);
      EXPECT_FALSE(s.compPlaysAgain);
      EXPECT_FALSE(s.compTurnEnds);
    }
  }
};

// The presenter sees the card in the hand while the stack still holds it,
// then the stack closed up; a last card's empty stack is refilled before the
// draw ends, and with nothing to take only the flags change.
TEST_F(StackDrawTest, EachPlayerDrawsThroughTheSameSteps) {
  struct Case {
    const char* what;
    int stack, pile;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"a card of several",
       3,
       1,
       {"began hand 2 stack 3", "takenUp hand 3 stack 3", "reached hand 3 stack 2",
        "ended hand 3 stack 2"}},
      {"the last card, the pile refills",
       1,
       5,
       {"began hand 2 stack 1", "takenUp hand 3 stack 1", "reached hand 3 stack 0",
        "ended hand 3 stack 4"}},
      {"nothing to take", 0, 1, {"began hand 2 stack 0", "ended hand 2 stack 0"}},
  };
  for (const Player player : {Player::Human, Player::Computer}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (player == Player::Human ? ", human" : ", computer"));
      position(player, c.stack, c.pile);
      RecordingDraw show(player);
      drawFromStack(g, player, DrawReason::Move, show);
      EXPECT_EQ(show.calls, c.calls);
      expectDrawFlags(player);
    }
  }
}

}  // namespace
}  // namespace zok
