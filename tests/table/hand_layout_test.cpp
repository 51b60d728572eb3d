#include "table/hand_layout.hpp"

#include <gtest/gtest.h>

#include <string>

#include "ai/color_choice.hpp"
#include "game/table_places.hpp"
#include "table/animations.hpp"
#include "tests/table/table_test_support.hpp"

namespace zok {
namespace {

using namespace CardValue;
using test::card;

struct LayoutCase {
  int cards;
  int x;
  int pitch;
};

class HandLayoutExamples : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(HandLayoutExamples, FirstCardAndPitch) {
  const LayoutCase c = GetParam();
  const HandLayout layout = handLayout(c.cards);
  EXPECT_EQ(layout.x, c.x);
  EXPECT_EQ(layout.pitch, c.pitch);
}

// 36, 38 and 52 cards take a half at x: 116.5 goes to 116, 105.5 to 106, 28.5 to 28.
INSTANTIATE_TEST_SUITE_P(RegularRows, HandLayoutExamples,
                         ::testing::Values(LayoutCase{1, 300, 40}, LayoutCase{2, 260, 40},
                                           LayoutCase{7, 180, 40}, LayoutCase{15, 20, 40},
                                           LayoutCase{16, 48, 32}, LayoutCase{17, 48, 32},
                                           LayoutCase{18, 92, 24}, LayoutCase{23, 44, 24},
                                           LayoutCase{24, 120, 16}, LayoutCase{35, 40, 16},
                                           LayoutCase{36, 116, 11}, LayoutCase{38, 106, 11},
                                           LayoutCase{51, 40, 11}, LayoutCase{52, 28, 11}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                           return "Cards" + std::to_string(info.param.cards);
                         });

TEST(HandLayout, PitchNarrowsAtFixedCounts) {
  for (int n = 1; n <= 52; ++n) {
    const int expected = n <= 15 ? 40 : n <= 17 ? 32 : n <= 23 ? 24 : n <= 35 ? 16 : 11;
    EXPECT_EQ(handLayout(n).pitch, expected) << n << " cards";
  }
}

TEST(HandLayout, EveryRowStaysInsideTheClearedStrip) {
  for (int n = 1; n <= kDeckSize; ++n) {
    const HandLayout layout = handLayout(n);
    EXPECT_GE(layout.x, 4) << n << " cards";
    EXPECT_LE(layout.x + (n - 1) * layout.pitch + 39, 635) << n << " cards";
    EXPECT_GE(layout.pitch, 1) << n << " cards";
  }
}

TEST(HandLayout, DealSlotsStartAtTheRowStart) {
  EXPECT_EQ(handLayout(7).start, 200);
}

TEST(SortHand, ColoursInOrderThenValuesFalling) {
  CardList hand{};
  const Card blue3 = card(3, CardColor::Blue), red5 = card(5, CardColor::Red);
  const Card plusFour = card(PlusFour, CardColor::BlackPlusFour);
  const Card redSide = card(SideChange, CardColor::Red);
  const Card colorChange = card(ColorChange, CardColor::BlackWild);
  Card otherRed5 = red5;
  otherRed5.image = 6;  // the same card in both fields, told apart by its picture
  const Card cards[] = {blue3, red5, plusFour, redSide, colorChange, otherRed5};
  for (int i = 0; i < 6; ++i) hand[i + 1] = cards[i];
  sortHand(hand, 6);
  const Card expected[] = {redSide, red5, otherRed5, blue3, colorChange, plusFour};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(hand[i + 1], expected[i]) << "position " << i + 1;
}

class HandDrawing : public test::TableTest {
 protected:
  void humanHandOf(int n) {
    g.s.humanCount = 0;
    for (int i = 0; i < n; ++i)
      addToHand(g.s, Player::Human, card(static_cast<std::int16_t>(i % 10), CardColor::Red));
  }
  // The colour a card picture shows inside its white frame.
  static int faceColour(int image) { return 1 + image % 14; }
};

TEST_F(HandDrawing, OneCardLiesAtX300) {
  humanHandOf(1);
  test::sortHumanHand(g);
  EXPECT_EQ(picture().at(300, 380), 15);  // the frame's corner
  EXPECT_EQ(picture().at(299, 380), 0);
  EXPECT_EQ(picture().at(339, 430), 15);
  EXPECT_EQ(picture().at(340, 430), 0);
}

TEST_F(HandDrawing, FifteenCardsFrom20To580AndTheSixteenthRepacks) {
  humanHandOf(15);
  test::sortHumanHand(g);
  EXPECT_EQ(g.s.humanHandX, 20);
  EXPECT_EQ(picture().at(19, 400), 0);
  EXPECT_EQ(picture().at(20, 400), 15);
  EXPECT_EQ(picture().at(619, 400), 15);  // the last card is shown whole
  EXPECT_EQ(picture().at(620, 400), 0);
  addToHand(g.s, Player::Human, card(9, CardColor::Blue));
  test::sortHumanHand(g);
  EXPECT_EQ(g.s.humanHandX, 48);
  EXPECT_EQ(g.s.humanHandPitch, 32);
  EXPECT_EQ(picture().at(47, 400), 0);
  EXPECT_EQ(picture().at(48 + 15 * 32 + 39, 400), 15);
}

TEST_F(HandDrawing, SortingClearsTheLiftedCardToo) {
  humanHandOf(3);
  test::sortHumanHand(g);
  drawHumanHandLifted(g, 2);
  EXPECT_NE(picture().at(humanCardX(g.s, 2) + 5, 330), 0);
  EXPECT_EQ(picture().at(humanCardX(g.s, 2) + 5, 420), 0);  // below the lifted card
  test::sortHumanHand(g);
  EXPECT_EQ(test::countColour(picture(), 4, 320, 635, 379, 0), 632 * 60);
}

TEST_F(HandDrawing, ComputerCardsShowBacksAtProfiAndFacesAtAnfaenger) {
  test::setHand(g.s, Player::Computer, {card(3, CardColor::Green), card(7, CardColor::Blue)});
  for (bool open : {false, true}) {
    g.s.openCards = open;
    replayCardsFirst(g.s);
    redrawCompHandAtRest(g);
    for (int p = 1; p <= 2; ++p) {
      const int expected = open ? faceColour(g.s.compHand[p].image) : 9;
      EXPECT_EQ(picture().at(compCardX(g.s, p) + 20, 40), expected) << "open " << open;
    }
  }
}

TEST_F(HandDrawing, LoweredComputerCardAndRestoredRow) {
  test::setHand(g.s, Player::Computer,
                {card(3, CardColor::Green), card(7, CardColor::Blue), card(1, CardColor::Red)});
  replayCardsFirst(g.s);
  redrawCompHandAtRest(g);
  drawCompHandLowered(g, 2);
  const int x = compCardX(g.s, 2);
  EXPECT_EQ(picture().at(x + 20, 100), 9);  // the lowered back at y = 80
  EXPECT_EQ(picture().at(x + 20, 40), 0);
  redrawCompHandAtRest(g);
  EXPECT_EQ(picture().at(x + 20, 100), 0);
  EXPECT_EQ(picture().at(x + 20, 40), 9);
}

// The whole deck in one hand, which only a test can deal: every row is drawn
// at rest, lifted and lowered without a put refused (a refusal is reported
// on standard error), and the last card lies whole inside the strip.
TEST_F(HandDrawing, AHandOfAllTheCardsIsShownWithNothingRefused) {
  ::testing::internal::CaptureStderr();
  humanHandOf(kDeckSize);
  test::sortHumanHand(g);
  drawHumanHandLifted(g, kDeckSize);
  g.s.compCount = 0;
  for (int i = 0; i < kDeckSize; ++i)
    addToHand(g.s, Player::Computer, card(static_cast<std::int16_t>(i % 10), CardColor::Blue));
  replayCardsFirst(g.s);
  redrawCompHandAtRest(g);
  drawCompHandLowered(g, 1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(g.s.humanCount, kDeckSize);
  const int lastX = humanCardX(g.s, kDeckSize);
  EXPECT_LE(lastX + 39, 635);
  EXPECT_EQ(picture().at(lastX + 39, 340), 15) << "the lifted last card's right edge";
  EXPECT_EQ(picture().at(g.s.humanHandX, 400), 15) << "the first card's left edge";
  EXPECT_EQ(picture().at(compCardX(g.s, kDeckSize) + 39, 40), 15) << "the computer's last card";
}

// A drawn card flies from the turn-up place to the last place of its row in
// steps rounded down, overshooting to the right; for every size of hand the
// flight stays on the screen (a put off it would be refused and reported).
TEST_F(HandDrawing, ADrawnCardsFlightStaysOnTheScreenForEverySizeOfHand) {
  ::testing::internal::CaptureStderr();
  for (int n = 1; n <= kDeckSize; ++n) {
    humanHandOf(n);
    layoutHumanHand(g);
    dealFlight(g, g.s.humanHand[n].image, humanCardX(g.s, n), kHumanRowY);
    dealFlight(g, Pictures::kCardBackImage, humanCardX(g.s, n), kCompRowY);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace zok
