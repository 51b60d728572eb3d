/*
 * Tests the deal of a round: which stack card goes to whom, who begins, and what the first pile
 * card does to the beginner. Each test prepares a stack, runs dealRound in one or both of its
 * variants and compares the game state or the noted presenter calls with what is expected. The
 * deal takes the first fifteen cards of the stack: fourteen go in turn to the two hands and the
 * next to the pile. Where a colour has to be chosen, the callback made by choice() gives a fixed
 * one.
 */
#include "game/deal.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/deck.hpp"
#include "game/hand_order.hpp"
#include "game/rules.hpp"
#include "tests/game/game_test_support.hpp"

namespace zok {
namespace {

using namespace CardValue;

// Records the presenter's calls in order; the colour choices pick fixed colours.
class RecordingPresenter : public DealPresenter {
 public:
  std::vector<std::string> calls;
  std::int16_t provisionalColor = 0;
  std::int16_t computerColor = CardColor::Green;
  std::int16_t humanColor = CardColor::Yellow;

  void tableLaid(Game& g, DealVariant) override {
    calls.emplace_back("table");
    // Packs the three counts into one number, so that 7, 7 and 1 give 771. It is taken at the
    // first call, which shows that the model has dealt the whole round before anything is
    // displayed.
    counts = g.s.compCount * 100 + g.s.humanCount * 10 + g.s.pileCount;
  }
  // The card is read from the hand at the time of the call, because the later sorting changes
  // which card has index k in the human's hand.
  void cardDealt(Game& g, DealVariant, Player player, int k) override {
    calls.push_back((player == Player::Human ? "H" : "C") + std::to_string(k));
    (player == Player::Human ? humanDealt : compDealt).push_back(handOf(g.s, player)[k]);
  }
  void firstPileCardTurnedUp(Game&) override { calls.emplace_back("pile"); }
  void provisionalColorShown(Game& g) override {
    calls.emplace_back("provisional");
    provisionalColor = g.s.requestedColor;
  }
  void handsArranged(Game& g) override {
    calls.emplace_back("hands");
    deckCountWhenArranged = g.s.deckCount;
    // A sorted copy equal to the hand means that the hand was in order already.
    CardList sorted = g.s.humanHand;
    sortHand(sorted, g.s.humanCount);
    humanSortedWhenArranged = sorted == g.s.humanHand;
  }
  void arrowTurned(Game& g) override {
    calls.emplace_back(g.s.turnOwner == TurnOwner::Human ? "arrow:human" : "arrow:computer");
  }
  void penaltyMelody(Game&) override { calls.emplace_back("melody"); }
  // The deal's colour choice, noted among the presenter's calls.
  ColorChoice choice() {
    // The callback keeps a pointer to this presenter, which therefore has to outlive the deal. Its
    // entry lands in the same list as the other calls, so a test can check when the colour was
    // asked for.
    return [this](Game& g, Player chooser) {
      const bool human = chooser == Player::Human;
      calls.emplace_back(human ? "humanColor" : "computerColor");
      applyColorChoice(g.s, human ? humanColor : computerColor);
    };
  }
  void dealFinished(Game&) override { calls.emplace_back("finished"); }

  int counts = 0;
  int deckCountWhenArranged = 0;
  bool humanSortedWhenArranged = false;
  std::vector<Card> humanDealt, compDealt;  // in the order given

  // The calls after the fourteen deal steps.
  std::vector<std::string> afterDealing() const { return {calls.begin() + 15, calls.end()}; }
};

class DealTest : public test::GameTest {
 protected:
  // The unshuffled stack with the given card moved to position 15, the first pile card.
  void stackWithFirstPileCard(std::int16_t value, std::int16_t color) {
    fillStackFromTables(g.s);
    // The search starts behind the fifteen cards of the deal, and the swap moves just two cards,
    // so positions 1 to 14, and with them both hands, stay as the tables give them.
    for (int i = 16; i <= 108; ++i) {
      if (g.s.deck[i].value == value && g.s.deck[i].color == color) {
        std::swap(g.s.deck[i], g.s.deck[15]);
        return;
      }
    }
    FAIL() << "no such card";
  }

  RecordingPresenter presenter;
};

TEST_F(DealTest, EveryRoundStartsWith93And7And7And1) {
  for (DealVariant variant : {DealVariant::HumanBegins, DealVariant::ComputerBegins}) {
    buildDeck(g, StackPresenter::silent());
    RecordingPresenter p;
    dealRound(g, variant, p, p.choice());
    // 108 less the fourteen cards of the hands and the one on the pile.
    EXPECT_EQ(g.s.deckCount, 93);
    EXPECT_EQ(g.s.compCount, 7);
    EXPECT_EQ(g.s.humanCount, 7);
    EXPECT_EQ(g.s.pileCount, 1);
    EXPECT_EQ(p.counts, 771);
    EXPECT_EQ(p.deckCountWhenArranged, 93);
  }
}

TEST_F(DealTest, VariantHDealsTheHumanFirst) {
  fillStackFromTables(g.s);
  // Kept because the deal takes the cards off the stack it is compared with.
  const GameState stack = g.s;
  dealRound(g, DealVariant::HumanBegins, presenter, presenter.choice());
  // With k = 1 the human gets stack card 1 and the computer card 2; with k = 7 they get 13 and 14.
  // The human's cards are compared as they were dealt, for the hand itself is sorted by now.
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(presenter.humanDealt.at(k - 1), stack.deck[2 * k - 1]) << k;
    EXPECT_EQ(g.s.compHand[k], stack.deck[2 * k]) << k;
  }
  EXPECT_TRUE(presenter.humanSortedWhenArranged) << "the model sorts the hand before it is shown";
  EXPECT_EQ(g.s.pile[1], stack.deck[15]);
  // The rest of the stack moves up by fifteen places and keeps its order: 16 becomes 1 and 108
  // becomes 93.
  EXPECT_EQ(g.s.deck[1], stack.deck[16]);
  EXPECT_EQ(g.s.deck[93], stack.deck[108]);
  const std::vector<std::string> opening(presenter.calls.begin(), presenter.calls.begin() + 4);
  EXPECT_EQ(opening, (std::vector<std::string>{"table", "H1", "C1", "H2"}));
  EXPECT_EQ(presenter.calls[14], "C7");
}

TEST_F(DealTest, VariantCDealsTheComputerFirst) {
  fillStackFromTables(g.s);
  const GameState stack = g.s;
  dealRound(g, DealVariant::ComputerBegins, presenter, presenter.choice());
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(g.s.compHand[k], stack.deck[2 * k - 1]) << k;
    EXPECT_EQ(presenter.humanDealt.at(k - 1), stack.deck[2 * k]) << k;
  }
  EXPECT_EQ(presenter.calls[1], "C1");
  EXPECT_EQ(presenter.calls[2], "H1");
}

// expectedOwner is whose turn it is after the deal; arrows lists the turns of the arrow in order,
// two where the beginner is skipped.
struct BeginnerCase {
  DealVariant variant;
  std::int16_t firstValue;
  std::int16_t expectedOwner;
  std::vector<std::string> arrows;
};

TEST_F(DealTest, ATurnedUpStopOrSideChangeSkipsTheBeginner) {
  const BeginnerCase cases[] = {
      {DealVariant::HumanBegins, 7, TurnOwner::Human, {"arrow:human"}},
      {DealVariant::HumanBegins, Stop, TurnOwner::Computer, {"arrow:human", "arrow:computer"}},
      {DealVariant::HumanBegins,
       SideChange,
       TurnOwner::Computer,
       {"arrow:human", "arrow:computer"}},
      {DealVariant::ComputerBegins, 7, TurnOwner::Computer, {"arrow:computer"}},
      {DealVariant::ComputerBegins, Stop, TurnOwner::Human, {"arrow:computer", "arrow:human"}},
      {DealVariant::ComputerBegins,
       SideChange,
       TurnOwner::Human,
       {"arrow:computer", "arrow:human"}},
  };
  for (const BeginnerCase& c : cases) {
    stackWithFirstPileCard(c.firstValue, CardColor::Blue);
    RecordingPresenter p;
    dealRound(g, c.variant, p, p.choice());
    EXPECT_EQ(g.s.turnOwner, c.expectedOwner) << c.firstValue;
    std::vector<std::string> arrows;
    for (const std::string& call : p.calls) {
      if (call.starts_with("arrow")) arrows.push_back(call);
    }
    EXPECT_EQ(arrows, c.arrows) << c.firstValue;
    EXPECT_EQ(g.s.pendingDraw, 0);
    EXPECT_EQ(g.s.requestedColor, 0);
  }
}

// The first pile card acts as if laid by the player who does not begin.
TEST_F(DealTest, TheFirstCardsEffectFallsOnTheBeginner) {
  struct Case {
    const char* name;
    DealVariant variant;
    std::int16_t value, color;
    std::int16_t pendingDraw;
    bool plusTwoOnHuman, plusFourOnHuman, plusTwoOnComp, plusFourOnComp;
    std::int16_t requestedColor;
    std::vector<std::string> calls;  // after the dealing
  } cases[] = {
      {"a PlusTwo in variant H waits on the human, with its melody",
       DealVariant::HumanBegins,
       PlusTwo,
       CardColor::Red,
       2,
       true,
       false,
       false,
       false,
       0,
       {"pile", "hands", "arrow:human", "melody", "finished"}},
      {"a PlusTwo in variant C waits on the computer, without a melody",
       DealVariant::ComputerBegins,
       PlusTwo,
       CardColor::Red,
       2,
       false,
       false,
       true,
       false,
       0,
       {"pile", "hands", "arrow:computer", "finished"}},
      // The computer holds cards 2, 4, ..., 14 of the red group: a provisional red.
      {"a PlusFour in variant H: a provisional colour, then the computer's",
       DealVariant::HumanBegins,
       PlusFour,
       CardColor::BlackPlusFour,
       4,
       false,
       true,
       false,
       false,
       CardColor::Green,
       {"pile", "provisional", "hands", "arrow:human", "melody", "computerColor", "finished"}},
      {"a PlusFour in variant C waits on the computer after the human's colour",
       DealVariant::ComputerBegins,
       PlusFour,
       CardColor::BlackPlusFour,
       4,
       false,
       false,
       false,
       true,
       CardColor::Yellow,
       {"pile", "hands", "arrow:computer", "humanColor", "finished"}},
      {"a ColorChange in variant C is the human's choice",
       DealVariant::ComputerBegins,
       ColorChange,
       CardColor::BlackWild,
       0,
       false,
       false,
       false,
       false,
       CardColor::Yellow,
       {"pile", "hands", "arrow:computer", "humanColor", "finished"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingPresenter p;
    // A blank state for each case, so that no penalty flag or colour in the checks below can stem
    // from the case before.
    g.s = {};
    stackWithFirstPileCard(c.value, c.color);
    dealRound(g, c.variant, p, p.choice());
    EXPECT_EQ(p.afterDealing(), c.calls);
    EXPECT_EQ(g.s.pendingDraw, c.pendingDraw);
    EXPECT_EQ(g.s.plusTwoOnHuman, c.plusTwoOnHuman);
    EXPECT_EQ(g.s.plusFourOnHuman, c.plusFourOnHuman);
    EXPECT_EQ(g.s.plusTwoOnComp, c.plusTwoOnComp);
    EXPECT_EQ(g.s.plusFourOnComp, c.plusFourOnComp);
    EXPECT_EQ(g.s.requestedColor, c.requestedColor);
    // Zero means that no colour is left to follow. Otherwise the pile card itself carries the
    // chosen colour in place of its black one.
    if (c.requestedColor != 0) {
      EXPECT_EQ(g.s.requestedScreenColor, screenColorOf(c.requestedColor));
      EXPECT_EQ(g.s.pile[1].color, c.requestedColor);
    }
    // The computer's hand is all red here, so red is shown first, and its choice of green replaces
    // it later.
    if (c.value == PlusFour && c.variant == DealVariant::HumanBegins) {
      EXPECT_EQ(p.provisionalColor, CardColor::Red);
    }
  }
}

// The same card and variant do bring the melody in the cases above, so the switch alone makes the
// difference.
TEST_F(DealTest, NoMelodyWhenMelodiesAreOff) {
  g.s.melodyOff = true;
  stackWithFirstPileCard(PlusFour, CardColor::BlackPlusFour);
  dealRound(g, DealVariant::HumanBegins, presenter, presenter.choice());
  for (const std::string& call : presenter.calls) EXPECT_NE(call, "melody");
}

TEST_F(DealTest, TheDealNotesTheComputersColoursAndTheTime) {
  rig.host.sleepUntil(rig.host.now() + 42);
  fillStackFromTables(g.s);
  // The computer gets cards 2, 4, ..., 14: make three of them green.
  for (int k : {4, 8, 12}) g.s.deck[k].color = CardColor::Green;
  dealRound(g, DealVariant::HumanBegins, presenter, presenter.choice());
  // Seven red cards less the three made green leave red with four, the larger count.
  EXPECT_EQ(g.s.favoriteColor, CardColor::Red);
  EXPECT_EQ(g.s.colorCounters[CardColor::Red], 4);
  EXPECT_EQ(g.s.colorCounters[CardColor::Green], 3);
  EXPECT_EQ(g.s.idleSince, g.p.clock.clockSeconds());
}

TEST_F(DealTest, AColourRequestedInTheLastRoundDoesNotCarryOver) {
  g.s.requestedColor = CardColor::Green;
  fillStackFromTables(g.s);  // first pile card: red 7
  dealRound(g, DealVariant::ComputerBegins, presenter, presenter.choice());
  EXPECT_EQ(g.s.requestedColor, 0);
  // A green 3 fits the red 7 in neither colour nor value, so it could be legal only if the old
  // request for green still stood.
  EXPECT_FALSE(isLegalPlay(g.s, test::card(3, CardColor::Green)));
}

}  // namespace
}  // namespace zok
