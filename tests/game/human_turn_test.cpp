// The human's moves without a table: each move on a prepared position, with a
// presenter that notes what it is asked to show.
#include "game/human_turn.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/rules.hpp"
#include "tests/game/game_test_support.hpp"

namespace zok {
namespace {

using test::card;
using test::colorChange;
using test::plusFour;
namespace C = CardColor;
namespace V = CardValue;
using Cue = HumanTurnPresenter::DrawCue;

// Notes each call as text in the order made, with the card's place in the hand added where one is
// passed, so that whole sequences can be compared at once.
class RecordingHumanTurn : public HumanTurnPresenter {
 public:
  void drawBegan(Game&) override { calls.emplace_back("drawBegan"); }
  void cardTakenUp(Game&) override { calls.emplace_back("cardTakenUp"); }
  void cardReachedHand(Game&) override { calls.emplace_back("cardReachedHand"); }
  void drawEnded(Game&) override { calls.emplace_back("drawEnded"); }
  void handRedrawn(Game& g) override {
    calls.emplace_back("handRedrawn");
    // Once false it stays false, so a single redraw of an unsorted hand is still seen in TearDown.
    sortedWhenRedrawn = sortedWhenRedrawn && isSorted(g.s);
  }
  void pointerShown(Game&) override { calls.emplace_back("pointerShown"); }
  void cardMagnified(Game&, int k) override {
    calls.push_back("cardMagnified " + std::to_string(k));
  }
  void magnifierCleared(Game&) override { calls.emplace_back("magnifierCleared"); }
  void cardTouched(Game&) override { calls.emplace_back("cardTouched"); }
  void cardLifted(Game&, int i) override { calls.push_back("cardLifted " + std::to_string(i)); }
  void cardRefused(Game&, int i) override { calls.push_back("cardRefused " + std::to_string(i)); }
  void cardFlownToPile(Game&, int i) override {
    calls.push_back("cardFlownToPile " + std::to_string(i));
  }
  void zokPenaltyShown(Game&) override { calls.emplace_back("zokPenaltyShown"); }
  void zokTooEarly(Game&) override { calls.emplace_back("zokTooEarly"); }
  void zokAccepted(Game&) override { calls.emplace_back("zokAccepted"); }
  void passToned(Game&) override { calls.emplace_back("passToned"); }
  void drawCued(Game&, DrawCue cue) override {
    calls.emplace_back(cue == DrawCue::Ordinary ? "drawCued ordinary" : "drawCued replay");
  }

  int count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += static_cast<int>(c == call);
    return n;
  }
  // The calls but those of the draws.
  std::vector<std::string> withoutDraws() const {
    // Leaves out the calls that show a card on its way from the stack, so that a test can compare
    // the rest whatever the number of cards drawn.
    std::vector<std::string> kept;
    for (const std::string& c : calls) {
      if (c != "drawBegan" && c != "cardTakenUp" && c != "cardReachedHand" && c != "drawEnded") {
        kept.push_back(c);
      }
    }
    return kept;
  }

  std::vector<std::string> calls;
  bool sortedWhenRedrawn = true;

 private:
  // Colours rise, and values fall within a colour: red 7, red 5, green 9 is sorted, while red 5,
  // red 7 is not. Equal neighbours are allowed, and with fewer than two cards there is no pair to
  // compare.
  static bool isSorted(const GameState& s) {
    for (int i = 1; i < s.humanCount; ++i) {
      const Card &a = s.humanHand[i], &b = s.humanHand[i + 1];
      if (a.color > b.color || (a.color == b.color && a.value < b.value)) return false;
    }
    return true;
  }
};

// Keeps the human's events and drops the computer's. Tests empty it by assigning a new object to
// it, which leaves the game's reference to it valid.
class HumanEvents : public GameEvents {
 public:
  void cardPlayed(const Game&, Player player, const Card& c, std::string_view) override {
    if (player == Player::Human) played.push_back(c);
  }
  void cardDrawn(const Game&, Player player, DrawReason reason, const Card&) override {
    if (player == Player::Human) drawn.push_back(reason);
  }
  void zokCalled(const Game&, Player player) override {
    zokCalls += static_cast<int>(player == Player::Human);
  }
  void colorChosen(const Game&, Player player, int color) override {
    if (player == Player::Human) colors.push_back(color);
  }
  std::vector<Card> played;
  std::vector<DrawReason> drawn;
  int zokCalls = 0;
  std::vector<int> colors;
};

// Gives a test a full deck spread over hands, pile and stack, and counts it again at the end.
// position() does not itself reset the turn's flags, so a test that loops over cases sets those it
// needs.
class HumanTurnModel : public ::testing::Test {
 protected:
  HumanTurnModel() { rig.platform.mouse.mouseInit(); }

  // The human holds `hand`, the computer five cards, the pile is `top`; the
  // stack is the rest of the deck with `stackTop` moved to its top.
  void position(std::initializer_list<Card> hand, Card top,
                std::initializer_list<Card> stackTop = {}) {
    // Hands and pile come first, because stackTheRest fills the stack with what they leave over:
    // two cards in the hand, five with the computer and one on the pile leave 100.
    test::setHand(g.s, Player::Human, hand);
    test::setHand(
        g.s, Player::Computer,
        {card(1, C::Blue), card(2, C::Blue), card(3, C::Blue), card(4, C::Blue), card(5, C::Blue)});
    test::setTop(g.s, top);
    test::stackTheRest(g.s);
    int k = 1;
    for (const Card& c : stackTop) moveToStackPlace(c, k++);
    g.s.turnOwner = TurnOwner::Human;
  }
  void moveToStackPlace(const Card& c, int k) {
    // Compared by kind, so a wild card is found whatever colour it carries. The swap keeps both
    // cards in the stack and the total at 108.
    for (int i = 1; i <= g.s.deckCount; ++i) {
      if (test::kindOf(g.s.deck[i]) == test::kindOf(c)) {
        std::swap(g.s.deck[i], g.s.deck[k]);
        return;
      }
    }
    FAIL() << "no such card in the stack";
  }
  bool holds(const Card& c) const {
    // The hand counts from 1, so the range runs from place 1 to one past place humanCount. For an
    // empty hand both ends are the same and nothing is found.
    return std::find(&g.s.humanHand[1], &g.s.humanHand[g.s.humanCount] + 1, c) !=
           &g.s.humanHand[g.s.humanCount] + 1;
  }
  // Runs once after the whole test, so after a loop it checks the position that the last case
  // left. A move that lost or doubled a card fails here even if the test itself did not look for
  // it.
  void TearDown() override {
    test::expectAll108Cards(g.s);
    EXPECT_TRUE(show.sortedWhenRedrawn) << "the hand is redrawn only once the model has sorted it";
  }

  test::TestRig rig;
  HumanEvents events;
  Game g{rig.platform, events};
  RecordingHumanTurn show;
};

TEST_F(HumanTurnModel, WeiterDrawsOneCardThenASecondPressPasses) {
  position({card(5, C::Red), card(3, C::Blue)}, card(7, C::Red), {card(2, C::Green)});
  // Set to show that a draw takes the call back: it was made for two cards, and the hand then has
  // three.
  g.s.zokCalled = true;
  EXPECT_EQ(humanPressesWeiter(g, show), AfterWeiter::DrawStack);
  EXPECT_EQ(g.s.humanCount, 3);
  EXPECT_TRUE(g.s.humanHasDrawn);
  EXPECT_FALSE(g.s.zokCalled) << "the call lapses with the new count";
  EXPECT_EQ(events.drawn, (std::vector<DrawReason>{DrawReason::Move}));
  EXPECT_EQ(show.withoutDraws(), (std::vector<std::string>{"handRedrawn"}));
  EXPECT_EQ(finishPass(g, show), PassEnd::Dispatch) << "the red 5 can still be laid";

  show.calls.clear();
  // humanHasDrawn is set by the first press, so this one draws nothing and ends the turn.
  EXPECT_EQ(humanPressesWeiter(g, show), AfterWeiter::EndOfPass);
  EXPECT_EQ(g.s.humanCount, 3);
  EXPECT_TRUE(g.s.humanTurnOver);
  EXPECT_EQ(show.calls, (std::vector<std::string>{"passToned"}));
  EXPECT_EQ(finishPass(g, show), PassEnd::HandOver);
}

TEST_F(HumanTurnModel, APendingPenaltyIsDrawnAtTheStartUnlessTheHandCanAnswer) {
  struct Case {
    const char* name{};
    Card top;
    bool plusFour{};
    Card extra;
    // Whether the extra card may go on the pending one: a PlusTwo is answered by a PlusTwo or a
    // PlusFour, a PlusFour only by another PlusFour.
    bool answers{};
  } cases[] = {
      {"PlusTwo, no answer card", card(V::PlusTwo, C::Red), false, card(3, C::Blue), false},
      {"PlusTwo on PlusTwo", card(V::PlusTwo, C::Red), false, card(V::PlusTwo, C::Blue), true},
      {"PlusFour on PlusTwo", card(V::PlusTwo, C::Red), false, plusFour(), true},
      {"PlusTwo does not answer PlusFour", plusFour(), true, card(V::PlusTwo, C::Blue), false},
      {"PlusFour on PlusFour", plusFour(), true, plusFour(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events = {};
    show.calls.clear();
    // The case before leaves one of them set: humanTurnOver if the penalty was drawn,
    // humanMayAnswer if it could be answered.
    g.s.humanMayAnswer = g.s.humanTurnOver = false;
    position({card(5, C::Red), c.extra}, c.top);
    (c.plusFour ? g.s.plusFourOnHuman : g.s.plusTwoOnHuman) = true;
    g.s.pendingDraw = 6;
    g.s.plusTwoOnComp = g.s.plusFourOnComp = true;
    // True means that the penalty was drawn and the turn is used up. The hand then goes from 2 to
    // 2 + 6 = 8; with an answer in it nothing is drawn and the 6 stay pending.
    EXPECT_EQ(startPass(g, show), !c.answers);
    EXPECT_FALSE(g.s.plusTwoOnComp || g.s.plusFourOnComp) << "the human's own are cleared";
    EXPECT_EQ(g.s.humanMayAnswer, c.answers);
    EXPECT_EQ(g.s.humanTurnOver, !c.answers);
    EXPECT_EQ(g.s.humanCount, c.answers ? 2 : 8);
    EXPECT_EQ(g.s.pendingDraw, c.answers ? 6 : 0);
    EXPECT_EQ(events.drawn.size(), c.answers ? 0u : 6u);
    EXPECT_EQ(show.count("handRedrawn"), c.answers ? 0 : 1);
  }
}

TEST_F(HumanTurnModel, ACardIsLaidOnlyWhenLegalAndNotRefusedByAPendingPenalty) {
  struct Case {
    const char* name;
    Card chosen;
    // The red 7 fits the red PlusTwo by colour, so the pending penalty alone makes the difference
    // between Refused and Laid.
    bool answering;
    LaidCard expected;
    std::vector<std::string> calls;
  } cases[] = {
      {"another colour and value", card(3, C::Blue), false, LaidCard::Illegal, {"cardTouched"}},
      {"no answer to the PlusTwo",
       card(7, C::Red),
       true,
       LaidCard::Refused,
       {"cardTouched", "cardLifted 2", "cardRefused 2", "handRedrawn", "pointerShown"}},
      {"the same colour",
       card(7, C::Red),
       false,
       LaidCard::Laid,
       {"cardTouched", "cardLifted 2", "cardFlownToPile 2", "handRedrawn", "pointerShown"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events = {};
    show.calls.clear();
    position({card(1, C::Green), c.chosen, card(2, C::Green)}, card(V::PlusTwo, C::Red));
    g.s.humanMayAnswer = c.answering;
    g.s.plusTwoOnHuman = c.answering;
    g.s.humanTurnOver = false;
    // Set before the move to show that a laid card clears it and a failed attempt does not.
    g.s.colorChangeTacticUsed = true;
    g.s.lastHovered = 2;
    EXPECT_EQ(humanLaysCard(g, show, 2), c.expected);
    EXPECT_EQ(show.calls, c.calls);
    const bool laid = c.expected == LaidCard::Laid;
    EXPECT_EQ(g.s.humanCount, laid ? 2 : 3);
    EXPECT_EQ(holds(c.chosen), !laid) << "the card laid is the one that leaves the hand";
    EXPECT_EQ(topCard(g.s), laid ? c.chosen : card(V::PlusTwo, C::Red));
    EXPECT_EQ(events.played.size(), laid ? 1u : 0u);
    EXPECT_EQ(g.s.humanTurnOver, laid);
    EXPECT_EQ(g.s.colorChangeTacticUsed, !laid);
    if (c.expected != LaidCard::Illegal) {
      EXPECT_EQ(g.s.lastHovered, 0) << "the magnifier is emptied for the lift";
      EXPECT_TRUE(g.s.magnifierCleared);
    }
  }
}

TEST_F(HumanTurnModel, AWildCardWaitsForItsColourThenLeavesTheHand) {
  position({card(1, C::Green), colorChange(), card(2, C::Green)}, card(7, C::Red));
  // Laying a wild card takes two calls. The first changes neither the hand's count nor the
  // requested colour, so place 2 still names the same card when humanChoosesColor completes the
  // move.
  EXPECT_EQ(humanLaysCard(g, show, 2), LaidCard::AwaitsColor);
  EXPECT_EQ(g.s.humanCount, 3) << "the card leaves the hand once the colour is chosen";
  EXPECT_EQ(g.s.requestedColor, 0);
  humanChoosesColor(g, show, 2, C::Green);
  EXPECT_EQ(g.s.requestedColor, C::Green);
  EXPECT_EQ(g.s.requestedScreenColor, screenColorOf(C::Green));
  // The card on the pile takes the chosen colour but keeps its value. The final count of the deck
  // still comes out, since kindOf ignores a wild card's colour.
  EXPECT_EQ(topCard(g.s).color, C::Green);
  EXPECT_EQ(topCard(g.s).value, V::ColorChange);
  EXPECT_EQ(g.s.humanCount, 2);
  EXPECT_TRUE(holds(card(1, C::Green)) && holds(card(2, C::Green)));
  EXPECT_EQ(events.colors, (std::vector<int>{C::Green}));
  EXPECT_TRUE(g.s.humanTurnOver);
}

TEST_F(HumanTurnModel, TheSecondToLastCardWithoutTheCallCostsThreeCards) {
  for (const bool called : {false, true}) {
    SCOPED_TRACE(called ? "called" : "not called");
    events = {};
    show.calls.clear();
    position({card(5, C::Red), card(1, C::Green)}, card(7, C::Red));
    g.s.zokCalled = false;
    g.s.humanTurnOver = false;
    if (called) {
      // The call has to come before the card is laid, while there are two cards and the red 5 fits
      // the red 7.
      humanCallsZok(g, show);
      EXPECT_EQ(events.zokCalls, 1);
    }
    EXPECT_EQ(humanLaysCard(g, show, 1), LaidCard::Laid);
    EXPECT_EQ(show.count("zokPenaltyShown"), called ? 0 : 1);
    // Laying leaves 2 - 1 = 1 card; the missing call adds three, which makes 4.
    EXPECT_EQ(g.s.humanCount, called ? 1 : 4);
    EXPECT_EQ(std::count(events.drawn.begin(), events.drawn.end(), DrawReason::ZokPenalty),
              called ? 0 : 3);
  }
}

TEST_F(HumanTurnModel, TheZokButtonCountsOnlyWithTwoCardsOneOfThemPlayable) {
  struct Case {
    const char* name;
    std::initializer_list<Card> hand;
    // An empty list means no reaction at all: with a single card, or with two of which neither
    // fits, the button does not even report a call made too early.
    std::vector<std::string> calls;
    bool zokCalled;
  } cases[] = {
      {"three cards",
       {card(5, C::Red), card(1, C::Green), card(2, C::Green)},
       {"zokTooEarly"},
       false},
      {"two, one playable", {card(5, C::Red), card(1, C::Green)}, {"zokAccepted"}, true},
      {"two, a wild one", {plusFour(), card(1, C::Green)}, {"zokAccepted"}, true},
      {"two, neither playable", {card(2, C::Blue), card(1, C::Green)}, {}, false},
      {"one card", {card(5, C::Red)}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show.calls.clear();
    position(c.hand, card(7, C::Red));
    g.s.zokCalled = false;
    humanCallsZok(g, show);
    EXPECT_EQ(show.calls, c.calls);
    EXPECT_EQ(g.s.zokCalled, c.zokCalled);
  }
}

TEST_F(HumanTurnModel, TheStackDrawsOnceAMoveWithItsCue) {
  struct Case {
    const char* name;
    bool playsAgain, hasDrawn;
    // An empty list stands for a press with no effect, so the hand stays at one card.
    std::vector<std::string> calls;
  } cases[] = {
      {"an ordinary draw", false, false, {"drawCued ordinary", "handRedrawn"}},
      {"after a Stop", true, false, {"drawCued replay", "handRedrawn"}},
      {"drawn already", false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show.calls.clear();
    position({card(5, C::Red)}, card(7, C::Red));
    g.s.humanPlaysAgain = c.playsAgain;
    g.s.humanHasDrawn = c.hasDrawn;
    g.s.humanTurnOver = g.s.humanMayAnswer = false;
    humanDrawsFromStack(g, show);
    EXPECT_EQ(show.withoutDraws(), c.calls);
    EXPECT_EQ(g.s.humanCount, c.calls.empty() ? 1 : 2);
  }
}

TEST_F(HumanTurnModel, TheStackOrWeiterWhileAnsweringTakesThePenalty) {
  for (const bool weiter : {false, true}) {
    SCOPED_TRACE(weiter ? "Weiter" : "stack");
    // The blue PlusTwo could answer, so taking the penalty is the player's choice here.
    position({card(5, C::Red), card(V::PlusTwo, C::Blue)}, card(V::PlusTwo, C::Red));
    g.s.plusTwoOnHuman = true;
    g.s.humanMayAnswer = true;
    g.s.pendingDraw = 4;
    g.s.humanTurnOver = g.s.humanHasDrawn = false;
    // Both ways draw the four pending cards, 2 + 4 = 6, and end the turn; Weiter also reports the
    // end through its result.
    if (weiter) {
      EXPECT_EQ(humanPressesWeiter(g, show), AfterWeiter::EndOfPass);
    } else {
      humanDrawsFromStack(g, show);
    }
    EXPECT_EQ(g.s.humanCount, 6);
    EXPECT_EQ(g.s.pendingDraw, 0);
    EXPECT_FALSE(g.s.plusTwoOnHuman || g.s.humanMayAnswer);
    EXPECT_TRUE(g.s.humanTurnOver);
  }
}

TEST_F(HumanTurnModel, AHandWithNothingToLayDrawsOnceAndPassesWhenStillNothingFits) {
  struct Case {
    const char* name{};
    Card top;
    bool playsAgain{};
    Card drawn;
    PassEnd expected{};
    DrawReason reason{};
  } cases[] = {
      {"nothing fits, nor the card drawn", card(7, C::Red), false, card(2, C::Green),
       PassEnd::HandOver, DrawReason::Automatic},
      {"the card drawn fits", card(7, C::Red), false, card(1, C::Red), PassEnd::Dispatch,
       DrawReason::Automatic},
      {"nothing follows the Stop", card(V::Stop, C::Red), true, card(2, C::Green),
       PassEnd::HandOver, DrawReason::Automatic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events = {};
    show.calls.clear();
    // The blue 3 fits neither the red 7 nor the red Stop, so the outcome depends on the card
    // placed on top of the stack.
    position({card(3, C::Blue)}, c.top, {c.drawn});
    g.s.humanPlaysAgain = c.playsAgain;
    g.s.humanTurnOver = g.s.humanHasDrawn = g.s.humanMayAnswer = false;
    // The automatic draw ends its pass; the next pass hands over if it did
    // not help. Nothing follows a Stop: the draw for it and the pass at once.
    PassEnd end = finishPass(g, show);
    EXPECT_EQ(end, c.playsAgain == 1 ? PassEnd::HandOver : PassEnd::Dispatch);
    // With the red 1 drawn the second pass still gives Dispatch; with the green 2 it gives
    // HandOver and does not draw again. After a Stop the first pass has handed over, and there is
    // no second.
    if (end == PassEnd::Dispatch) end = finishPass(g, show);
    EXPECT_EQ(end, c.expected);
    EXPECT_EQ(g.s.humanCount, 2);
    EXPECT_EQ(events.drawn, (std::vector<DrawReason>{c.reason}));
    EXPECT_EQ(show.count("drawCued ordinary"), c.playsAgain == 1 ? 0 : 1);
  }
}

TEST_F(HumanTurnModel, AnEmptyHandEndsTheRound) {
  position({}, card(7, C::Red));
  g.s.humanTurnOver = true;
  // The empty hand outweighs humanTurnOver: the result is RoundEnd and not HandOver.
  EXPECT_EQ(finishPass(g, show), PassEnd::RoundEnd);
  EXPECT_TRUE(show.calls.empty());
}

TEST_F(HumanTurnModel, TheSilentPresenterPlaysMovesWithoutAPictureOrATone) {
  // The last stack card is drawn (the stack picture comes off, the pile
  // becomes the new stack and is shuffled), then a card is laid.
  position({card(5, C::Red), card(1, C::Green), card(2, C::Green)}, card(7, C::Red));
  // 98 of the 99 stack cards go under the pile's top card, leaving one to draw. deckCount is the
  // loop's bound, so it is set to 1 only afterwards.
  for (int k = 2; k <= g.s.deckCount; ++k) g.s.pile[++g.s.pileCount] = g.s.deck[k];
  g.s.deckCount = 1;
  const std::uint64_t version = rig.host.framebuffer().version;
  EXPECT_EQ(humanPressesWeiter(g, HumanTurnPresenter::silent()), AfterWeiter::DrawStack);
  EXPECT_EQ(g.s.pileCount, 1) << "the pile became the stack";
  // The draw brought the red 0, the first card of the tables, and the hand was sorted after it.
  // Higher values come first within a colour, so place 1 still holds the red 5, which fits the red
  // 7.
  EXPECT_EQ(humanLaysCard(g, HumanTurnPresenter::silent(), 1), LaidCard::Laid);
  EXPECT_EQ(rig.host.framebuffer().version, version);
  EXPECT_TRUE(rig.host.tones().empty());
}

}  // namespace
}  // namespace zok
