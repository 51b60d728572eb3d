/*
 * Plays the computer's side of a round on the drawn table under a virtual host and checks the
 * pictures, the tones and the host time spent. A test sets out a position with table(), hangs
 * probes on the host's schedule with firstPicture or firstTime, then makes the computer act; the
 * probes run while that action lets the clock advance. They therefore have to be placed before the
 * action, and their shared results are read after it. Several tests repeat one position with a
 * flag off and on and compare the tones or durations of the two passes.
 */
#include "table/computer_table.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include "ai/card_selection.hpp"
#include "ai/color_choice.hpp"
#include "ai/comp_draw.hpp"
#include "ai/computer_turn.hpp"
#include "game/deck.hpp"
#include "game/rules.hpp"
#include "table/hand_layout.hpp"
#include "table/presentation.hpp"
#include "table/table_screen.hpp"
#include "tests/support/golden.hpp"
#include "tests/table/table_test_support.hpp"

namespace zok {
namespace {

using test::card;
using test::tonesAt;
constexpr std::int16_t kRed = CardColor::Red, kGreen = CardColor::Green, kBlue = CardColor::Blue;
constexpr int kCardBackFill = 9, kTurnFrameFill = 7;

// The fill lies between 1 and 14, so a face cannot be mistaken for a cleared spot, which is 0. A
// remainder of 6 gives 7, the same as kTurnFrameFill, and a remainder of 8 gives 9, the same as
// kCardBackFill; a card whose face is probed against those needs another remainder.
int faceColour(int image) {
  return 1 + image % 14;
}

class ComputerTableTest : public test::TableTest {
 protected:
  // The table of a round with the computer to move: the fixed pictures, the
  // ring with the arrow up, the pile card, both hands, a stack of cards.
  void table(Card top, std::initializer_list<Card> hand, int humanCards = 5) {
    test::setHand(g.s, Player::Computer, hand);
    // Counts start again from zero because some tests call table() a second time after a played
    // pass.
    g.s.humanCount = 0;
    for (int i = 0; i < humanCards; ++i) {
      addToHand(g.s, Player::Human, card(static_cast<std::int16_t>(i + 1), CardColor::Yellow));
    }
    g.s.pile[1] = top;
    g.s.pileCount = 1;
    g.s.deckCount = 0;
    // The lists count from 1, so the increment comes before the index and slots 1 to 20 are
    // filled. The cards are all alike, which tells a test in advance which card a draw will bring.
    for (int i = 0; i < 20; ++i) g.s.deck[++g.s.deckCount] = card(8, kGreen);
    drawTable(g, DealVariant::HumanBegins);
    drawRing(g);
    g.p.draw.run(arrowDrawString(360));
    put(g, kPileX, kCenterRowY, cardPicture(g, top.image), PutAction::Pset);
    redrawCompHandAtRest(g);
    test::sortHumanHand(g);
    showStackCount(g);
    g.s.turnOwner = TurnOwner::Computer;
  }

  // The first picture, looked at in the middle of every frame from now on,
  // for which `seen` holds.
  std::shared_ptr<std::optional<Framebuffer>> firstPicture(
      const std::function<bool(const Framebuffer&)>& seen, double seconds = 10) {
    // Shared with the scheduled actions, which fill it after this method has returned; it stays
    // empty if no probe matches.
    auto found = std::make_shared<std::optional<Framebuffer>>();
    // Rounds down to the start of the current frame and adds half: at 10.2 frames the first probe
    // is due at 10.5, away from the moment at which the frame changes.
    const double first = (std::floor(host().now() / kFrameSeconds) + 0.5) * kFrameSeconds;
    for (double t = first; t < host().now() + seconds; t += kFrameSeconds / 2) {
      host().schedule(t, [found, seen](VirtualHost& h) {
        // The first match is kept as a copy, since the host's framebuffer goes on changing; later
        // probes then skip the test.
        if (!*found && seen(h.framebuffer())) *found = h.framebuffer();
      });
    }
    return found;
  }

  // When (host time) `seen` first holds, looked at every half frame.
  std::shared_ptr<double> firstTime(const std::function<bool(const Framebuffer&)>& seen,
                                    double seconds = 10) {
    // -1 means not seen. A test can thus prove that a picture did not appear by expecting a
    // negative time.
    auto at = std::make_shared<double>(-1);
    const double first = host().now() + kFrameSeconds / 4;
    for (double t = first; t < host().now() + seconds; t += kFrameSeconds / 4) {
      // The probe's own due time is captured and stored, so the result is exact to the spacing of
      // the probes.
      host().schedule(t, [at, seen, t](VirtualHost& h) {
        if (*at < 0 && seen(h.framebuffer())) *at = t;
      });
    }
    return at;
  }

  // Lays card p of the computer's hand as compPlayCard does on the table.
  void lay(int p) {
    FixedRounds rounds(7);
    compPlayCard(g, {presenter, rounds}, p, "test");
  }

  static auto showsAt(int x, int y, int colour) {
    // Captures by value, because the probes call this long after showsAt has returned.
    return [x, y, colour](const Framebuffer& f) { return f.at(x, y) == colour; };
  }

  TableComputerPresenter presenter;
};

TEST_F(ComputerTableTest, AtProfiTheLoweredBackTurnsOverToItsFace) {
  const Card six = card(6, kRed);
  table(card(4, kRed), {card(9, kBlue), six, card(2, kGreen)});
  // Taken before the card is laid: the hand then shrinks from three to two and its places move. At
  // y = 90 a probe lies inside the lowered card but below the resting row.
  const int x = compCardX(g.s, 2);
  const auto back = firstPicture(showsAt(x + 10, 90, kCardBackFill));
  const auto frame = firstPicture(showsAt(x + 10, 90, kTurnFrameFill));
  const auto backAt = firstTime(showsAt(x + 10, 90, kCardBackFill));
  const auto frameAt = firstTime(showsAt(x + 10, 90, kTurnFrameFill));
  const auto faceAt = firstTime(showsAt(x + 10, 90, faceColour(six.image)));
  const auto pileAt = firstTime(showsAt(kPileX + 10, kCenterRowY + 10, faceColour(six.image)));
  lay(2);
  // Gives probes due shortly after the last drawing step time to run before their results are
  // read.
  host().sleepUntil(host().now() + 1);
  // Has to stop the test on failure, as the next lines dereference both optionals.
  ASSERT_TRUE(*back && *frame);
  EXPECT_EQ(test::compareWithGolden(**back, "computer_lowered_profi"), "");
  EXPECT_EQ(test::compareWithGolden(**frame, "computer_turn_over_frame"), "");
  // 0.4 s (to the next tick) before the turn-over, six frames of two
  // retraces, then 0.2 s with the face before the flight.
  EXPECT_GE(*frameAt - *backAt, 0.4);
  // The wait may run on to the next tick and a probe may see the change late, so the upper bound
  // allows one tick and one frame more.
  EXPECT_LT(*frameAt - *backAt, 0.4 + kTickSeconds + kFrameSeconds);
  EXPECT_GE(*faceAt - *frameAt, 8.5 * kFrameSeconds);
  EXPECT_GE(*pileAt - *faceAt, 0.2);
  EXPECT_EQ(g.s.compCount, 2);
  // Slot 1 is the top of the pile, where table() had put the red 4.
  EXPECT_EQ(g.s.pile[1], six);
}

TEST_F(ComputerTableTest, AtAnfaengerTheLoweredFaceStaysHalfASecond) {
  // Set before table(), which already draws the computer's hand and so needs to know whether it
  // lies open.
  g.s.openCards = true;
  const Card six = card(6, kRed);
  table(card(4, kRed), {card(9, kBlue), six, card(2, kGreen)});
  const int x = compCardX(g.s, 2);
  const auto face = firstPicture(showsAt(x + 10, 90, faceColour(six.image)));
  const auto faceAt = firstTime(showsAt(x + 10, 90, faceColour(six.image)));
  const auto frameAt = firstTime(showsAt(x + 10, 90, kTurnFrameFill));
  const auto pileAt = firstTime(showsAt(kPileX + 10, kCenterRowY + 10, faceColour(six.image)));
  lay(2);
  host().sleepUntil(host().now() + 1);
  ASSERT_TRUE(*face);
  EXPECT_EQ(test::compareWithGolden(**face, "computer_lowered_anfaenger"), "");
  EXPECT_LT(*frameAt, 0);  // no turn-over
  // 0.5 s, then the ten retrace steps of the flight.
  EXPECT_GE(*pileAt - *faceAt, 0.5 + 19 * kFrameSeconds);
  // Only the upper bound has a tick added, because the half second can run longer by waiting for a
  // tick but not shorter.
  EXPECT_LT(*pileAt - *faceAt, 0.5 + kTickSeconds + 21 * kFrameSeconds);
}

TEST_F(ComputerTableTest, TheTauntBlinksFiveTimesWithRisingTones) {
  table(card(CardValue::PlusFour, kRed), {card(5, kRed), test::card(14, 6)});
  g.s.plusFourOnComp = true;
  g.s.pendingDraw = 4;
  const std::string message = "Tut mir leid ... hi-hi";
  // The lambda holds message by reference, so message has to live as long as the probes. The width
  // of 22 is exactly the message's length.
  const auto shown =
      firstPicture([&](const Framebuffer& f) { return test::textAt(f, 29, 29, 22) == message; });
  const double start = host().now();
  FixedRounds rounds(7);
  computerMove(g, {presenter, rounds});
  host().sleepUntil(host().now() + 1);
  ASSERT_TRUE(*shown);
  EXPECT_EQ(test::compareWithGolden(**shown, "computer_taunt"), "");
  std::vector<double> tauntTones;
  for (const ToneRecord& t : host().tones()) {
    // Picks the taunt out of all tones of the move: 300 Hz and the multiples of 500, within three
    // seconds. A tone of 0 Hz would also leave no remainder, hence the test for more than 0; 880
    // Hz leaves 380 and is dropped.
    if (t.startSeconds < start + 3 &&
        (t.frequencyHz == 300 || (t.frequencyHz > 0 && std::fmod(t.frequencyHz, 500) == 0))) {
      tauntTones.push_back(t.frequencyHz);
    }
  }
  // Blink k gives 500 * k and then 300, so the third gives 1500 and 300.
  const std::vector<double> expected{500, 300, 1000, 300, 1500, 300, 2000, 300, 2500, 300};
  EXPECT_EQ(tauntTones, expected);
  EXPECT_EQ(test::textAt(picture(), 29, 29, 22), std::string(22, ' '));
}

TEST_F(ComputerTableTest, ThePassTonesFallFrom440AndTheArrowTurnsToTheHuman) {
  table(card(4, kRed), {card(9, kBlue)});
  g.s.compHasDrawn = true;
  const double start = host().now();
  handOverToHuman(g, presenter);
  std::vector<double> falling;
  for (const ToneRecord& t : host().tones()) {
    // The upper limit keeps 440 but leaves out the 880 Hz tones counted below; the lower limit
    // leaves out silences.
    if (t.frequencyHz < 441 && t.frequencyHz >= 50) {
      falling.push_back(t.frequencyHz);
      EXPECT_NEAR(t.durationSeconds, 0.15 * Sound::kUnitsPerTick / Sound::kUnitsPerSecond, 1e-4);
    }
  }
  // From 440 to 56 in steps of 12 is 384 / 12 = 32 steps, so 33 tones. A failure stops here,
  // before front() and back() could be called on an empty list.
  ASSERT_EQ(falling.size(), 33u);
  EXPECT_EQ(falling.front(), 440);
  EXPECT_EQ(falling.back(), 56);
  EXPECT_EQ(tonesAt(host(), 880).size(), 10u);
  EXPECT_GE(host().now() - start, 20 * kFrameSeconds);
  EXPECT_EQ(g.s.turnOwner, TurnOwner::Human);
  // The resting arrow points down at the human: its red fill below the pivot.
  EXPECT_EQ(picture().at(kRingX, kRingY + 30), 4);
}

TEST_F(ComputerTableTest, AWholeTurnWaitsAsLongWithMelodiesOff) {
  // A ColorChange from a hand of two: the ZOK call, the colour blinking, the
  // hand-over. In a game the first melody has put the speaker in background.
  g.p.sound.setBackground(true);
  double durations[2];
  for (int melodyOff = 0; melodyOff <= 1; ++melodyOff) {
    g.s.melodyOff = melodyOff == 1;
    // Dealt anew in each pass, since the turn before has changed the hand, the pile and the turn
    // owner.
    table(card(4, kRed), {test::card(12, 5), card(9, kBlue)});
    const std::size_t tonesBefore = host().tones().size();
    const double start = host().now();
    EXPECT_EQ(computerTurnOnTable(g), ComputerTurnOutcome::HumanMoves);
    durations[melodyOff] = host().now() - start;
    if (melodyOff == 1) {
      // The host's list of tones grows over both passes, so silence shows as an unchanged size,
      // not as an empty list.
      EXPECT_EQ(host().tones().size(), tonesBefore);
    }
    // The blue 9 is the one card left after the ColorChange is laid, so blue is asked for.
    EXPECT_EQ(g.s.requestedColor, kBlue);
  }
  EXPECT_NEAR(durations[1], durations[0], kTickSeconds);
}

TEST_F(ComputerTableTest, ThePassTonesFallSilentWithMelodiesOff) {
  for (int melodyOff = 0; melodyOff <= 1; ++melodyOff) {
    g.s.melodyOff = melodyOff == 1;
    const std::size_t before = host().tones().size();
    presenter.passToned(g);
    // A falling run from 440 Hz down to 56 Hz in steps of 12 Hz.
    EXPECT_EQ(host().tones().size() - before, melodyOff == 1 ? 0u : 33u);
  }
  // Counted over both passes together: one run comes from the first and none from the second.
  EXPECT_EQ(tonesAt(host(), 440).size(), 1u);
  EXPECT_EQ(tonesAt(host(), 56).size(), 1u);
}

TEST_F(ComputerTableTest, TheZokButtonBlinksTwiceWhenTheComputerLaysFromTwo) {
  // Laying one of two cards leaves a single card, which is what sets off the ZOK button. Each of
  // its two blinks gives one 300 Hz and one 850 Hz tone.
  table(card(4, kRed), {card(5, kRed), card(9, kBlue)});
  lay(1);
  EXPECT_EQ(tonesAt(host(), 300).size(), 2u);
  EXPECT_EQ(tonesAt(host(), 850).size(), 2u);
}

TEST_F(ComputerTableTest, TheReplayTacticBeepsOncePerCardAlsoWithMelodiesOff) {
  g.s.melodyOff = true;
  // None of the six is red or a 4, so no card fits the pile.
  table(card(4, kRed), {card(1, kBlue), card(2, kBlue), card(3, kGreen), card(5, kGreen),
                        card(6, CardColor::Yellow), card(7, CardColor::Yellow)});
  const std::size_t before = host().tones().size();
  FixedRounds rounds(13);
  selectCard(g, {presenter, rounds});
  // Six beeps for six cards although melodyOff is set: this signal does not follow that flag.
  EXPECT_EQ(host().tones().size() - before, 6u);
  EXPECT_EQ(tonesAt(host(), Sound::kBeepFrequencyHz).size(), 6u);
}

TEST_F(ComputerTableTest, TheColourIndicatorBlinksThreeTimesAsLongWithMelodiesOff) {
  g.p.sound.setBackground(true);
  double durations[2];
  for (int melodyOff = 0; melodyOff <= 1; ++melodyOff) {
    g.s.melodyOff = melodyOff == 1;
    table(card(3, kRed), {card(1, kGreen), test::card(12, 5)});
    putOnPile(g.s, test::card(12, 5));
    const double start = host().now();
    chooseColor(g, presenter);
    durations[melodyOff] = host().now() - start;
    // The green 1 is the hand's card of a plain colour, so the indicator has to end on green,
    // colour 2.
    EXPECT_EQ(picture().at(kIndicatorX + 5, kIndicatorY + 5), 2);
  }
  // Six waits of 0.3 s; the six tones sound only with melodies on.
  EXPECT_EQ(tonesAt(host(), 900).size(), 3u);
  EXPECT_EQ(tonesAt(host(), 1600).size(), 3u);
  EXPECT_GE(durations[0], 1.8);
  EXPECT_LT(durations[0], 2.3);
  EXPECT_NEAR(durations[1], durations[0], kTickSeconds);
}

TEST_F(ComputerTableTest, DrawingTheLastCardTakesTheStackPictureAndRefillsIt) {
  table(card(4, kRed), {card(9, kBlue)});
  g.s.deckCount = 1;
  for (int i = 0; i < 6; ++i) layOnPile(g.s, card(static_cast<std::int16_t>(i), kGreen));
  const int pileBefore = g.s.pileCount;
  // The refill draws the stack picture again, so the gap can be caught only by a probe during the
  // draw, not in the final picture.
  const auto stackGone = firstTime(showsAt(kStackPictureX + 10, kCenterRowY + 10, 0));
  compDrawCard(g, presenter, DrawReason::Move);
  host().sleepUntil(host().now() + 1);
  EXPECT_GE(*stackGone, 0);
  EXPECT_EQ(g.s.compCount, 2);
  // The draw empties the stack of its one card; the refill then moves the whole pile except its
  // top card.
  EXPECT_EQ(g.s.deckCount, pileBefore - 1);
  EXPECT_EQ(g.s.pileCount, 1);
  EXPECT_FALSE(g.s.stackEmptied);
  // The shuffle put the stack picture back.
  EXPECT_EQ(picture().at(kStackPictureX + 10, kCenterRowY + 10), kCardBackFill);
}

TEST_F(ComputerTableTest, AtAnfaengerTheDrawnFaceStaysForAThirdOfASecond) {
  double durations[2];
  for (int open = 0; open <= 1; ++open) {
    g.s.openCards = open == 1;
    table(card(4, kRed), {card(9, kBlue)});
    const double start = host().now();
    compDrawCard(g, presenter, DrawReason::Move);
    durations[open] = host().now() - start;
    // Read after the draw, when the hand has two cards and the new one lies at place 2.
    const int xs = compCardX(g.s, 2);
    const int shows = open == 1 ? faceColour(card(8, kGreen).image) : kCardBackFill;
    EXPECT_EQ(picture().at(xs + 10, kCompRowY + 10), shows);
  }
  // Five clock steps of the twitch and 28 frames of the flight at Profi.
  EXPECT_GE(durations[0], 28 * kFrameSeconds + 4 * kTickSeconds);
  // The Profi pass serves as the baseline, so the difference leaves just the extra time the open
  // face is shown.
  EXPECT_GE(durations[1] - durations[0], 0.3 - kFrameSeconds);
  EXPECT_LT(durations[1] - durations[0], 0.3 + kTickSeconds + kFrameSeconds);
}

}  // namespace
}  // namespace zok
