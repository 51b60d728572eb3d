#include "table/round_end_table.hpp"

#include <gtest/gtest.h>

#include <cmath>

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
    blinkKeyPrompt(g);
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

TEST_F(KeyPrompt, AButtonCountsOnlyWhenItIsDownAtABlinksStart) {
  // Pressed and let go in the middle of the first blink: not seen. Held over
  // the start of the third: the prompt ends after that blink.
  at(0.2, [](VirtualHost& h) { h.setButtons(1); });
  at(0.4, [](VirtualHost& h) { h.setButtons(0); });
  at(2 * kBlink - 0.05, [](VirtualHost& h) { h.setButtons(1); });
  at(2 * kBlink + 0.1, [](VirtualHost& h) { h.setButtons(0); });
  EXPECT_NEAR(prompt(), 3 * kBlink, 2 * kTickSeconds);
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
    turnTones += std::abs(t.durationSeconds - 2 * kTickSeconds) < 1e-3;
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
