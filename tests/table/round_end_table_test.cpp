#include "table/round_end_table.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/cp437.hpp"
#include "table/hand_layout.hpp"
#include "table/key_prompt.hpp"
#include "tests/table/table_test_support.hpp"

namespace zok {
namespace {

using test::card;
using test::setHand;
namespace C = CardColor;

class KeyPrompt : public test::TableTest {
 protected:
  // Runs the prompt; returns how long it waited.
  double prompt() {
    const double start = host().now();
    try {
      blinkKeyPrompt(g);
    } catch (const ProgramExit&) {
      ADD_FAILURE() << "the prompt went on until the input ran out";
    }
    return host().now() - start;
  }
  void at(double seconds, VirtualHost::Action action) {
    host().schedule(host().now() + seconds, std::move(action));
  }
  // A blink: 0.3 s shown and 0.3 s blank, each a clock wait of 6 ticks.
  static constexpr double kBlink = 12 * kTickSeconds;
};

TEST_F(KeyPrompt, BlinksInYellowAndEndsAfterTheBlinkInWhichAKeyCame) {
  std::string shown, blank;
  int colour = -1;
  at(0.1, [&](VirtualHost& h) {
    shown = test::textAt(h.framebuffer(), 29, 30, 19);
    colour = h.framebuffer().at(8 * 29 + 1, 16 * 28 + 6);  // a pixel of the D
  });
  at(0.5, [&](VirtualHost& h) { blank = test::textAt(h.framebuffer(), 29, 30, 19); });
  at(0.2, [](VirtualHost& h) { h.pressKey("x"); });
  EXPECT_NEAR(prompt(), kBlink, kTickSeconds);
  EXPECT_EQ(shown, std::string("Drücke eine Taste !"_cp));
  EXPECT_EQ(colour, 14);
  EXPECT_EQ(blank, std::string(19, ' '));
  EXPECT_TRUE(host().keys().empty()) << "the key is taken";
  EXPECT_EQ(screen().textColor(), 15);
}

// A click that comes and goes within a blink ends the prompt after that
// blink; a button held down from before it ends it after the first; a click
// that was over before the prompt began does not count.
TEST_F(KeyPrompt, AButtonPressedDuringABlinkOrDownAtItsStartEndsItAfterThatBlink) {
  struct Press {
    double downSeconds, heldSeconds;
    int buttons;
  };
  struct Case {
    const char* what;
    int beforeThePrompt;  // buttons pressed before it: 0 none, -1 a click over by then
    std::vector<Press> presses;
    double keySeconds;  // a key typed then, or never (0)
    int blinks;
  };
  const Case cases[] = {
      {"a 100 ms click in the first blink", 0, {{0.2, 0.1, 1}}, 0, 1},
      {"a 20 ms click in the second blink's blank half", 0, {{kBlink + 0.45, 0.02, 1}}, 0, 2},
      {"a 10 ms tap in the third blink", 0, {{2 * kBlink + 0.1, 0.01, 1}}, 0, 3},
      {"a 10 ms tap of the right button", 0, {{kBlink + 0.1, 0.01, 2}}, 0, 2},
      {"a press and its release at one moment", 0, {{0.4, 0, 1}}, 0, 1},
      {"the left button held from before the prompt", 1, {}, 0, 1},
      {"a click over before the prompt", -1, {}, 1.0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.beforeThePrompt < 0) {
      host().setButtons(1);
      host().setButtons(0);
    } else {
      host().setButtons(c.beforeThePrompt);
      if (c.beforeThePrompt != 0) at(0.2, [](VirtualHost& h) { h.setButtons(0); });
    }
    for (const Press& p : c.presses) {
      at(p.downSeconds, [b = p.buttons](VirtualHost& h) { h.setButtons(b); });
      at(p.downSeconds + p.heldSeconds, [](VirtualHost& h) { h.setButtons(0); });
    }
    if (c.keySeconds > 0) at(c.keySeconds, [](VirtualHost& h) { h.pressKey(" "); });
    EXPECT_NEAR(prompt(), c.blinks * kBlink, kTickSeconds);
    EXPECT_EQ(host().pointer().buttons(), 0);
  }
}

TEST_F(KeyPrompt, KeysTypedBeforeThePromptAreDropped) {
  for (int i = 0; i < 5; ++i) host().pressKey("a");
  discardWaitingKeys(g);
  EXPECT_TRUE(host().keys().empty());
  at(1.0, [](VirtualHost& h) { h.pressKey(" "); });
  EXPECT_GT(prompt(), 1.0);
}

TEST_F(KeyPrompt, TheRoundEndShowsThePositionAndTurnsTheComputersCards) {
  setHand(g.s, Player::Human, {});
  setHand(g.s, Player::Computer, {card(7, C::Green), card(3, C::Blue)});
  g.s.pile[1] = card(2, C::Green);
  g.s.pileCount = 1;
  g.s.deckCount = 108 - 3;
  redrawCompHandAtRest(g);
  host().schedule(host().now() + 4, [](VirtualHost& h) { h.pressKey(" "); });
  EXPECT_EQ(roundEndOnTable(g), AfterRoundEnd::NextRound);
  // buildDeck cleared the screen for the next round; what stood there before
  // is checked through the state and the tones.
  EXPECT_EQ(g.s.compPoints, 10);
  EXPECT_EQ(g.s.humanGamesWon, 1);
  int turnTones = 0;  // 880 Hz for 2 ticks (the winner's melody has its own 880 Hz notes)
  for (const ToneRecord& t : test::tonesAt(host(), 880)) {
    turnTones += static_cast<int>(std::abs(t.durationSeconds - 2 * kTickSeconds) < 1e-3);
  }
  EXPECT_EQ(turnTones, 2) << "one tone per card turned over";
}

TEST_F(KeyPrompt, ThePositionShowsBothTotalsAndTheRoundsWon) {
  g.s.humanPoints = 12;
  g.s.compPoints = 107;
  g.s.humanGamesWon = 1;
  g.s.compGamesWon = 3;
  TableRoundEndPresenter table;
  table.positionShown(g);
  EXPECT_EQ(test::textAt(picture(), 29, 2, 18), "Es steht  12 : 107");
  EXPECT_EQ(test::textAt(picture(), 11, 63, 16), "Gewonnen:  1 : 3");
}

}  // namespace
}  // namespace zok
