/*
 * Tests which colour the computer asks for after a wild card, how it counts its colours and how it
 * moves replay cards to the front. computerLaysWild builds the state chooseColor expects, and the
 * result is read from the requested colour, its screen colour and the card on top of the pile.
 * Where the choice is random, randomColorNow repeats the draw beforehand, which works as long as
 * the clock stands still between the two.
 */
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
  // The computer has just put its ColorChange on the pile; it is still in the
  // hand. The card below is `below`; the human holds humanCards cards.
  void computerLaysWild(std::initializer_list<Card> rest, Card below, int humanCards) {
    // The order matters: the card below must be on the pile before the ColorChange covers it. The
    // hand ends up one card larger than rest, which the case with a hand of two counts on.
    setHand(g.s, Player::Computer, rest);
    addToHand(g.s, Player::Computer, colorChange());
    g.s.humanCount = static_cast<std::int16_t>(humanCards);
    test::setTop(g.s, below);
    putOnPile(g.s, colorChange());
  }

  // An earlier ColorChange that asked for this colour.
  static Card earlierWild(std::int16_t color) {
    // A wild card on the pile carries the colour asked for in its own colour field.
    Card c = colorChange();
    c.color = color;
    return c;
  }

  // What the reseeded random draw gives at the present clock reading.
  std::int16_t randomColorNow() {
    Random random(g.p.clock);
    // The negative clock reading seeds the draw, so the same reading gives the same colour. A draw
    // of 0.6 becomes 2.4, is cut to 2 and gives colour 3; the range is 1 to 4.
    return static_cast<std::int16_t>(
        static_cast<int>(random.randomUnit(-g.p.clock.clockSeconds()) * 4) + 1);
  }
};

// Red and blue both count two cards, and blue comes later. With seven cards in the human's hand
// the exception for small hands stays out of play.
TEST_F(ChooseColorTest, RequestsTheMostFrequentColourLaterColourOnATie) {
  computerLaysWild({card(1, kRed), card(2, kBlue), card(5, kBlue), card(9, kRed)}, card(3, kRed),
                   7);
  chooseColor(g, ComputerPresenter::silent());
  EXPECT_EQ(g.s.requestedColor, kBlue);
  EXPECT_EQ(g.s.requestedScreenColor, 1);
  EXPECT_EQ(g.s.pile[1].color, kBlue);
}

// All four counts are zero, a tie again, so the last colour wins.
TEST_F(ChooseColorTest, OnlyBlackCardsBesidesTheWildGiveBlue) {
  computerLaysWild({test::plusFour(), colorChange()}, card(3, kRed), 7);
  chooseColor(g, ComputerPresenter::silent());
  EXPECT_EQ(g.s.requestedColor, kBlue);
}

// Yellow leads with two cards to one, but the wild card below already asked for yellow, so the
// draw decides instead. The draw may still give yellow, which is why the test compares with the
// drawn colour.
TEST_F(ChooseColorTest, AvoidsAskingTwiceForTheSameColourAgainstFiveCardsOrFewer) {
  std::set<int> chosen;
  for (int i = 0; i < 12; ++i) {
    rig.host.sleepUntil(rig.host.now() + 3.7);
    const int humanCards = i % 2 == 0 ? 5 : 4;  // five is the most
    computerLaysWild({card(3, kYellow), card(4, kYellow), card(6, kGreen)}, earlierWild(kYellow),
                     humanCards);
    // Taken before chooseColor runs and at the same clock reading.
    const std::int16_t expected = randomColorNow();
    chooseColor(g, ComputerPresenter::silent());
    EXPECT_EQ(g.s.requestedColor, expected) << humanCards << " cards";
    EXPECT_EQ(g.s.pile[1].color, expected);
    EXPECT_EQ(g.s.requestedScreenColor, screenColorOf(expected));
    chosen.insert(g.s.requestedColor);
  }
  // One colour in all twelve runs would look like a fixed choice and not a draw.
  EXPECT_GT(chosen.size(), 1u);
}

// Each case breaks one condition of the exception and is named after it, so that a failure tells
// which.
struct KeptCase {
  const char* name{};
  std::initializer_list<Card> rest;
  Card below;
  int humanCards{};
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
  // If the draw gave yellow too, a case would pass even with the exception wrongly applied; the
  // clock is moved on until the two outcomes differ.
  for (const KeptCase& c : cases) {
    // Times at which the random draw would give another colour than yellow.
    do {
      rig.host.sleepUntil(rig.host.now() + 1.3);
    } while (randomColorNow() == kYellow);
    computerLaysWild(c.rest, c.below, c.humanCards);
    chooseColor(g, ComputerPresenter::silent());
    EXPECT_EQ(g.s.requestedColor, kYellow) << c.name;
  }
}

// Green and red tie at two, and green is the later one. The black card adds to none of the four
// counts, and the human's three blue cards must not show up in them.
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

// The replay cards from places 2 and 4 move to 1 and 2, and the two number cards follow in the
// order they had.
TEST(ReplayCardsFirst, KeepsEachGroupInItsOrder) {
  GameState s;
  setHand(s, Player::Computer,
          {card(4, kGreen), card(CardValue::Stop, kRed), card(2, kBlue),
           card(CardValue::SideChange, kYellow)});
  replayCardsFirst(s);
  EXPECT_EQ(s.compHand[1], card(CardValue::Stop, kRed));
  EXPECT_EQ(s.compHand[2], card(CardValue::SideChange, kYellow));
  EXPECT_EQ(s.compHand[3], card(4, kGreen));
  EXPECT_EQ(s.compHand[4], card(2, kBlue));
}

}  // namespace
}  // namespace zok
