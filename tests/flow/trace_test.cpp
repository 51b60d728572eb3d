/*
 * Feeds a TraceWriter one fixed table state and compares the text it writes, line by line, with
 * the expected lines. The fixture sets the hands, the pile, the deck count and the clock; the
 * tests then call the event methods directly, without playing a round. No card moves between the
 * calls, so the time stamp and the counts at the line ends stay the same throughout.
 */
#include "flow/trace.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/flow/flow_test_support.hpp"

namespace zok {
namespace {

using test::card;
using test::colorChange;
using test::setHand;
namespace C = CardColor;
namespace V = CardValue;

class Trace : public ::testing::Test {
 protected:
  Trace() {
    setHand(g.s, Player::Human, {card(V::Stop, C::Red), card(3, C::Blue)});
    setHand(g.s, Player::Computer, {card(7, C::Green), colorChange(), card(1, C::Yellow)});
    // The pile is filled from index 1, so with a pileCount of 1 this is the card that round-start
    // shows as 5/1.
    g.s.pile[1] = card(5, C::Red);
    g.s.pileCount = 1;
    g.s.deckCount = 103;
    // The time is written rounded to three decimals: 12.3456 becomes 12.346.
    rig.host.sleepUntil(12.3456);
  }
  // The lines written so far.
  std::vector<std::string> lines() const { return test::linesOf(out.str()); }
  // Must come before g, which is built on its platform; in the same way out comes before trace,
  // which writes to it.
  test::TestRig rig;
  Game g{rig.platform};
  std::ostringstream out;
  TraceWriter trace{out};
};

TEST_F(Trace, EveryEventIsOneLineEndingWithTheFourCounts) {
  trace.roundStarted(g, 2, DealVariant::ComputerBegins);
  trace.cardPlayed(g, Player::Human, card(V::Stop, C::Red), "");
  trace.cardPlayed(g, Player::Computer, card(7, C::Green), "11.7");
  trace.cardDrawn(g, Player::Human, DrawReason::ZokPenalty, card(2, C::Yellow));
  trace.cardDrawn(g, Player::Computer, DrawReason::Penalty, card(V::PlusTwo, C::Blue));
  trace.cardDrawn(g, Player::Human, DrawReason::Automatic, card(0, C::Green));
  trace.cardDrawn(g, Player::Human, DrawReason::Move, colorChange());
  trace.zokCalled(g, Player::Human);
  trace.colorChosen(g, Player::Computer, C::Blue);
  trace.stackRefilled(g, 40);
  g.s.compPoints = 107;
  g.s.humanGamesWon = 1;
  trace.roundEnded(g, Player::Human, 107);
  // The closing counts are deck, computer's hand, human's hand and pile: 103 3 2 1. An empty note
  // in cardPlayed adds no field, while "11.7" goes between card and counts. In round-end the
  // winner and the round's points precede both totals, human's first: 107 0 107.
  EXPECT_EQ(lines(),
            (std::vector<std::string>{
                "12.346 round-start 2 C 5/1 human: 10/1 3/4 computer: 7/3 12/5 1/2 103 3 2 1",
                "12.346 play human 10/1 103 3 2 1",
                "12.346 play computer 7/3 11.7 103 3 2 1",
                "12.346 draw human zok-penalty 2/2 103 3 2 1",
                "12.346 draw computer penalty 13/4 103 3 2 1",
                "12.346 draw human automatic 0/3 103 3 2 1",
                "12.346 draw human move 12/5 103 3 2 1",
                "12.346 zok human 103 3 2 1",
                "12.346 color computer 4 103 3 2 1",
                "12.346 refill 40 103 3 2 1",
                "12.346 round-end human 107 0 107 103 3 2 1",
            }));
}

TEST_F(Trace, TheMatchEndNamesTheWinnerOrEscape) {
  g.s.humanPoints = 305;
  g.s.compPoints = 120;
  g.s.humanGamesWon = 2;
  g.s.compGamesWon = 6;
  // Fewer points win: 120 against 305 names the computer. With true the word is escape instead,
  // here with the human ahead at 40 to 120.
  trace.matchEnded(g, false);
  g.s.humanPoints = 40;
  trace.matchEnded(g, true);
  EXPECT_EQ(lines(), (std::vector<std::string>{"12.346 match-end computer 305 120 2 6 103 3 2 1",
                                               "12.346 match-end escape 40 120 2 6 103 3 2 1"}));
}

TEST_F(Trace, AWildCardShowsTheColourItCarries) {
  EXPECT_EQ(traceCard(colorChange()), "12/5");
  // A card is written as value/colour; its first field, 13 here, does not appear.
  EXPECT_EQ(traceCard(Card{13, V::ColorChange, C::Blue}), "12/4");
  EXPECT_EQ(traceCard(Card{15, V::PlusFour, C::BlackPlusFour}), "14/6");
}

}  // namespace
}  // namespace zok
