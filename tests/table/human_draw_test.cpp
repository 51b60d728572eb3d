/*
 * Checks what happens when the human draws a card, in the lists and flags as well as on the
 * screen. Each test deals a position with setCards, draws once through the table, and then
 * compares counts, pictures and the turn's flags. The tests differ mainly in how full the stack
 * and the pile are, which decides whether a refill comes before the draw, after it, or cannot help
 * at all. The total of 108 cards ties the lists together: a card may move between them but not
 * vanish or double.
 */
#include "table/human_draw.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "table/hand_layout.hpp"
#include "table/presentation.hpp"
#include "tests/table/table_test_support.hpp"

namespace zok {
namespace {

using test::card;
using test::setHand;
namespace C = CardColor;

class HumanDraw : public test::TableTest {
 protected:
  // The human's hand, the stack and the pile; the rest of the 108 cards in
  // the computer's hand.
  void setCards(std::initializer_list<Card> human, int stack, int pile) {
    setHand(g.s, Player::Human, human);
    g.s.deckCount = 0;
    for (int i = 0; i < stack; ++i)
      g.s.deck[++g.s.deckCount] = card(static_cast<std::int16_t>(i % 10), C::Green);
    g.s.pileCount = 0;
    for (int i = 0; i < pile; ++i)
      g.s.pile[++g.s.pileCount] = card(static_cast<std::int16_t>(i % 10), C::Yellow);
    // The computer's hand takes up the remainder, so this has to come after the other three counts
    // are set; total() reads all four.
    g.s.compCount = 0;
    while (total() < kDeckSize) addToHand(g.s, Player::Computer, card(5, C::Blue));
    // Drawn even for an empty stack, so a test starts from a visible stack picture.
    put(g, kStackPictureX, kCenterRowY, cardPicture(g, Pictures::kCardBackImage), PutAction::Pset);
    layoutHumanHand(g);
  }
  int total() const { return g.s.deckCount + g.s.compCount + g.s.humanCount + g.s.pileCount; }
  // Every picture number as often as the lists hold it.
  std::map<int, int> images() const {
    // Counts pictures regardless of which list holds them, so equal maps before and after a draw
    // show that cards only changed places.
    std::map<int, int> count;
    for (int i = 1; i <= g.s.deckCount; ++i) ++count[g.s.deck[i].image];
    for (int i = 1; i <= g.s.humanCount; ++i) ++count[g.s.humanHand[i].image];
    for (int i = 1; i <= g.s.compCount; ++i) ++count[g.s.compHand[i].image];
    for (int i = 1; i <= g.s.pileCount; ++i) ++count[g.s.pile[i].image];
    return count;
  }
  bool stackPictureShown() {
    return picture().at(kStackPictureX + 20, kCenterRowY + 25) == 9;  // the card back's fill
  }
};

TEST_F(HumanDraw, TheTopCardJoinsTheEndOfTheHandAndTheCounterGoesDown) {
  setCards({card(9, C::Red), card(3, C::Blue)}, 20, 5);
  // Both flags start as true so that the draw is seen to clear them.
  g.s.humanPlaysAgain = g.s.humanMayAnswer = true;
  const Card top = g.s.deck[1];
  test::humanDrawCardOnTable(g, DrawReason::Move);
  ASSERT_EQ(g.s.humanCount, 3);
  // A sorted hand would end with the blue 3; the drawn green card stays last instead.
  EXPECT_EQ(g.s.humanHand[3], top) << "not sorted in";
  EXPECT_EQ(g.s.deckCount, 19);
  EXPECT_EQ(test::textAt(picture(), 13, 43, 3), " 19");
  EXPECT_TRUE(g.s.humanHasDrawn);
  EXPECT_FALSE(g.s.humanPlaysAgain);
  EXPECT_FALSE(g.s.humanMayAnswer);
  EXPECT_EQ(picture().at(humanCardX(g.s, 3) + 20, kHumanRowY + 25), 1 + top.image % 14);
  EXPECT_TRUE(host().pointer().visible());
}

TEST_F(HumanDraw, TheLastCardTakesTheStackPictureAndTheRefillPutsItBack) {
  setCards({card(9, C::Red)}, 1, 40);
  test::humanDrawCardOnTable(g, DrawReason::Move);
  EXPECT_EQ(g.s.humanCount, 2);
  // The stack goes from 1 to 0, then 39 of the pile's 40 cards refill it and the top one stays.
  EXPECT_EQ(g.s.deckCount, 39);
  EXPECT_EQ(g.s.pileCount, 1);
  EXPECT_EQ(test::textAt(picture(), 13, 43, 3), " 39");
  EXPECT_TRUE(stackPictureShown());
  EXPECT_FALSE(g.s.stackEmptied);
}

TEST_F(HumanDraw, WithNoCardLeftAfterARefillNothingIsTakenAndTheDrawCounts) {
  // The pile's only card is its top card, which a refill leaves in place, so the stack stays
  // empty.
  setCards({card(9, C::Red)}, 0, 1);
  const auto before = images();
  test::humanDrawCardOnTable(g, DrawReason::Automatic);
  EXPECT_EQ(g.s.humanCount, 1);
  EXPECT_EQ(g.s.deckCount, 0);
  EXPECT_EQ(images(), before) << "no card copied twice";
  EXPECT_TRUE(g.s.humanHasDrawn) << "so that a turn with nothing to lay passes";
  EXPECT_TRUE(host().pointer().visible());
}

TEST_F(HumanDraw, AnEmptyStackIsFilledFromThePileFirstWhenCardsWereLaidSince) {
  setCards({card(9, C::Red)}, 0, 5);
  const auto before = images();
  test::humanDrawCardOnTable(g, DrawReason::Move);
  EXPECT_EQ(g.s.humanCount, 2);
  // Four of the pile's five cards go to the stack before the draw takes one, leaving three.
  EXPECT_EQ(g.s.deckCount, 3);
  EXPECT_EQ(g.s.pileCount, 1);
  EXPECT_EQ(images(), before);
  EXPECT_EQ(total(), 108);
}

}  // namespace
}  // namespace zok
