// The opponent on many random positions: every card it selects or lays may
// be laid, and the 108 cards stay 108.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "ai/card_selection.hpp"
#include "ai/computer_turn.hpp"
#include "tests/ai/ai_test_support.hpp"

namespace zok {
namespace {

// Deals random but reproducible mid-game positions and runs the opponent on them. Each pass of a
// test calls deal(), which rebuilds the whole state from a full stack, and keeps a text of the
// position before the computer acts, so that a failure can be read without a debugger. One test
// checks the bare card selection, the other a whole computer turn with its card count.
class RandomPositions : public test::GameTest {
 protected:
  int between(int lowest, int highest) {
    return std::uniform_int_distribution<int>(lowest, highest)(rng);
  }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng); }

  // A wild card that came back from a refilled stack carries a colour.
  void maybeColour(Card& c) {
    if (isWildCard(c) && chance(0.2)) c.color = static_cast<std::int16_t>(between(1, 4));
  }

  void deal() {
    GameState& s = g.s;
    // The reset below wipes the whole state, so this setting is carried across; the whole-turn
    // test sets it only once, before its loop.
    const bool melodyOff = s.melodyOff;
    s = GameState{};
    s.melodyOff = melodyOff;
    fillStackFromTables(s);
    // The stack counts from 1, so slot 0 stays out of the shuffle and the end lies one past the
    // last card.
    std::shuffle(&s.deck[1], &s.deck[kDeckSize] + 1, rng);
    for (int i = 1; i <= kDeckSize; ++i) maybeColour(s.deck[i]);
    // At most 30 + 20 + 10 = 60 cards leave the stack, so dealing cannot empty it.
    const int n = between(1, 30), h = between(1, 20), piled = between(1, 10);
    for (int i = 0; i < n; ++i) addToHand(s, Player::Computer, takeFromStack(s));
    for (int i = 0; i < h; ++i) addToHand(s, Player::Human, takeFromStack(s));
    for (int i = 0; i < piled; ++i) layOnPile(s, takeFromStack(s));
    if (isWildCard(s.pile[1])) {
      // The colour chosen for the wild card on top.
      s.pile[1].color = static_cast<std::int16_t>(between(1, 4));
      s.requestedColor = s.pile[1].color;
    }
    s.compHasDrawn = chance(0.3);
    s.chainInProgress = chance(0.2);
    s.colorChangeTacticUsed = chance(0.3);
    // Pending draws match the top card: 2, 4, 6 or 8 on a PlusTwo, 4, 6, 8 or 10 on a PlusFour.
    if (s.pile[1].value == CardValue::PlusTwo && chance(0.7)) {
      s.plusTwoOnComp = true;
      s.pendingDraw = static_cast<std::int16_t>(2 * between(1, 4));
    } else if (s.pile[1].value == CardValue::PlusFour && chance(0.7)) {
      s.plusFourOnComp = true;
      s.pendingDraw = static_cast<std::int16_t>(4 + 2 * between(0, 3));
    }
  }

  std::string describe() const {
    std::ostringstream out;
    out << "top [" << topCard(g.s).value << ", " << topCard(g.s).color << "], hand";
    for (int i = 1; i <= g.s.compCount; ++i) {
      out << " [" << g.s.compHand[i].value << ", " << g.s.compHand[i].color << "]";
    }
    out << ", human " << g.s.humanCount;
    return out.str();
  }

  // Sorted, because a selection may reorder the hand but must not swap or recolour a card.
  static std::vector<std::pair<int, int>> kindsOfHand(const GameState& s) {
    std::vector<std::pair<int, int>> kinds;
    for (int i = 1; i <= s.compCount; ++i)
      kinds.emplace_back(s.compHand[i].image, s.compHand[i].color);
    std::sort(kinds.begin(), kinds.end());
    return kinds;
  }

  // The fixed seed repeats the same positions on every run; gtest builds a new fixture per test,
  // so both start from it.
  std::mt19937 rng{20240611};
};

TEST_F(RandomPositions, EverySelectedCardMayBeLaid) {
  for (int i = 0; i < 20000; ++i) {
    deal();
    g.s.plusTwoOnComp = g.s.plusFourOnComp = false;
    const std::string position = describe();
    const auto before = kindsOfHand(g.s);
    const int n = g.s.compCount;
    // With five cards this gives 11 to 15 rounds.
    FixedRounds rounds(between(2 * n + 1, 3 * n));
    const Selection selection = selectCard(g, {ComputerPresenter::silent(), rounds});
    ASSERT_EQ(kindsOfHand(g.s), before) << "the selection changed the hand: " << position;
    if (selection.outcome == SelectOutcome::Selected) {
      ASSERT_FALSE(selection.rule.empty());
      ASSERT_TRUE(selection.card >= 1 && selection.card <= g.s.compCount) << position;
      // The index refers to the hand as the selection left it, not to the order in the message.
      ASSERT_TRUE(isLegalPlay(g.s, g.s.compHand[selection.card]))
          << "rule " << selection.rule << " on " << position;
    } else {
      ASSERT_EQ(selection.card, 0) << position;
    }
  }
}

TEST_F(RandomPositions, WholeTurnsLayOnlyLegalCardsAndKeepThe108Cards) {
  g.s.melodyOff = true;
  for (int i = 0; i < 5000; ++i) {
    deal();
    // A turn starts with no chain in progress: the last one ended with the
    // computer's previous turn.
    g.s.chainInProgress = false;
    const std::string position = describe();
    test::RecordingPresenter show;
    const ComputerTurnOutcome outcome = computerTurn(g, {show, ReseededRounds::instance()});
    ASSERT_TRUE(show.illegal.empty()) << position;
    ASSERT_EQ(outcome == ComputerTurnOutcome::ComputerWon, g.s.compCount == 0) << position;
    if (outcome == ComputerTurnOutcome::HumanMoves) {
      ASSERT_EQ(g.s.turnOwner, TurnOwner::Human) << position;
      ASSERT_FALSE(g.s.chainInProgress) << position;
    }
    test::expectAll108Cards(g.s);
    // A failure inside the helper does not end this test by itself; stopping here names the
    // position that caused it.
    if (HasFailure()) FAIL() << position;
  }
}

}  // namespace
}  // namespace zok
