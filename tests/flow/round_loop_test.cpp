// The round loop: who begins, the dispatch between the turns, Escape and the
// idle effect around the computer's turn, the way from one round to the next.
#include "flow/round_loop.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/deck.hpp"
#include "table/round_end_table.hpp"
#include "tests/flow/flow_test_support.hpp"

namespace zok {
namespace {

namespace V = CardValue;

class RoundLoop : public test::TurnTest {
 protected:
  RoundLoop() {
    buildDeck(g, stackTable);
    g.s.melodyOff = true;
  }
  // Puts a card of that value at stack place 15, which the deal turns up.
  void firstPileCard(std::int16_t value) {
    for (int i = 16; i <= g.s.deckCount; ++i) {
      if (g.s.deck[i].value == value) {
        std::swap(g.s.deck[15], g.s.deck[i]);
        return;
      }
    }
  }
  bool arrowUp() { return picture().at(100, 198) == 4; }
  bool arrowDown() { return picture().at(100, 262) == 4; }
  // Presses the key at the first poll or wait at which the arrow points up.
  void keyWhenArrowUp(const std::string& key, double* pressedAt) {
    for (double t = host().now() + 0.001; t < host().now() + 20; t += 0.004) {
      host().schedule(t, [this, key, pressedAt](VirtualHost& h) {
        if (*pressedAt >= 0 || !arrowUp()) return;
        *pressedAt = h.now();
        h.pressKey(key);
      });
    }
  }
  std::vector<std::string> startsOfRounds() {
    std::vector<std::string> starts;
    for (const std::string& text : recorder.texts()) {
      if (text.starts_with("round-start")) starts.push_back(text);
    }
    return starts;
  }
};

TEST_F(RoundLoop, RoundsAreDealtHumanFirstThenComputerFirstThenHumanFirst) {
  for (int round = 1; round <= 3; ++round) {
    startRound(g);
    // The human's cards go on the pile, as if laid: the human has won.
    while (g.s.humanCount > 0) {
      layOnPile(g.s, g.s.humanHand[g.s.humanCount]);
      removeFromHand(g.s, Player::Human, g.s.humanCount);
    }
    host().schedule(host().now() + 5, [](VirtualHost& h) { h.pressKey(" "); });
    ASSERT_EQ(roundEndOnTable(g), AfterRoundEnd::NextRound);
  }
  EXPECT_EQ(startsOfRounds(),
            (std::vector<std::string>{"round-start 1 H", "round-start 2 C", "round-start 3 H"}));
}

TEST_F(RoundLoop, AFirstStopOrSideChangeSkipsWhoWouldHaveBegun) {
  struct Case {
    bool computerDealtFirst;
    std::int16_t firstCard;
    bool computerMovesFirst;
  } cases[] = {
      {false, V::Stop, true},        // variant H: straight to the computer
      {true, V::SideChange, false},  // variant C: the human begins
  };
  for (const Case& c : cases) {
    recorder.events.clear();
    buildDeck(g, stackTable);
    firstPileCard(c.firstCard);
    g.s.compBeginsNext = c.computerDealtFirst;
    startRound(g);
    host().pressKey("\x1b");  // read at the human's first pass
    EXPECT_EQ(playRound(g), RoundOutcome::Escape);
    const std::vector<std::string> events = recorder.texts();
    ASSERT_FALSE(events.empty());
    const bool computerMoved =
        std::any_of(events.begin() + 1, events.end(),
                    [](const std::string& e) { return e.find(" computer ") != std::string::npos; });
    EXPECT_EQ(computerMoved, c.computerMovesFirst) << events.front();
  }
}

TEST_F(RoundLoop, EscapeTypedDuringTheComputersTurnActsAtTheHumansNextPass) {
  buildDeck(g, stackTable);
  firstPileCard(5);  // no skip, no penalty, no colour to choose
  startRound(g);
  double pressedAt = -1;
  keyWhenArrowUp("\x1b", &pressedAt);
  // The human draws and passes (or the game passes for it when the drawn
  // card does not fit); the computer's turn follows.
  clickAt(0.2, kWeiterX, kWeiterY);
  clickAt(2.5, kWeiterX, kWeiterY);
  const std::size_t before = recorder.events.size();
  EXPECT_EQ(playRound(g), RoundOutcome::Escape);
  ASSERT_GE(pressedAt, 0) << "the arrow turned to the computer";
  // The computer finished its turn after the key, the arrow points back at
  // the human, whose next pass read the key.
  EXPECT_TRUE(arrowDown());
  EXPECT_EQ(g.s.turnOwner, TurnOwner::Human);
  EXPECT_TRUE(std::any_of(
      recorder.events.begin() + static_cast<long>(before), recorder.events.end(),
      [](const test::RecordedEvent& e) { return e.text.find(" computer ") != std::string::npos; }));
}

TEST_F(RoundLoop, TheIdleEffectBelongsToTheHumansTurnOnly) {
  buildDeck(g, stackTable);
  firstPileCard(V::Stop);  // variant H: the computer moves first
  g.s.melodyOff = false;
  startRound(g);
  // Long untouched before the computer's turn; its hand-over notes the time.
  g.s.idleSince = g.p.clock.clockSeconds() - 100;
  const double start = host().now();
  host().schedule(start + 5, [](VirtualHost& h) { h.pressKey("\x1b"); });
  EXPECT_EQ(playRound(g), RoundOutcome::Escape);
  for (const ToneRecord& t : tonesSince(start, 1600)) {
    EXPECT_GT(std::abs(t.durationSeconds - 0.5 * kTickSeconds), 1e-3) << "the idle whistle";
  }
}

}  // namespace
}  // namespace zok
