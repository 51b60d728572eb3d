/*
 * Checks the table's deal, status panel and turn arrow by what reaches the virtual host: pixels,
 * text cells read back through the font, tones and the clock. The deal tests arrange the stack
 * first, then run dealRoundOnTable and compare the game state with the screen. Tones serve as
 * counters, since arrow steps, human cards and computer cards sound at different frequencies. The
 * generated fixture pictures have known fill colours, so a single pixel can stand for a whole
 * card.
 */
#include "table/table_screen.hpp"

#include <gtest/gtest.h>

#include "game/deck.hpp"
#include "platform/cp437.hpp"
#include "table/hand_layout.hpp"
#include "table/presentation.hpp"
#include "tests/support/case_names.hpp"
#include "tests/table/table_test_support.hpp"

namespace zok {
namespace {

using namespace CardValue;
using test::textAt;
using test::tonesAt;

constexpr int kRed = 4;

class DealOnTable : public test::TableTest {
 protected:
  // The unshuffled stack with the first card of that value moved to position
  // 15, the first pile card.
  void stackWithFirstPileCard(std::int16_t value) {
    // The search starts behind position 15, so the fourteen hand cards ahead of it stay the same
    // whatever value is asked for; swapping keeps every card in the stack exactly once.
    fillStackFromTables(g.s);
    for (int i = 16; i <= kDeckSize; ++i) {
      if (g.s.deck[i].value == value) {
        std::swap(g.s.deck[i], g.s.deck[15]);
        return;
      }
    }
    FAIL() << "no card of value " << value;
  }
  // A pixel inside the head of the arrow pointing up (computer) and down (human).
  int arrowUpPixel() { return picture().at(100, 200); }
  // The arrow turns about (100, 230): at 0 degrees its tip is at (100, 185), at 180 degrees at
  // (100, 275), so each probe lies 15 pixels behind a tip.
  int arrowDownPixel() { return picture().at(100, 260); }
};

struct ArrowCase {
  const char* name;
  DealVariant variant;
  std::int16_t firstCard;
  std::int16_t turnOwner;
  std::size_t arrowTones;  // 23 per turn of 180 degrees in steps of 8
};

class ArrowAtTheDeal : public DealOnTable, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowAtTheDeal, TurnsTowardsWhoBeginsAndOnPastASkip) {
  const ArrowCase c = GetParam();
  stackWithFirstPileCard(c.firstCard);
  dealRoundOnTable(g, c.variant);
  EXPECT_EQ(g.s.turnOwner, c.turnOwner);
  // A half turn in steps of 8 sounds at 0, 8, ... 176 degrees, which is 23 tones; a skip adds a
  // second half turn, hence 46.
  EXPECT_EQ(tonesAt(host(), 880).size(), c.arrowTones);
  const bool computerMoves = c.turnOwner == TurnOwner::Computer;
  EXPECT_EQ(arrowUpPixel(), computerMoves ? kRed : 0);
  EXPECT_EQ(arrowDownPixel(), computerMoves ? 0 : kRed);
}

INSTANTIATE_TEST_SUITE_P(
    FirstPileCards, ArrowAtTheDeal,
    ::testing::Values(
        ArrowCase{"HumanBeginsOnAFive", DealVariant::HumanBegins, 5, TurnOwner::Human, 23},
        ArrowCase{"HumanBeginsOnAStop", DealVariant::HumanBegins, Stop, TurnOwner::Computer, 46},
        ArrowCase{"ComputerBeginsOnAFive", DealVariant::ComputerBegins, 5, TurnOwner::Computer, 23},
        ArrowCase{"ComputerBeginsOnASideChange", DealVariant::ComputerBegins, SideChange,
                  TurnOwner::Human, 46}),
    test::ByCaseName());

TEST_F(DealOnTable, HumanDealTonesLastThreeTimesAsLongWhenTheComputerBegins) {
  double humanTicks[2]{}, compTicks[2]{};
  int i = 0;
  for (DealVariant variant : {DealVariant::HumanBegins, DealVariant::ComputerBegins}) {
    // A fresh rig for each variant keeps the two tone logs apart; it needs the same mouse and
    // picture set-up that the fixture does for its own game.
    test::TestRig rig2;
    Game g2{rig2.platform};
    rig2.platform.mouse.mouseInit();
    test::fillPictures(g2);
    fillStackFromTables(g2.s);
    dealRoundOnTable(g2, variant);
    const auto human = tonesAt(rig2.host, 1400), comp = tonesAt(rig2.host, 1000);
    ASSERT_EQ(human.size(), 7u);
    ASSERT_EQ(comp.size(), 7u);
    humanTicks[i] = human[0].durationSeconds / kTickSeconds;
    compTicks[i] = comp[0].durationSeconds / kTickSeconds;
    ++i;
  }
  EXPECT_NEAR(humanTicks[0], 1, 0.05);
  // The human's tone grows from one tick to three, while the computer's keeps its length in both
  // variants.
  EXPECT_NEAR(humanTicks[1], 3 * humanTicks[0], 1e-9);
  EXPECT_NEAR(compTicks[0], compTicks[1], 1e-9);
}

TEST_F(DealOnTable, WithMelodiesOffTheDealIsSilent) {
  g.s.melodyOff = true;
  stackWithFirstPileCard(PlusTwo);
  dealRoundOnTable(g, DealVariant::HumanBegins);
  EXPECT_TRUE(host().tones().empty());
  // The first card's +2 still takes effect: the switch silences the sound and leaves the rules
  // alone.
  EXPECT_EQ(g.s.pendingDraw, 2);
}

TEST_F(DealOnTable, AfterTheDealTheCounterShows93AndTheHandsLieAtTheirFinalPlaces) {
  g.s.openCards = true;
  fillStackFromTables(g.s);
  dealRoundOnTable(g, DealVariant::HumanBegins);
  EXPECT_EQ(textAt(picture(), 13, 43, 3), " 93");
  EXPECT_EQ(g.s.humanHandX, 180);
  EXPECT_EQ(g.s.compHandX, 180);
  for (int p = 1; p <= 7; ++p) {
    // Fixture face n is filled with colour 1 + n mod 14, which is neither black nor the white of
    // the frame; picture 20 gives 1 + 6 = 7.
    const int inside = 1 + g.s.compHand[p].image % 14;  // the face, at Anfänger
    EXPECT_EQ(picture().at(compCardX(g.s, p) + 20, 45), inside) << "computer card " << p;
    EXPECT_EQ(picture().at(humanCardX(g.s, p) + 20, 405), 1 + g.s.humanHand[p].image % 14);
  }
  EXPECT_EQ(picture().at(kPileX + 20, 240), 1 + g.s.pile[1].image % 14);
  // Nothing is left over at the turn-up place or between the deal slots.
  EXPECT_EQ(test::countColour(picture(), 371, 215, 420, 265, 0), 50 * 51);
}

TEST_F(DealOnTable, ProfiShowsTheComputersCardsAsBacks) {
  fillStackFromTables(g.s);
  dealRoundOnTable(g, DealVariant::ComputerBegins);
  for (int p = 1; p <= 7; ++p) EXPECT_EQ(picture().at(compCardX(g.s, p) + 20, 45), 9);
}

TEST_F(DealOnTable, AFirstColorChangeInVariantHShowsTheProvisionalColourFirst) {
  stackWithFirstPileCard(ColorChange);
  // The computer's cards are stack cards 2, 4, ... 14: reds, so red is provisional.
  dealRoundOnTable(g, DealVariant::HumanBegins);
  // The computer's real choice blinks and stays; the hand is all red.
  EXPECT_EQ(g.s.requestedColor, CardColor::Red);
  EXPECT_EQ(picture().at(215, 235), kRed);
  EXPECT_EQ(g.s.pile[1].color, CardColor::Red);
}

TEST_F(DealOnTable, AFirstPlusFourInVariantCOpensTheColourDialog) {
  stackWithFirstPileCard(PlusFour);
  // Two left clicks (yellow, green), then the right button.
  host().schedule(30, [](VirtualHost& h) { h.setButtons(1); });
  host().schedule(30.1, [](VirtualHost& h) { h.setButtons(0); });
  host().schedule(31, [](VirtualHost& h) { h.setButtons(1); });
  host().schedule(31.1, [](VirtualHost& h) { h.setButtons(0); });
  host().schedule(32, [](VirtualHost& h) { h.setButtons(2); });
  dealRoundOnTable(g, DealVariant::ComputerBegins);
  EXPECT_EQ(g.s.requestedColor, CardColor::Green);
  EXPECT_EQ(g.s.pile[1].color, CardColor::Green);
  EXPECT_EQ(g.s.pendingDraw, 4);
  EXPECT_TRUE(g.s.plusFourOnComp);
  // The deal has to wait in the dialog until the right button goes down at 32 seconds.
  EXPECT_GT(host().now(), 32);
}

class StatusPanel : public test::TableTest {};

TEST_F(StatusPanel, PositionGamesAndLevel) {
  g.s.humanPoints = 12;
  g.s.compPoints = 40;
  g.s.humanGamesWon = 3;
  g.s.compGamesWon = 11;
  g.s.openCards = true;
  drawStatusPanel(g, StatusItems::All);
  EXPECT_EQ(textAt(picture(), 29, 2, 18), "Es steht  12 :  40");
  EXPECT_EQ(textAt(picture(), 11, 63, 16), "Gewonnen:  3 :11");
  EXPECT_EQ(textAt(picture(), 29, 60, 16), std::string("LEVEL : Anfänger"_cp));
  EXPECT_GT(test::countColour(picture(), 472, 448, 599, 463, 14), 0);  // in yellow
  EXPECT_EQ(screen().textColor(), 15);
}

TEST_F(StatusPanel, AHundredRoundsShowWithAPercentSign) {
  g.s.humanGamesWon = 100;
  drawStatusPanel(g, StatusItems::PositionAndGames);
  // The number field has two places; 100 overflows it, so it prints in full behind a percent sign
  // and makes the line two cells longer, ending in column 80.
  EXPECT_EQ(textAt(picture(), 11, 63, 17), "Gewonnen: %100 : ");
  EXPECT_EQ(textAt(picture(), 11, 80, 1), "0");
  EXPECT_EQ(textAt(picture(), 29, 60, 5), "     ");  // no level at round end
}

TEST_F(StatusPanel, ProfiLevel) {
  drawStatusPanel(g, StatusItems::All);
  EXPECT_EQ(textAt(picture(), 29, 60, 13), "LEVEL : Profi");
}

class Arrow : public test::TableTest {};

TEST_F(Arrow, HandOverPacingsTakeTwoFramesAStep) {
  for (ArrowPacing pacing : {ArrowPacing::HumanHandOver, ArrowPacing::CompHandOver}) {
    const double start = host().now();
    const int from = pacing == ArrowPacing::HumanHandOver ? 180 : 0;
    rotateArrow(g, from, from + 180, 20, pacing);
    // A half turn in steps of 20, both ends included, makes ten steps of two frames: 20 frames and
    // ten tones for each pacing.
    EXPECT_NEAR(host().now() - start, 20 * kFrameSeconds, kFrameSeconds);
  }
  EXPECT_EQ(tonesAt(host(), 880).size(), 20u);
}

TEST_F(Arrow, RestingArrowIsTheOnlyOneLeft) {
  drawRing(g);
  // A copy, because picture() refers to the live screen that the rotation goes on to change.
  const Framebuffer ringOnly = picture();
  // The last step of 8 falls on 176, so that arrow too must be gone when the resting one stands at
  // 180.
  rotateArrow(g, 0, 180, 8, ArrowPacing::Deal);
  test::TestRig rig2;
  rig2.platform.draw.run(arrowDrawString(180));
  Framebuffer expected = rig2.host.framebuffer();
  // The ring and the resting arrow do not overlap.
  for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
    if (expected.pixels[i] == 0) expected.pixels[i] = ringOnly.pixels[i];
  }
  EXPECT_EQ(test::countDifferences(picture(), expected), 0);
}

TEST(ArrowStrings, AsTheMacroLanguageReadsThem) {
  // The angle comes before the relative moves so that they all turn with it. The outline closes,
  // sideways -20 + 40 + 40 - 20 - 40 = 0 and upwards 25 + 40 - 40 - 25 = 0, so the fill begun
  // after the blind move be5 stays inside.
  EXPECT_EQ(arrowDrawString(176), "bm100,230c15ta176bg20u25l20e40f40l20d25l40be5p4,15");
  EXPECT_EQ(arrowEraseString(8), "bm100,230c0ta8bg20u25l20e40f40l20d25l40be5p0,0");
  EXPECT_EQ(arrowDrawString(360), "bm100,230c15ta360bg20u25l20e40f40l20d25l40be5p4,15");
}

}  // namespace
}  // namespace zok
