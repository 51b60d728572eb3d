#include "ai/color_choice.hpp"

#include <gtest/gtest.h>

#include <set>

#include "game/rules.hpp"
#include "tests/game/game_test_support.hpp"

namespace zok {
namespace {

using test::card;
using test::colorChange;
using test::setHand;
constexpr std::int16_t kRed = CardColor::Red, kYellow = CardColor::Yellow,
                       kGreen = CardColor::Green, kBlue = CardColor::Blue;

class ChooseColorTest : public test::GameTest {
 protected:
  ChooseColorTest() {
    // The colour box's white frame around (210, 230).
    g.p.screen.drawBox(200, 220, 240, 255, 15);
  }

  // The computer has just put its ColorChange on the pile; it is still in the
  // hand. The card below is `below`; the human holds humanCards cards.
  void computerLaysWild(std::initializer_list<Card> rest, Card below, int humanCards) {
    setHand(g.s, Player::Computer, rest);
    addToHand(g.s, Player::Computer, colorChange());
    g.s.humanCount = static_cast<std::int16_t>(humanCards);
    test::setTop(g.s, below);
    putOnPile(g.s, colorChange());
  }

  // An earlier ColorChange that asked for this colour.
  static Card earlierWild(std::int16_t color) {
    Card c = colorChange();
    c.color = color;
    return c;
  }

  // What the reseeded random draw gives at the present clock reading.
  std::int16_t randomColorNow() {
    Random random(g.p.clock);
    return static_cast<std::int16_t>(random.randomUnit(-g.p.clock.clockSeconds()) * 4) + 1;
  }

  int indicatorColour() { return rig.host.framebuffer().at(215, 235); }
};

TEST_F(ChooseColorTest, RequestsTheMostFrequentColourLaterColourOnATie) {
  computerLaysWild({card(1, kRed), card(2, kBlue), card(5, kBlue), card(9, kRed)}, card(3, kRed),
                   7);
  chooseColor(g);
  EXPECT_EQ(g.s.requestedColor, kBlue);
  EXPECT_EQ(g.s.requestedScreenColor, 1);
  EXPECT_EQ(g.s.pile[1].color, kBlue);
  EXPECT_EQ(indicatorColour(), 1);
}

TEST_F(ChooseColorTest, OnlyBlackCardsBesidesTheWildGiveBlue) {
  computerLaysWild({test::plusFour(), colorChange()}, card(3, kRed), 7);
  chooseColor(g);
  EXPECT_EQ(g.s.requestedColor, kBlue);
}

TEST_F(ChooseColorTest, AvoidsAskingTwiceForTheSameColourAgainstAFewCards) {
  std::set<int> chosen;
  for (int i = 0; i < 12; ++i) {
    rig.host.sleepUntil(rig.host.now() + 3.7);
    computerLaysWild({card(3, kYellow), card(4, kYellow), card(6, kGreen)}, earlierWild(kYellow),
                     4);
    const std::int16_t expected = randomColorNow();
    chooseColor(g);
    EXPECT_EQ(g.s.requestedColor, expected);
    EXPECT_EQ(g.s.pile[1].color, expected);
    EXPECT_EQ(g.s.requestedScreenColor, screenColorOf(expected));
    chosen.insert(g.s.requestedColor);
  }
  EXPECT_GT(chosen.size(), 1u);
}

struct KeptCase {
  const char* name;
  std::initializer_list<Card> rest;
  Card below;
  int humanCards;
};

TEST_F(ChooseColorTest, KeepsTheColourWhenTheExceptionDoesNotApply) {
  const KeptCase cases[] = {
      {"a yellow PlusTwo backs yellow",
       {card(3, kYellow), card(4, kYellow), card(6, kGreen), card(CardValue::PlusTwo, kYellow)},
       earlierWild(kYellow),
       4},
      {"a hand of two", {card(3, kYellow)}, earlierWild(kYellow), 4},
      {"the human holds six cards",
       {card(3, kYellow), card(4, kYellow), card(6, kGreen)},
       earlierWild(kYellow),
       6},
      {"the card below is no wild card",
       {card(3, kYellow), card(4, kYellow), card(6, kGreen)},
       card(8, kYellow),
       4},
      {"the wild card below asked for another colour",
       {card(3, kYellow), card(4, kYellow), card(6, kGreen)},
       earlierWild(kGreen),
       4},
  };
  for (const KeptCase& c : cases) {
    // Times at which the random draw would give another colour than yellow.
    do {
      rig.host.sleepUntil(rig.host.now() + 1.3);
    } while (randomColorNow() == kYellow);
    computerLaysWild(c.rest, c.below, c.humanCards);
    chooseColor(g);
    EXPECT_EQ(g.s.requestedColor, kYellow) << c.name;
  }
}

TEST_F(ChooseColorTest, TheIndicatorBlinksThreeTimesAsLongWithMelodiesOff) {
  // In a game with melodies on, the first melody has switched the speaker to
  // background, so tones do not hold the game up.
  g.p.sound.setBackground(true);
  double durations[2];
  for (int melodyOff = 0; melodyOff <= 1; ++melodyOff) {
    g.s.melodyOff = static_cast<std::int16_t>(melodyOff);
    computerLaysWild({card(1, kGreen)}, card(3, kRed), 7);
    const double start = rig.host.now();
    chooseColor(g);
    durations[melodyOff] = rig.host.now() - start;
    EXPECT_EQ(indicatorColour(), 2);
  }
  // Six waits of 0.3 s; the six tones sound only with melodies on.
  EXPECT_EQ(rig.host.tones().size(), 6u);
  EXPECT_EQ(rig.host.tones()[0].frequencyHz, 900);
  EXPECT_EQ(rig.host.tones()[1].frequencyHz, 1600);
  EXPECT_GE(durations[0], 1.8);
  EXPECT_LT(durations[0], 2.3);
  EXPECT_NEAR(durations[1], durations[0], 0.06);
}

TEST(FavoriteColor, CountsTheColoursOfTheComputersHand) {
  test::TestRig rig;
  Game g(rig.platform);
  setHand(g.s, Player::Computer,
          {card(1, kGreen), card(2, kRed), card(5, kGreen), colorChange(), card(9, kRed)});
  setHand(g.s, Player::Human, {card(1, kBlue), card(2, kBlue), card(3, kBlue)});
  findFavoriteColor(g);
  EXPECT_EQ(g.s.favoriteColor, kGreen);
  EXPECT_EQ(g.s.colorCounters[kRed], 2);
  EXPECT_EQ(g.s.colorCounters[kYellow], 0);
  EXPECT_EQ(g.s.colorCounters[kGreen], 2);
  EXPECT_EQ(g.s.colorCounters[kBlue], 0);
}

}  // namespace
}  // namespace zok
