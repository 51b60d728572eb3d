#include "game/scoring.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/rules.hpp"
#include "tests/game/game_test_support.hpp"

namespace zok {
namespace {

using test::card;
using test::colorChange;
using test::plusFour;
using test::setHand;
namespace C = CardColor;
namespace V = CardValue;

// Notes each penalty card drawn for the loser.
class DrawNote : public DrawPresenter {
 public:
  // Keeps the pointer and the reference without copying, so the text and the list must outlive
  // this object. The callers pass string literals and Recorder's own list.
  DrawNote(std::vector<std::string>& calls, const char* what) : calls_(calls), what_(what) {}
  void cardReachedHand(Game&) override { calls_.emplace_back(what_); }

 private:
  std::vector<std::string>& calls_;
  const char* what_;
};

// Notes the table's turns, the penalty draws among them.
class Recorder : public RoundEndPresenter {
 public:
  void roundEnding(Game&) override { calls.emplace_back("ending"); }
  void winnerMelody(Game&, Player winner) override {
    calls.emplace_back(winner == Player::Human ? "melody human" : "melody computer");
  }
  // The caller gets the presenter for the losing side, so each drawn card is noted under the right
  // player.
  DrawPresenter& penaltyDraw(Player loser) override {
    return loser == Player::Human ? humanDraw : computerDraw;
  }
  void humanHandRedrawn(Game&) override { calls.emplace_back("human hand"); }
  void positionShown(Game&) override { calls.emplace_back("position"); }
  void computerCardsRevealed(Game&, RevealPacing pacing) override {
    calls.emplace_back(pacing == RevealPacing::Retrace ? "reveal" : "reveal slowly");
  }
  void escapeMelody(Game&) override { calls.emplace_back("escape melody"); }
  void waitForPlayer(Game&) override { calls.emplace_back("wait"); }
  void nextRoundScreenCleared(Game&) override { calls.emplace_back("clear"); }
  // Both draw notes refer to this vector, so it is declared ahead of them. A copied Recorder would
  // still write its draws into the list of the one it was copied from.
  std::vector<std::string> calls;
  DrawNote humanDraw{calls, "draw human"};
  DrawNote computerDraw{calls, "draw computer"};
};

class Ends : public GameEvents {
 public:
  // Joins winner and points into one string, such as "human won, 107", so that a test can compare
  // both at once.
  void roundEnded(const Game&, Player winner, int points) override {
    seen.push_back(std::string(winner == Player::Human ? "human" : "computer") + " won, " +
                   std::to_string(points));
  }
  void matchEnded(const Game&, bool escaped) override {
    seen.emplace_back(escaped ? "escaped" : "match over");
  }
  std::vector<std::string> seen;
};

class Scoring : public ::testing::Test {
 protected:
  Scoring() { rig.platform.mouse.mouseInit(); }

  // The human has laid its last card; the computer holds these.
  void humanWonWith(std::initializer_list<Card> computer) {
    setHand(g.s, Player::Human, {});
    setHand(g.s, Player::Computer, computer);
    // Has to come after both hands are set, because the filling counts the cards in them.
    fillRest();
  }
  void computerWonWith(std::initializer_list<Card> human) {
    setHand(g.s, Player::Computer, {});
    setHand(g.s, Player::Human, human);
    fillRest();
  }
  void fillRest() {
    g.s.pile[1] = card(7, C::Red);
    g.s.pileCount = 1;
    g.s.deckCount = 0;
    // Tops up the deck until all cards together make kDeckSize. With four cards in one hand and
    // one on the pile, the deck gets kDeckSize - 5. They are all blue 9s, so a drawn card costs a
    // known 9 points.
    while (g.s.deckCount + g.s.compCount + g.s.humanCount + g.s.pileCount < kDeckSize) {
      g.s.deck[++g.s.deckCount] = card(9, C::Blue);
    }
  }

  // The order of these members matters: the game is constructed from the rig's platform and the
  // event list, so both must exist before it.
  test::TestRig rig;
  Ends ends;
  Game g{rig.platform, ends};
  Recorder table;
};

TEST_F(Scoring, TheComputerIsChargedEveryCardLeft) {
  humanWonWith({card(7, C::Green), card(V::Stop, C::Blue), colorChange(), plusFour()});
  // Starting at 10 shows that the round is added to the loser's total, giving 117. The event below
  // reports the 107 of this round alone.
  g.s.compPoints = 10;
  EXPECT_EQ(roundEnd(g, table), AfterRoundEnd::NextRound);
  EXPECT_EQ(g.s.compPoints, 10 + 107);
  EXPECT_EQ(g.s.humanPoints, 0);
  EXPECT_EQ(g.s.humanGamesWon, 1);
  EXPECT_EQ(g.s.compGamesWon, 0);
  EXPECT_EQ(ends.seen, (std::vector<std::string>{"human won, 107"}));
  EXPECT_EQ(table.calls, (std::vector<std::string>{"ending", "melody human", "position", "reveal",
                                                   "wait", "clear"}));
  EXPECT_EQ(g.s.deckCount, 108) << "the next round's deck is built";
}

TEST_F(Scoring, ALastPlusTwoMakesTheComputerDrawFirstAndPayForThoseCardsToo) {
  humanWonWith({card(3, C::Green)});
  // Replaces the first two filler cards, which are the ones drawn, since drawing starts at index
  // 1.
  g.s.deck[1] = card(V::PlusTwo, C::Red);
  g.s.deck[2] = card(4, C::Yellow);
  g.s.pendingDraw = 2;
  g.s.plusTwoOnComp = true;
  roundEnd(g, table);
  // The held 3, the drawn PlusTwo at 40 and the drawn 4 make 47. The PlusTwo counts as points but
  // starts no new penalty, as pendingDraw ends at 0.
  EXPECT_EQ(g.s.compPoints, 3 + 40 + 4);
  EXPECT_EQ(table.calls[2], "draw computer");
  EXPECT_EQ(table.calls[3], "draw computer");
  EXPECT_EQ(table.calls[4], "position");
  EXPECT_EQ(g.s.pendingDraw, 0);
  EXPECT_FALSE(g.s.plusTwoOnComp);
}

TEST_F(Scoring, TheHumanDrawsWhatItOwesAndItsHandIsRedrawn) {
  computerWonWith({card(5, C::Red)});
  g.s.pendingDraw = 4;
  g.s.plusFourOnHuman = true;
  roundEnd(g, table);
  // The held 5 plus four drawn 9s make 41, so the owed cards are drawn before the hand is counted.
  EXPECT_EQ(g.s.humanPoints, 5 + 4 * 9);
  EXPECT_EQ(g.s.compGamesWon, 1);
  // Skips the "ending" entry and compares the next seven. The hand is redrawn once, after the
  // fourth card and before the position is shown.
  EXPECT_EQ(std::vector<std::string>(table.calls.begin() + 1, table.calls.begin() + 8),
            (std::vector<std::string>{"melody computer", "draw human", "draw human", "draw human",
                                      "draw human", "human hand", "position"}));
  EXPECT_EQ(ends.seen, (std::vector<std::string>{"computer won, 41"}));
}

TEST_F(Scoring, AtExactly300PointsTheMatchIsOverAt299ItGoesOn) {
  struct Case {
    // The computer's points before the round. The 7 it still holds brings 293 to 300, which ends
    // the match, and 292 to 299, which does not.
    int before;
    AfterRoundEnd expected;
  } cases[] = {{293, AfterRoundEnd::MatchOver}, {292, AfterRoundEnd::NextRound}};
  for (const Case& c : cases) {
    // Both rows use the same game and recorders, so entries from the first round must go before
    // the second is checked.
    table.calls.clear();
    ends.seen.clear();
    humanWonWith({card(7, C::Green)});
    g.s.compPoints = static_cast<std::int16_t>(c.before);
    EXPECT_EQ(roundEnd(g, table), c.expected) << c.before + 7;
    const bool over = c.expected == AfterRoundEnd::MatchOver;
    EXPECT_EQ(matchDecided(g.s), over);
    EXPECT_EQ(ends.seen.back(), over ? "match over" : "human won, 7");
    // The position and the computer's cards are shown either way; only a
    // round that goes on waits for the player and builds the next deck.
    EXPECT_EQ(table.calls.back(), over ? "reveal" : "clear");
    EXPECT_EQ(matchLoser(g.s), over ? std::optional(Player::Computer) : std::nullopt);
  }
}

TEST_F(Scoring, AtAnfaengerTheComputerCardsAreNotTurnedOver) {
  // With openCards set the reveal step is skipped. The second half turns it off again but leaves
  // the computer's hand empty, which skips the step for a different reason.
  g.s.openCards = true;
  humanWonWith({card(7, C::Green)});
  roundEnd(g, table);
  EXPECT_EQ(std::count(table.calls.begin(), table.calls.end(), "reveal"), 0);
  g.s.openCards = false;
  computerWonWith({card(7, C::Green)});
  table.calls.clear();
  roundEnd(g, table);
  EXPECT_EQ(std::count(table.calls.begin(), table.calls.end(), "reveal"), 0)
      << "nothing left to turn over";
}

TEST_F(Scoring, EscapeShowsThePositionTurnsTheCardsSlowlyAndLeavesTheMatch) {
  humanWonWith({card(7, C::Green)});
  // Escape happens in mid-round, so the human needs a card again. The deck gives one up in return,
  // which keeps the total at kDeckSize.
  setHand(g.s, Player::Human, {card(2, C::Red)});
  g.s.deckCount = static_cast<std::int16_t>(g.s.deckCount - 1);
  escapeEnding(g, table);
  EXPECT_EQ(table.calls,
            (std::vector<std::string>{"position", "reveal slowly", "escape melody", "wait"}));
  EXPECT_TRUE(g.s.matchAborted);
  // Both totals started at 0 and stay there, although both players still hold cards. No round
  // result is reported either, just the escape.
  EXPECT_EQ(g.s.humanPoints + g.s.compPoints, 0) << "nobody is charged";
  EXPECT_EQ(ends.seen, (std::vector<std::string>{"escaped"}));
}

}  // namespace
}  // namespace zok
