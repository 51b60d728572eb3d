// The human's turn, pass by pass, on a prepared table with input given as a
// person gives it.
#include "flow/human_turn.hpp"

#include <gtest/gtest.h>

#include "platform/cp437.hpp"
#include "platform/screen.hpp"
#include "tests/flow/flow_test_support.hpp"

namespace zok {
namespace {

using test::card;
using test::colorChange;
using test::plusFour;
namespace C = CardColor;
namespace V = CardValue;

// The tests set a table, schedule input at delays counted from the present moment of the virtual
// clock, and then let the passes run. The seconds given to runPasses must therefore outlast the
// last gesture scheduled before it.
class HumanTurn : public test::TurnTest {};

// The comparison allows a millisecond either way, because start and end of a tone come from
// floating-point clock times.
bool lastsTicks(const ToneRecord& t, double ticks) {
  return std::abs(t.durationSeconds - ticks * kTickSeconds) < 1e-3;
}

// The red 5 fits the red 7, so the drawn card does not end the turn and a second click has to.
// Events name a card as value/colour: the green 2 appears as 2/3.
TEST_F(HumanTurn, WeiterDrawsOneCardAndASecondClickPassesWith880Hz) {
  setTable({card(5, C::Red), card(3, C::Blue)}, card(7, C::Red), {card(2, C::Green)});
  const double start = host().now();
  clickAt(0.1, kWeiterX, kWeiterY);
  EXPECT_EQ(runPasses(3), PassEnd::Dispatch) << "a card could still be laid";
  EXPECT_EQ(state().humanCount, 3);
  EXPECT_TRUE(state().humanHasDrawn);
  EXPECT_TRUE(tonesSince(start, 880).empty());
  // A new starting time keeps the tones of the first click out of the count that follows.
  const double second = host().now();
  clickAt(0.1, kWeiterX, kWeiterY);
  EXPECT_EQ(runPasses(3), PassEnd::HandOver);
  EXPECT_EQ(state().humanCount, 3) << "the second click draws nothing";
  const auto pass = tonesSince(second, 880);
  ASSERT_EQ(pass.size(), 1u);
  EXPECT_TRUE(lastsTicks(pass[0], 2));
  EXPECT_EQ(recorder.texts(), (std::vector<std::string>{"draw human move 2/3"}));
}

// The blue 3 matches the red 7 in neither colour nor value, so the draw comes without any input.
// The card drawn then decides the exit: a green 2 leaves nothing to lay, a red 1 does.
TEST_F(HumanTurn, WithNothingToLayACardIsDrawnWith1600HzAndATurnWithoutMatchPasses) {
  struct Case {
    Card drawn;
    PassEnd expected{};
  } cases[] = {
      {card(2, C::Green), PassEnd::HandOver},  // still nothing: the turn passes unasked
      {card(1, C::Red), PassEnd::Dispatch},    // the drawn card fits: the human may lay it
  };
  for (const Case& c : cases) {
    setTable({card(3, C::Blue)}, card(7, C::Red), {c.drawn});
    const double start = host().now();
    EXPECT_EQ(runPasses(5), c.expected) << test::EventRecorder::cardText(c.drawn);
    EXPECT_EQ(state().humanCount, 2);
    const auto drawTone = tonesSince(start, 1600);
    ASSERT_EQ(drawTone.size(), 1u);
    EXPECT_TRUE(lastsTicks(drawTone[0], 2));
    // This loop does not clear the recorder itself, so it compares the newest event and leaves
    // those of the earlier case alone.
    EXPECT_EQ(recorder.events.back().text,
              "draw human automatic " + test::EventRecorder::cardText(c.drawn));
  }
}

// A second card, the green 4, lies ready in the stock: a wrong draw would show as a count of 3
// instead of failing for want of cards.
TEST_F(HumanTurn, AClickOnTheStackAfterADrawDoesNothing) {
  setTable({card(5, C::Red)}, card(7, C::Red), {card(2, C::Green), card(4, C::Green)});
  clickAt(0.1, kWeiterX, kWeiterY);
  runPasses(3);
  // The rest of the test means something only once the turn's draw has been made, hence an
  // assertion that stops here.
  ASSERT_EQ(state().humanCount, 2);
  const double after = host().now();
  clickAt(0.1, kStackX, kStackY);
  EXPECT_EQ(runPasses(3), PassEnd::Dispatch);
  EXPECT_EQ(state().humanCount, 2);
  EXPECT_TRUE(tonesSince(after, 1600).empty());
  EXPECT_TRUE(tonesSince(after, 1200).empty());
}

// One press of five seconds covers both steps: the hand goes from 1 to 2 cards, then the turn
// passes. If the held button went on drawing, the green 4 would come as well.
TEST_F(HumanTurn, HoldingTheWeiterButtonDrawsOneCardAndThenPasses) {
  setTable({card(5, C::Red)}, card(7, C::Red), {card(2, C::Green), card(4, C::Green)});
  clickAt(0.1, kWeiterX, kWeiterY, 5.0);
  EXPECT_EQ(runPasses(5), PassEnd::HandOver);
  EXPECT_EQ(state().humanCount, 2) << "one card, then the pass";
  EXPECT_EQ(tonesSince(0, 880).size(), 1u);
}

TEST_F(HumanTurn, AnIllegalCardGivesOnlyThe100HzToneAndStaysInTheHand) {
  setTable({card(5, C::Red), card(3, C::Blue)}, card(7, C::Red));
  // This must be a copy. A reference would follow the screen, and the comparison below would hold
  // the picture against itself.
  const Framebuffer before = picture();
  const std::size_t tonesBefore = host().tones().size();
  clickAt(0.1, cardX(2), kCardY);
  EXPECT_EQ(runPasses(1), PassEnd::Dispatch);
  EXPECT_EQ(state().humanCount, 2);
  // Hand slots count from 1, so slot 2 is the second of the two cards, the one clicked through
  // cardX(2).
  EXPECT_EQ(state().humanHand[2], card(3, C::Blue));
  // Without at least one new tone the loop below would check nothing and still succeed.
  ASSERT_GT(host().tones().size(), tonesBefore);
  for (std::size_t i = tonesBefore; i < host().tones().size(); ++i) {
    EXPECT_EQ(host().tones()[i].frequencyHz, 100);
  }
  // Nothing was lifted: the rows above and in the hand are as they were
  // (below the magnifier box, which shows the card under the pointer).
  int changed = 0;
  for (int y = kHumanLiftedY + 1; y <= kHumanRowBottom; ++y) {
    for (int x = kRowLeft; x <= kRowRight; ++x)
      changed += static_cast<int>(before.at(x, y) != picture().at(x, y));
  }
  // The differing pixels are summed first, so that a lifted card gives one failure with its extent
  // instead of one for each pixel.
  EXPECT_EQ(changed, 0);
}

// A single pass without input has to settle the matter. With no answer the two cards are drawn, 2
// + 2 = 4, the debt falls to 0 and the turn is over. With an answer the hand, the debt and the
// flag stay as they were, and the player gets to choose.
TEST_F(HumanTurn, APendingPenaltyIsDrawnAtTheStartUnlessTheHandCanAnswer) {
  struct Case {
    const char* name{};
    Card extra;
    bool answers{};
  } cases[] = {
      {"no answer card", card(3, C::Blue), false},
      {"a PlusTwo answers", card(V::PlusTwo, C::Blue), true},
      {"a PlusFour answers", plusFour(), true},
  };
  for (const Case& c : cases) {
    // Each case counts its events from zero, so what the case before recorded has to go first.
    recorder.events.clear();
    setTable({card(5, C::Red), c.extra}, card(V::PlusTwo, C::Red),
             {card(2, C::Green), card(4, C::Green)});
    state().plusTwoOnHuman = true;
    state().pendingDraw = 2;
    const PassEnd exit = humanTurnPass(game(), table);
    EXPECT_EQ(exit, c.answers ? PassEnd::Dispatch : PassEnd::HandOver) << c.name;
    EXPECT_EQ(state().humanCount, c.answers ? 2 : 4) << c.name;
    EXPECT_EQ(state().humanMayAnswer, c.answers) << c.name;
    EXPECT_EQ(state().pendingDraw, c.answers ? 2 : 0) << c.name;
    EXPECT_EQ(state().plusTwoOnHuman, c.answers) << c.name;
    EXPECT_EQ(recorder.events.size(), c.answers ? 0u : 2u) << c.name;
    // In the cases with an answer the list of events is meant to be empty, and events[0] would
    // then read past its end.
    if (!c.answers) {
      EXPECT_EQ(recorder.events[0].text, "draw human penalty 2/3");
    }
    // Drawing moves cards from one place to another, so hand, stock and the rest must still add up
    // to the full 108.
    EXPECT_EQ(stateTotal(), 108);
  }
}

// The green 7 would fit the chosen green, yet it is refused while the penalty is open. The click
// on the stack then takes all four cards, 2 + 4 = 6, clears both flags and hands the turn over.
TEST_F(HumanTurn, WhileAPlusFourCanBeAnsweredAnotherCardIsRefusedAndTheStackTakesThePenalty) {
  const Card greenPlusFour{15, V::PlusFour, C::Green};  // its colour chosen green
  setTable({card(7, C::Green), plusFour()}, greenPlusFour,
           {card(1, C::Red), card(2, C::Red), card(3, C::Red), card(4, C::Red)});
  state().requestedColor = C::Green;
  state().plusFourOnHuman = true;
  state().pendingDraw = 4;
  const double start = host().now();
  clickAt(0.1, cardX(1), kCardY);
  EXPECT_EQ(runPasses(3), PassEnd::Dispatch);
  EXPECT_EQ(state().humanCount, 2) << "the green 7 stays";
  EXPECT_TRUE(state().humanMayAnswer);
  // The refusal melody's C in octave 4, at length 16 and tempo 255.
  bool refusal = false;
  // With the tempo counted in quarter notes a minute, a sixteenth lasts 60 / 255 / 4, about 0.059
  // seconds. The limit of 0.04 lies below that and leaves out shorter tones of the same pitch.
  for (const ToneRecord& t : tonesSince(start, 1047)) refusal |= t.durationSeconds > 0.04;
  EXPECT_TRUE(refusal);
  clickAt(0.1, kStackX, kStackY);
  EXPECT_EQ(runPasses(10), PassEnd::HandOver);
  EXPECT_EQ(state().humanCount, 6);
  EXPECT_EQ(state().pendingDraw, 0);
  EXPECT_FALSE(state().plusFourOnHuman);
  EXPECT_FALSE(state().humanMayAnswer);
}

// The button is read as held in pass after pass, so the refusal has to hang on the press and not
// on the state of the button. The penalty stays open throughout, which keeps each case in the same
// turn.
TEST_F(HumanTurn, ARefusedCardIsRefusedOnceAPressHoweverLongTheButtonIsHeld) {
  struct Case {
    const char* name;
    std::vector<double> holds;  // one press each, a second apart
    int melodies;
  } cases[] = {
      {"a click of a tenth of a second", {0.1}, 1},
      {"a button held for two seconds", {2.0}, 1},
      {"two clicks", {0.1, 0.1}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setTable({card(7, C::Green), plusFour()}, card(V::PlusTwo, C::Green),
             {card(1, C::Red), card(2, C::Red)});
    state().plusTwoOnHuman = true;
    state().pendingDraw = 2;
    const double start = host().now();
    for (std::size_t k = 0; k < c.holds.size(); ++k) {
      // Press k begins 0.1 + 3k seconds from now, so two clicks come at 0.1 and 3.1. Even the hold
      // of two seconds is over before the next press could begin. The passes below run one second
      // past the last slot, 4 or 7 seconds in all.
      clickAt(0.1 + 3.0 * static_cast<double>(k), cardX(1), kCardY, c.holds[k]);
    }
    EXPECT_EQ(runPasses(3.0 * static_cast<double>(c.holds.size()) + 1), PassEnd::Dispatch);
    EXPECT_EQ(state().humanCount, 2) << "the green 7 stays";
    // The refusal melody begins and ends with the C of octave 4 at length 16.
    int cs = 0;
    for (const ToneRecord& t : tonesSince(start, 1047))
      cs += static_cast<int>(t.durationSeconds > 0.04);
    // One melody gives 2 long Cs and two clicks give 4. A melody repeated under a held button
    // would push the count past 2.
    EXPECT_EQ(cs, 2 * c.melodies);
  }
}

// The picture's version number rises with each change, so the difference across two moves tells
// how often the magnifier was drawn. Both moves have to stay inside the strip of card 4: the first
// brings the new view, the second must bring none.
TEST_F(HumanTurn, TheMagnifierIsRedrawnOncePerCard) {
  setTable({card(9, C::Red), card(8, C::Red), card(7, C::Red), card(6, C::Red), card(5, C::Red)},
           card(2, C::Red));
  moveAt(0.01, cardX(3), kCardY);
  ASSERT_EQ(runPasses(0.5), PassEnd::Dispatch);
  ASSERT_EQ(state().lastHovered, 3);
  // The number is taken after card 3 has been shown, so its own view does not count.
  const std::uint64_t before = picture().version;
  moveAt(0.01, humanCardX(state(), 4) + 2, kCardY);
  moveAt(0.3, humanCardX(state(), 4) + 30, kCardY + 20);
  runPasses(1);
  EXPECT_EQ(state().lastHovered, 4);
  // One view: the 38 x 18 pixels of the card's corner doubled in one change.
  EXPECT_EQ(picture().version - before, 1u);
  // The magnifier doubles each pixel, so offset 10 in the box shows offset 10 / 2 = 5 of the card.
  EXPECT_EQ(picture().at(kMagnifierX1 + 10, kMagnifierY1 + 10),
            picture().at(humanCardX(state(), 4) + 5, kHumanRowY + 5));
}

// The function needs nothing but the count, the left edge and the pitch, and answers 0 where no
// card lies. The left edge itself, x = 260, still belongs to card 1. With sixteen cards the last
// strip starts after 48 + 15 * 32 = 528 and ends at 48 + 16 * 32 = 560.
TEST(HumanCardAt, EachCardAnswersOnlyToItsVisibleStrip) {
  struct Case {
    int count, x, expected;
  } cases[] = {
      // Three cards from x = 260, 40 apart: card i holds (260 + 40 (i - 1), 260 + 40 i].
      {3, 259, 0},
      {3, 260, 1},
      {3, 300, 1},
      {3, 301, 2},
      {3, 380, 3},
      {3, 381, 0},
      // Sixteen cards from x = 48, 32 apart: the last card's picture reaches
      // x = 567, but it answers only up to 560.
      {16, 528, 15},
      {16, 529, 16},
      {16, 560, 16},
      {16, 561, 0},
      {16, 565, 0},
  };
  for (const Case& c : cases) {
    GameState s;
    s.humanCount = static_cast<std::int16_t>(c.count);
    // The layout comes from the program, so the expected numbers also hold it to 260 and 40 for
    // three cards and to 48 and 32 for sixteen.
    const HandLayout layout = handLayout(c.count);
    s.humanHandX = static_cast<std::int16_t>(layout.x);
    s.humanHandPitch = static_cast<std::int16_t>(layout.pitch);
    EXPECT_EQ(humanCardAt(s, c.x), c.expected) << c.count << " cards, x = " << c.x;
  }
}

// The call comes while two cards are held, and the red 9 then leaves one. The green 2 in the stock
// would turn up in the hand and among the events if a penalty were drawn all the same.
TEST_F(HumanTurn, ZokInTimeMakesTheSecondToLastCardFree) {
  setTable({card(9, C::Red), card(5, C::Red)}, card(7, C::Red), {card(2, C::Green)});
  clickAt(0.1, kZokX, kZokY);
  EXPECT_EQ(runPasses(2), PassEnd::Dispatch);
  EXPECT_TRUE(state().zokCalled);
  // The program puts the pointer here itself after the call: 320 is half of the 640 columns.
  EXPECT_EQ(host().pointer().x(), 320);
  EXPECT_EQ(host().pointer().y(), 360);
  clickAt(0.1, cardX(1), kCardY);
  EXPECT_EQ(runPasses(3), PassEnd::HandOver);
  EXPECT_EQ(state().humanCount, 1);
  EXPECT_EQ(recorder.texts(), (std::vector<std::string>{"zok human", "play human 9/1"}));
}

// Laying the Stop leaves 2 - 1 = 1 card, and the penalty makes it 1 + 3 = 4. The red 5 could have
// followed the red Stop, but the penalty takes the turn away regardless.
TEST_F(HumanTurn, AForgottenZokCostsThreeCardsAndTheTurnEvenAfterAStop) {
  setTable({card(V::Stop, C::Red), card(5, C::Red)}, card(7, C::Red),
           {card(2, C::Green), card(4, C::Green), card(6, C::Green)});
  const double start = host().now();
  clickAt(0.1, cardX(1), kCardY);
  EXPECT_EQ(runPasses(5), PassEnd::HandOver);
  EXPECT_EQ(state().humanCount, 4);
  EXPECT_EQ(recorder.texts(),
            (std::vector<std::string>{"play human 10/1", "draw human zok-penalty 2/3",
                                      "draw human zok-penalty 4/3", "draw human zok-penalty 6/3"}));
  // The siren rises from 440 Hz to 1000 Hz and falls back.
  EXPECT_EQ(tonesSince(start, 1000).size(), 2u);
  // The siren touches 440 Hz at its start and at its end, and each of the four blinks sounds it
  // once more, six tones in all.
  EXPECT_EQ(tonesSince(start, 440).size(), 2u + 4u) << "the siren's ends and four blinks";
}

TEST_F(HumanTurn, ZokWithMoreThanTwoCardsShowsTheRefusalWithRisingTones) {
  setTable({card(9, C::Red), card(5, C::Red), card(3, C::Blue)}, card(7, C::Red));
  bool shown = false;
  // The message is gone again by the time runPasses returns, so it has to be looked for from
  // inside, 0.3 seconds in. The lambda holds a reference to a local variable, which is sound
  // because the passes run before the test returns.
  host().schedule(host().now() + 0.3, [&shown](VirtualHost& h) {
    shown = textCellsShow(h.framebuffer(), 29, 25, "Erst bei der vorletzten Karte !");
  });
  const double start = host().now();
  clickAt(0.1, kZokX, kZokY);
  runPasses(3);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(state().zokCalled);
  // The four tones are the multiples 440, 880, 1320 and 1760 Hz, each sounded once.
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(tonesSince(start, 440.0 * k).size(), 1u) << k;
  // The message has 31 characters, and as many blanks must stand in its place afterwards.
  EXPECT_TRUE(textCellsShow(picture(), 29, 25, std::string(31, ' ')));
}

// After the Stop the human would go on, but neither blue card fits the red Stop, so the green 2 is
// drawn unasked and the turn ends. The hand starts with three cards because going from two to one
// would bring in the forgotten Zok.
TEST_F(HumanTurn, AStopWithNothingToFollowDrawsACardForTheHuman) {
  setTable({card(V::Stop, C::Red), card(3, C::Blue), card(4, C::Blue)}, card(7, C::Red),
           {card(2, C::Green)});
  clickAt(0.1, cardX(1), kCardY);
  EXPECT_EQ(runPasses(5), PassEnd::HandOver);
  EXPECT_EQ(recorder.texts(),
            (std::vector<std::string>{"play human 10/1", "draw human automatic 2/3"}));
}

TEST_F(HumanTurn, AWildCardAsksForTheColourInTheBox) {
  setTable({card(5, C::Red), card(4, C::Red), colorChange()}, card(7, C::Blue));
  clickAt(0.1, cardX(3), kCardY);
  // Two left clicks step red -> yellow -> green, the right button accepts.
  clickAt(2.0, 220, 240);
  // The clicks for the box wait until 2.0 seconds and later, since the card laid at 0.1 has to
  // reach the stack before the box can take them.
  clickAt(2.6, 220, 240);
  // The value 2 is the right button alone. It is pressed and released by hand, a tenth of a second
  // apart.
  host().schedule(host().now() + 3.2, [](VirtualHost& h) { h.setButtons(2); });
  host().schedule(host().now() + 3.3, [](VirtualHost& h) { h.setButtons(0); });
  EXPECT_EQ(runPasses(5), PassEnd::HandOver);
  EXPECT_EQ(state().requestedColor, C::Green);
  // The choice is written into the card on the stack too, not just into the state. Red, yellow and
  // green count 1, 2 and 3, hence the 3 in the event.
  EXPECT_EQ(topCard(state()).color, C::Green);
  EXPECT_EQ(recorder.texts(), (std::vector<std::string>{"play human 12/5", "color human 3"}));
}

// Both keys arrive at the same moment with the x ahead in the buffer. The x must be used up
// without effect, and the Escape behind it must still be found by a later pass.
TEST_F(HumanTurn, EscapeIsReadOncePerPass) {
  setTable({card(5, C::Red)}, card(7, C::Red));
  keyAt(0.1, "x");
  keyAt(0.1, "\x1b");
  EXPECT_EQ(runPasses(1), PassEnd::Escape);
}

// Thirty seconds untouched start the idle effect, which a sideways move ends.
void expectIdleEffectAfterThirtySeconds(test::TurnTest& t, HumanTurnPresenter& table) {
  t.setTable({card(5, C::Red)}, card(7, C::Red));
  // This first move counts as a touch, so the thirty seconds begin at 0.01 and the whistle is due
  // shortly after 30.
  t.moveAt(0.01, 100, 100);
  const double start = t.host().now();
  // Only x changes, from 100 to 140, which is the sideways move that ends the effect.
  t.moveAt(35, 140, 100);
  // Forty seconds leave room for the move at 35 and for some ordinary passes after it.
  const double end = start + 40;
  while (t.host().now() < end) ASSERT_EQ(humanTurnPass(t.game(), table), PassEnd::Dispatch);
  // The idle effect begins with its whistle: 1600 Hz for half a tick.
  std::vector<double> whistles;
  for (const ToneRecord& tone : t.tonesSince(start, 1600)) {
    // The tone of a draw has the same 1600 Hz but lasts two ticks. The length of half a tick tells
    // the whistle from it.
    if (lastsTicks(tone, 0.5)) whistles.push_back(tone.startSeconds - start);
  }
  // The index below needs an element, so a missing whistle must stop the helper here.
  ASSERT_EQ(whistles.size(), 1u);
  EXPECT_GT(whistles[0], 30);
  EXPECT_LT(whistles[0], 31);
  EXPECT_TRUE(t.host().pointer().visible());
}

TEST_F(HumanTurn, ThirtySecondsUntouchedStartTheIdleEffectUntilASidewaysMove) {
  expectIdleEffectAfterThirtySeconds(*this, table);
}

// The thirty seconds run across midnight, when the clock starts again at 0.
class HumanTurnAtMidnight : public test::TurnTest {
 protected:
  // The options are needed before the base class exists, so the function that makes them is static
  // and touches no member.
  HumanTurnAtMidnight() : TurnTest(justBeforeMidnight()) {}
  static VirtualHostOptions justBeforeMidnight() {
    VirtualHostOptions options = test::TestRig::testHostOptions();
    // Midnight comes after 12 of the thirty seconds, and the other 18 belong to the new day. A
    // plain difference of clock times would come out 86400 seconds too small there, and the effect
    // would not start.
    options.startTimeOfDay = 24 * 3600.0 - 12;
    return options;
  }
};

TEST_F(HumanTurnAtMidnight, ThirtySecondsUntouchedAcrossMidnightStartTheIdleEffect) {
  expectIdleEffectAfterThirtySeconds(*this, table);
}

}  // namespace
}  // namespace zok

namespace zok {
namespace {

// An addition: the table's keys make the moves clicks make.
const std::string kLeftKey = scan::key(scan::kLeft), kRightKey = scan::key(scan::kRight),
                  kHomeKey = scan::key(scan::kHome), kEndKey = scan::key(scan::kEnd);

// Each case sends its keys to the same table and compares both the events and the exit, so a key
// that does too much shows up as clearly as one that does nothing.
TEST_F(HumanTurn, TableKeysMakeTheMovesClicksMake) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    std::vector<std::string> events;
    PassEnd end;
  };
  const Case cases[] = {
      {"Right onto the first card, Enter lays it",
       {kRightKey, "\r"},
       {"play human 5/1"},
       PassEnd::HandOver},
      {"End, Left onto the second card, Enter lays it",
       {kEndKey, kLeftKey, "\r"},
       {"play human 3/1"},
       PassEnd::HandOver},
      {"Enter on a card that does not go leaves it", {kEndKey, "\r"}, {}, PassEnd::Dispatch},
      {"Home onto the first card, Space lays it too",
       {kHomeKey, " "},
       {"play human 5/1"},
       PassEnd::HandOver},
      {"S draws, W passes", {"s", "w"}, {"draw human move 2/3"}, PassEnd::HandOver},
      {"W draws, a second W passes", {"W", "W"}, {"draw human move 2/3"}, PassEnd::HandOver},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    recorder.events.clear();
    // The red 5 and the red 3 fit the red 7 and the blue 9 does not. Three cards also keep the
    // forgotten Zok out of it, since two are left after a play.
    setTable({card(5, C::Red), card(3, C::Red), card(9, C::Blue)}, card(7, C::Red),
             {card(2, C::Green)});
    double at = 0.1;
    // No pass runs in this loop, so the delays share one starting point: the keys come at 0.6, 1.1
    // and 1.6 seconds. The passes then get two seconds beyond the last key.
    for (const std::string& key : c.keys) keyAt(at += 0.5, key);
    EXPECT_EQ(runPasses(at + 2), c.end);
    EXPECT_EQ(recorder.texts(), c.events);
  }
}

// Space stays the key the table ignores while the mouse points: it lays a
// card only where the cursor keys put the pointer.
TEST_F(HumanTurn, SpaceLaysACardOnlyUnderTheKeyboardCursor) {
  setTable({card(5, C::Red), card(3, C::Red), card(9, C::Blue)}, card(7, C::Red));
  // The pointer rests on the red 5, which could be laid, so it is the missing keyboard cursor and
  // not the card that makes Space do nothing.
  moveAt(0.1, cardX(1), kCardY);
  keyAt(0.5, " ");
  EXPECT_EQ(runPasses(1.5), PassEnd::Dispatch);
  EXPECT_EQ(recorder.texts(), std::vector<std::string>{}) << "a hover is no keyboard cursor";
  keyAt(0.1, kHomeKey);
  keyAt(0.5, " ");
  EXPECT_EQ(runPasses(2), PassEnd::HandOver);
  EXPECT_EQ(recorder.texts(), (std::vector<std::string>{"play human 5/1"}));
}

TEST_F(HumanTurn, TheCursorKeysPutThePointerOnTheCardsMiddle) {
  setTable({card(5, C::Red), card(3, C::Red), card(9, C::Blue)}, card(7, C::Red));
  // A reference to the program's own mouse, so that each step of the loop sees where the pointer
  // stands by then.
  const MouseService& mouse = game().p.mouse;
  // The steps build on one another: each key starts from the card the one before reached. The
  // second Right from card 3 finds no further card and stays there instead of going round to card
  // 1.
  for (const auto& [key, card] : {std::pair{kHomeKey, 1},
                                  {kRightKey, 2},
                                  {kRightKey, 3},
                                  {kRightKey, 3},
                                  {kLeftKey, 2},
                                  {kEndKey, 3}}) {
    keyAt(0.1, key);
    runPasses(0.3);
    EXPECT_EQ(humanCardAt(state(), mouse.mouseX), card);
    EXPECT_EQ(state().lastHovered, card) << "the magnifier shows it as a hover does";
  }
}

// The hand-over must leave the buffer as it is. Enter arrives at 0.3, when the click at 0.1 has
// already settled the turn, and reading it here would lose it for the next one.
TEST_F(HumanTurn, AKeyAfterAClickThatEndedTheTurnWaitsForTheNextTurn) {
  setTable({card(V::PlusTwo, C::Red), card(6, C::Red), card(9, C::Blue)}, card(8, C::Red));
  // The click lays the +2; Enter arrives while the card flies.
  clickAt(0.1, cardX(1), kCardY);
  keyAt(0.3, "\r");
  EXPECT_EQ(runPasses(5), PassEnd::HandOver);
  EXPECT_EQ(recorder.texts(), (std::vector<std::string>{"play human 13/1"}));
  EXPECT_EQ(game().p.keyboard.readKey(), "\r") << "the key still waits";
}

// Two cards are held, so the call is accepted. The cursor key that follows lies ahead of Escape
// and must not keep it from ending the match.
TEST_F(HumanTurn, ZAcceptsTheZokCallWithTwoCardsAndEscapeStillEndsTheMatch) {
  setTable({card(5, C::Red), card(3, C::Blue)}, card(7, C::Red));
  keyAt(0.1, "z");
  runPasses(1);
  EXPECT_TRUE(state().zokCalled);
  keyAt(0.1, kRightKey);
  keyAt(0.1, "\x1b");
  EXPECT_EQ(runPasses(1), PassEnd::Escape);
}

}  // namespace
}  // namespace zok
