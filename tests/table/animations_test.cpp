/*
 * Runs card flights, hand movements, button blinks, the magnifier and the logo animation on a
 * virtual host and checks what the screen showed meanwhile. Looks at the picture are scheduled on
 * the host's clock before an animation starts and fire as its waits move time on; their callbacks
 * gather positions, colours or blink counts, which are compared afterwards. Many tests sleep on
 * past the end so that outstanding looks still run. The fixtures hold the watching helpers and the
 * starting state, and durations are compared in frames and clock ticks with a tolerance.
 */
#include "table/animations.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ai/color_choice.hpp"
#include "table/hand_layout.hpp"
#include "table/presentation.hpp"
#include "tests/support/case_names.hpp"
#include "tests/table/table_test_support.hpp"

namespace zok {
namespace {

using test::card;
using test::tonesAt;
using Position = std::pair<int, int>;

// The colour inside the white frame of card picture n.
int faceColour(int image) {
  // The result lies between 1 and 14, so a face is never mistaken for the black 0 of an empty
  // place or the white 15 of its frame. Image 5 gives 6, image 17 gives 4.
  return 1 + image % 14;
}

class AnimationTest : public test::TableTest {
 protected:
  // Looks at the picture in the middle of every frame for the given time and
  // records where the top-left corner of a framed picture of that fill colour
  // was seen (one entry per change).
  std::shared_ptr<std::vector<Position>> watch(int fillColour, double seconds) {
    // Shared with the scheduled callbacks, which run after this method has returned; the vector
    // fills up only while the test lets time pass.
    auto seen = std::make_shared<std::vector<Position>>();
    // Rounds down to a frame boundary and adds half a frame, so looks stay clear of the
    // boundaries: at 3.2 frames the first look is due at 3.5, the next at 4.5.
    const double first = (std::floor(host().now() / kFrameSeconds) + 0.5) * kFrameSeconds;
    for (double t = first; t < host().now() + seconds; t += kFrameSeconds) {
      host().schedule(t, [seen, fillColour](VirtualHost& h) {
        const Position at = cornerOf(h.framebuffer(), fillColour);
        // A look that finds no such colour is skipped, and one at the same place as the last entry
        // adds nothing. A card that stands still for several frames therefore gives one entry.
        if (at.first >= 0 && (seen->empty() || seen->back() != at)) seen->push_back(at);
      });
    }
    return seen;
  }

  // Scans row by row, so the first hit is the top-left pixel of the fill. The white frame is one
  // pixel wide, hence one less in both directions. Without a hit the result is (-1, -1), which
  // watch() ignores.
  static Position cornerOf(const Framebuffer& picture, int fillColour) {
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (picture.at(x, y) == fillColour) return {x - 1, y - 1};
      }
    }
    return {-1, -1};
  }
};

TEST_F(AnimationTest, HumanCardFliesFromItsLiftedPlaceToThePile) {
  const int image = 5;
  put(g, 200, 320, cardPicture(g, image), PutAction::Pset);
  const auto seen = watch(faceColour(image), 1);
  const double start = host().now();
  pileFlight(g, image, 200, 320);
  // Ten places at two frames each; measured before the extra sleep below.
  EXPECT_NEAR(host().now() - start, 20 * kFrameSeconds, kFrameSeconds);
  std::vector<Position> expected;
  // A tenth of the way is (280 - 200) / 10 = 8 across and (215 - 320) / 10 = -10.5 down, which
  // rounds to the even -10. The steps end at (272, 230); one more would reach row 220, not 215, so
  // the pile's place is a separate entry.
  for (int i = 1; i <= 10; ++i) expected.emplace_back(200 + (i - 1) * 8, 320 - (i - 1) * 10);
  expected.emplace_back(280, 215);
  // Time stands still without a wait, so the looks due after the flight, which see the card on the
  // pile, would not run before the comparison.
  host().sleepUntil(host().now() + 1);
  EXPECT_EQ(*seen, expected);
}

TEST_F(AnimationTest, ComputerCardFliesWithTheHalfRoundedToEven) {
  const int image = 8;
  put(g, 440, 80, cardPicture(g, image), PutAction::Pset);
  const auto seen = watch(faceColour(image), 1);
  pileFlight(g, image, 440, 80);
  host().sleepUntil(host().now() + 1);
  std::vector<Position> expected;
  // Here the steps are (280 - 440) / 10 = -16 and (215 - 80) / 10 = 13.5, rounded to the even 14.
  // Rounding the half down would give 13 and fail from the second place on.
  for (int i = 1; i <= 10; ++i) expected.emplace_back(440 - (i - 1) * 16, 80 + (i - 1) * 14);
  expected.emplace_back(280, 215);
  EXPECT_EQ(*seen, expected);
}

TEST_F(AnimationTest, PileFlightEmptiesTheColourBox) {
  put(g, kColorBoxX, kColorBoxY, g.pics.colorBox, PutAction::Pset);
  // Filled with a colour first, so that the black found afterwards is the work of the flight. The
  // second pixel checked lies on the white border, which must survive.
  screen().paintRegion(kIndicatorX, kIndicatorY, 14, kIndicatorBorder);
  pileFlight(g, 3, 200, 320);
  EXPECT_EQ(picture().at(215, 235), 0);
  EXPECT_EQ(picture().at(205, 225), 15);
}

TEST_F(AnimationTest, DealFlightUpwardRoundsTowardMinusInfinity) {
  const auto seen = watch(9, 1);  // the card back
  const double start = host().now();
  dealFlight(g, Pictures::kCardBackImage, 200, 20);
  EXPECT_NEAR(host().now() - start, 28 * kFrameSeconds, kFrameSeconds);
  host().sleepUntil(host().now() + 1);
  std::vector<Position> expected;
  // The 14 places start at (358, 215). From there to (200, 20) a fourteenth is about -11.3 and
  // -13.9, which toward minus infinity gives -12 and -14; cutting off the fraction would give -11
  // and -13. The last place is (202, 33), still short of the target.
  for (int i = 1; i <= 14; ++i) expected.emplace_back(370 - i * 12, 215 - (i - 1) * 14);
  EXPECT_EQ(*seen, expected);
  EXPECT_EQ(test::countColour(picture(), 0, 0, 639, 479, 0), 640 * 480);  // the caller puts it
}

TEST_F(AnimationTest, TurnUpCardLeavesTheTurnUpPlaceAndTheStackAsTheyWere) {
  put(g, kStackPictureX, kCenterRowY, cardPicture(g, Pictures::kCardBackImage), PutAction::Pset);
  const Framebuffer before = picture();
  const auto faceSeen = watch(faceColour(17), 2);
  turnUpCard(g, 17);
  host().sleepUntil(host().now() + 2);
  EXPECT_EQ(test::countDifferences(picture(), before), 0);
  // A single entry means that the face was seen at the turn-up place and nowhere else; a flight
  // with the face showing would have added its own places.
  EXPECT_EQ(*faceSeen, (std::vector<Position>{{kTurnUpX, kCenterRowY}}));
}

TEST_F(AnimationTest, HumanPlayLiftsTheChosenCardAndEmptiesTheMagnifier) {
  test::setHand(g.s, Player::Human,
                {card(2, CardColor::Red), card(4, CardColor::Red), card(6, CardColor::Blue)});
  test::sortHumanHand(g);
  screen().fillBox(kMagnifierX1, kMagnifierY1, kMagnifierX2, kMagnifierY2, 5);
  g.s.lastHovered = 2;
  liftHumanCardForPlay(g, 2);
  for (int p = 1; p <= 3; ++p) {
    // Row 340 shows a card only when it is lifted and row 420 only when it is at rest, so the two
    // looks at one column tell the states apart.
    const int x = humanCardX(g.s, p) + 20, colour = faceColour(g.s.humanHand[p].image);
    EXPECT_EQ(picture().at(x, 340), p == 2 ? colour : 0) << "card " << p;
    EXPECT_EQ(picture().at(x, 420), p == 2 ? 0 : colour) << "card " << p;
  }
  EXPECT_EQ(test::countColour(picture(), 260, 285, 336, 320, 5), 0);
  EXPECT_FALSE(host().pointer().visible());
  int notes = 0;
  // Records with frequency 0 sound no note and are left out of the count.
  for (const ToneRecord& t : host().tones()) notes += static_cast<int>(t.frequencyHz > 0);
  EXPECT_EQ(notes, 7);  // the melody of a card laid
}

struct CompPlayCase {
  const char* name;
  bool openCards;
  double seconds;
};

class CompPlayTest : public AnimationTest, public ::testing::WithParamInterface<CompPlayCase> {};

TEST_P(CompPlayTest, LowersTheChosenCardAndShowsItsFace) {
  const auto [name, openCards, seconds] = GetParam();
  g.s.openCards = openCards;
  test::setHand(g.s, Player::Computer,
                {card(3, CardColor::Green), card(7, CardColor::Blue), card(1, CardColor::Red)});
  // Done before the hand is drawn, so the places on the screen match the hand in the state. The
  // checks read the images back from compHand instead of relying on the order of the list above.
  replayCardsFirst(g.s);
  redrawCompHandAtRest(g);
  const double start = host().now();
  lowerCompCardForPlay(g, 3);
  const int x = compCardX(g.s, 3) + 20;
  EXPECT_EQ(picture().at(x, 100), faceColour(g.s.compHand[3].image));
  EXPECT_EQ(picture().at(x, 45), 0);
  // A card that stays in the row keeps its look: its face with open cards, otherwise the 9 of the
  // card back.
  EXPECT_EQ(picture().at(compCardX(g.s, 1) + 20, 45),
            openCards ? faceColour(g.s.compHand[1].image) : 9);
  EXPECT_NEAR(host().now() - start, seconds, kTickSeconds);
}

// A wait lasts until the clock has moved on by at least that much: 0.4 s and
// 0.2 s take 11 ticks together at Profi (with ten frames between), 0.5 s 9 or 10.
INSTANTIATE_TEST_SUITE_P(Levels, CompPlayTest,
                         ::testing::Values(CompPlayCase{"Profi", false,
                                                        11 * kTickSeconds + 10 * kFrameSeconds},
                                           CompPlayCase{"Anfaenger", true, 9.5 * kTickSeconds}),
                         test::ByCaseName());

// secondsPerCard covers the turning without the tone; the test adds the tone's 2 ticks of 0.055 s
// for each card itself.
struct RevealCase {
  const char* name;
  RevealPacing pacing;
  double secondsPerCard;
};

class RevealTest : public AnimationTest, public ::testing::WithParamInterface<RevealCase> {};

TEST_P(RevealTest, TurnsEveryComputerCardFaceUpWithATone) {
  const auto [name, pacing, secondsPerCard] = GetParam();
  test::setHand(g.s, Player::Computer,
                {card(3, CardColor::Green), card(7, CardColor::Blue), card(1, CardColor::Red)});
  replayCardsFirst(g.s);
  redrawCompHandAtRest(g);
  const double start = host().now();
  revealCompHand(g, pacing);
  for (int p = 1; p <= 3; ++p) {
    EXPECT_EQ(picture().at(compCardX(g.s, p) + 20, 45), faceColour(g.s.compHand[p].image));
  }
  EXPECT_EQ(tonesAt(host(), 880).size(), 3u);
  // Tones in the foreground hold the game for their 2 ticks as well.
  EXPECT_NEAR(host().now() - start, 3 * (secondsPerCard + 2 * 0.055), 3 * kTickSeconds);
}

INSTANTIATE_TEST_SUITE_P(Pacings, RevealTest,
                         ::testing::Values(RevealCase{"Retrace", RevealPacing::Retrace,
                                                      10 * kFrameSeconds + kTickSeconds},
                                           RevealCase{"Clock", RevealPacing::Clock,
                                                      6 * kTickSeconds}),
                         test::ByCaseName());

class ZokButtonTest : public AnimationTest {
 protected:
  // The button is put first because the blink counter assumes that it is showing. "MB" moves the
  // sound into the background, so that tones do not hold up the blinking.
  ZokButtonTest() {
    put(g, kZokButtonX, kZokButtonY, g.pics.zokButton, PutAction::Pset);
    g.p.music.play("MB");
  }
  // Counts how often the button vanished, looking every 0.05 s.
  std::shared_ptr<int> countVanishings(double seconds) {
    // Counts changes from shown to gone, not looks without the button, so a long gap counts once.
    // The pixel looked at has colour 12 while the button shows.
    auto count = std::make_shared<int>(0);
    auto shown = std::make_shared<bool>(true);
    for (double t = host().now() + 0.025; t < host().now() + seconds; t += 0.05) {
      host().schedule(t, [count, shown](VirtualHost& h) {
        const bool now = h.framebuffer().at(kZokButtonX + 45, kZokButtonY + 25) == 12;
        if (*shown && !now) ++*count;
        *shown = now;
      });
    }
    return count;
  }
  // Covers the host's whole record in order, rests included. A test that plays twice has to
  // subtract what was there before.
  std::vector<double> frequencies() {
    std::vector<double> hz;
    for (const ToneRecord& t : host().tones()) hz.push_back(t.frequencyHz);
    return hz;
  }
};

TEST_F(ZokButtonTest, HumanCallInTimeBlinksOnceAndMovesThePointer) {
  const auto vanished = countVanishings(2);
  blinkZokAccepted(g);
  host().sleepUntil(host().now() + 2);
  EXPECT_EQ(*vanished, 1);
  EXPECT_EQ(frequencies(), (std::vector<double>{950, 350}));
  EXPECT_EQ(host().pointer().x(), 320);
  EXPECT_EQ(host().pointer().y(), 360);
  EXPECT_TRUE(host().pointer().visible());
  EXPECT_EQ(picture().at(kZokButtonX + 45, kZokButtonY + 25), 12);
}

TEST_F(ZokButtonTest, PenaltyBlinksFourTimesAfterTheSirenAndSilentlyWithMelodiesOff) {
  for (bool off : {false, true}) {
    host().stopSound();
    g.s.melodyOff = off;
    const std::size_t tonesBefore = host().tones().size();
    // Looks are scheduled for 5 s and may outlast a pass. Each pass has a counter of its own, so
    // leftovers of the first do not add to the second.
    const auto vanished = countVanishings(5);
    sirenAndBlinkZokPenalty(g);
    host().sleepUntil(host().now() + 3);
    EXPECT_EQ(*vanished, 4) << "melodies off: " << off;
    // 30 tones of the siren and two for each of the four blinks; none at all with the melodies
    // off, though the button still blinks.
    EXPECT_EQ(host().tones().size() - tonesBefore, off ? 0u : 30u + 8u);
    EXPECT_FALSE(host().pointer().visible());
  }
}

TEST_F(ZokButtonTest, SirenRisesAndFallsBeforeTheBlinking) {
  sirenAndBlinkZokPenalty(g);
  const std::vector<double> hz = frequencies();
  ASSERT_EQ(hz.size(), 38u);
  EXPECT_EQ(hz[0], 440);
  // The top tone sounds twice, as the end of the 15 rising tones and the start of the 15 falling
  // ones. The tones of the blinking therefore begin at index 30.
  EXPECT_EQ(hz[14], 1000);
  EXPECT_EQ(hz[15], 1000);
  EXPECT_EQ(hz[29], 440);
  EXPECT_NEAR(host().tones()[14].durationSeconds, 1.0 * 0.055, 1e-9);  // f / 1000 ticks
  EXPECT_EQ((std::vector<double>(hz.begin() + 30, hz.begin() + 32)),
            (std::vector<double>{440, 1250}));
}

TEST_F(ZokButtonTest, ComputerCallBlinksTwice) {
  const auto vanished = countVanishings(2);
  blinkZokComputerCall(g);
  host().sleepUntil(host().now() + 2);
  EXPECT_EQ(*vanished, 2);
  EXPECT_EQ(frequencies(), (std::vector<double>{300, 850, 300, 850}));
  EXPECT_TRUE(host().pointer().visible());
}

TEST_F(ZokButtonTest, TooEarlyBlinksTheRefusalFourTimesWithRisingTonesAndLeavesNoTrace) {
  const auto vanished = countVanishings(3);
  std::vector<std::string> shown;
  std::vector<int> greenPixels;
  for (int k = 0; k < 4; ++k) {
    // Within the first 0.2 s wait of each of the four rounds of 0.44 s.
    host().schedule(host().now() + 0.1 + k * 0.44, [&](VirtualHost& h) {
      // Row 29, column 25 starts at pixel (24 * 8, 28 * 16) = (192, 448), and 31 characters reach
      // column 439. The colour counts below use that same rectangle.
      shown.push_back(test::textAt(h.framebuffer(), 29, 25, 31));
      greenPixels.push_back(test::countColour(h.framebuffer(), 192, 448, 439, 463, 10));
    });
  }
  // Any colour but 15, so that the check for 15 at the end shows that the call has set it.
  screen().setTextColor(14);
  showZokTooEarly(g);
  host().sleepUntil(host().now() + 3);
  EXPECT_EQ(shown, std::vector<std::string>(4, "Erst bei der vorletzten Karte !"));
  for (int pixels : greenPixels) EXPECT_GT(pixels, 0);
  EXPECT_EQ(frequencies(), (std::vector<double>{440, 880, 1320, 1760}));
  EXPECT_NEAR(host().tones()[0].durationSeconds, 2 * 0.055, 1e-9);  // 2 ticks of 22 / 400 s
  EXPECT_EQ(test::countColour(picture(), 192, 448, 439, 463, 0), 31 * 8 * 16);
  EXPECT_EQ(screen().textColor(), 15);
  EXPECT_EQ(*vanished, 0);
}

TEST_F(AnimationTest, MagnifierDoublesTheCornerOfTheHoveredCard) {
  test::setHand(g.s, Player::Human, {card(2, CardColor::Red), card(4, CardColor::Red)});
  test::sortHumanHand(g);
  screen().setPixel(humanCardX(g.s, 2) + 37, kHumanRowY + 17, 13);  // the corner's last pixel
  host().sleepUntil(host().now() + 5);
  magnifier(g, 2);
  // Card pixel (dx, dy) becomes the 2 x 2 block at (260 + 2 * dx, 285 + 2 * dy). The marked pixel
  // (37, 17) thus fills columns 334 and 335 in rows 319 and 320.
  EXPECT_EQ(picture().at(260, 285), 15);  // the frame's corner
  EXPECT_EQ(picture().at(263, 288), faceColour(g.s.humanHand[2].image));
  for (int dy : {0, 1}) {
    for (int dx : {0, 1}) EXPECT_EQ(picture().at(334 + dx, 319 + dy), 13);
  }
  clearMagnifier(g);
  EXPECT_EQ(test::countColour(picture(), 260, 285, 336, 320, 0), 77 * 36);
}

class LogoShatterTest : public AnimationTest {
 protected:
  LogoShatterTest() {
    // A known starting column, since a test moves the pointer away from it by a single pixel.
    host().movePointer(100, 100);
    g.p.music.play("MB");
  }
  bool screenIsBlack() { return test::countColour(picture(), 0, 0, 639, 479, 0) == 640 * 480; }
};

TEST_F(LogoShatterTest, AVerticalMoveDoesNotStopItASidewaysMoveDoes) {
  const double start = host().now();
  host().schedule(start + 2, [](VirtualHost& h) { h.movePointer(100, 300); });
  host().schedule(start + 25, [](VirtualHost& h) { h.movePointer(101, 300); });
  logoShatter(g);
  // Ending no earlier than 25 s shows that the vertical move at 2 s was passed over; the next
  // check allows 0.1 s to react to the sideways one.
  EXPECT_GE(host().now(), start + 25);
  EXPECT_LT(host().now(), start + 25.1);
  EXPECT_TRUE(screenIsBlack());  // every piece erased
  EXPECT_TRUE(host().pointer().visible());
}

TEST_F(LogoShatterTest, AKeyStopsItAndIsConsumed) {
  const double start = host().now();
  host().schedule(start + 3, [](VirtualHost& h) { h.pressKey("a"); });
  logoShatter(g);
  EXPECT_LT(host().now(), start + 3.1);
  EXPECT_TRUE(host().keys().empty());
  EXPECT_TRUE(screenIsBlack());
}

TEST_F(LogoShatterTest, PiecesBurstOverTheScreenAndGatherAtHome) {
  const double start = host().now();
  Framebuffer midBurst{}, endOfReturn{};
  host().schedule(start + 5, [&](VirtualHost& h) { midBurst = h.framebuffer(); });
  host().schedule(start + 18.9, [&](VirtualHost& h) { endOfReturn = h.framebuffer(); });
  // The key comes after both pictures have been taken. An earlier end would leave endOfReturn
  // blank, and its check for no ink outside would prove nothing.
  host().schedule(start + 19.5, [](VirtualHost& h) { h.pressKey(" "); });
  logoShatter(g);
  // Mid-burst the pieces are spread out; at the end of the return they
  // stand within a pixel of the logo's place.
  const int inkOutsideAtEnd = 640 * 480 - test::countColour(endOfReturn, 0, 0, 639, 479, 0) -
                              (92 * 46 - test::countColour(endOfReturn, 278, 138, 369, 183, 0));
  EXPECT_EQ(inkOutsideAtEnd, 0);
  const int inkOutsideMidBurst = 640 * 480 - test::countColour(midBurst, 0, 0, 639, 479, 0) -
                                 (92 * 46 - test::countColour(midBurst, 278, 138, 369, 183, 0));
  EXPECT_GT(inkOutsideMidBurst, 0);
  // The key came in the second cycle, after its whistle.
  EXPECT_EQ(tonesAt(host(), 1600).size(), 2u);
  EXPECT_EQ(tonesAt(host(), 75).size(), 2u);
}

}  // namespace
}  // namespace zok
