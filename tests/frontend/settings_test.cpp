/*
 * Runs the melody, level and name questions on a virtual host and checks the answers they store
 * and the pictures they draw. A question returns only once it is answered, so its keys are queued
 * or scheduled before the call, and pictures from its middle are copied by callbacks on the host's
 * clock. What the question leaves behind, in the game state and on the screen, is read after the
 * return.
 */
#include "frontend/settings.hpp"

#include <gtest/gtest.h>

#include "game/deck.hpp"
#include "platform/cp437.hpp"
#include "tests/frontend/frontend_test_support.hpp"

namespace zok {
namespace {

using namespace test;

class SettingsTest : public FrontendTest {};

TEST_F(SettingsTest, OnlyNSwitchesTheMelodiesOff) {
  struct Case {
    std::string key;
    bool melodyOff;
  } cases[] = {{"n", true},     {"N", true},  {"j", false}, {"J", false},
               {kEnter, false}, {"x", false}, {kUp, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Reset for each case, since "n" and "N" come first and leave the flag set for the cases that
    // expect it clear.
    g.s.melodyOff = false;
    host().pressKey(c.key);
    askMelody(g);
    EXPECT_EQ(g.s.melodyOff, c.melodyOff);
    EXPECT_EQ(countColour(picture(), 0, 0, 639, 479, 0), 640 * 480) << "ends on a cleared screen";
    EXPECT_EQ(screen().textColor(), 15);
  }
}

TEST_F(SettingsTest, TheMelodyQuestionWaitsForItsKey) {
  typeAt(5.0, {"n"});
  Framebuffer asking;
  // One second ahead of the key, so the question is still waiting when the picture is copied.
  host().schedule(4.0, [&asking](VirtualHost& h) { asking = h.framebuffer(); });
  askMelody(g);
  EXPECT_NEAR(host().now(), 5.0, 0.01);
  EXPECT_GT(countColour(asking, 230, 185, 400, 215, 14), 100) << "the question in yellow";
  EXPECT_GT(countColour(asking, 230, 185, 400, 215, 8), 20) << "with its dark grey shadow";
}

TEST_F(SettingsTest, TheLevelKeysSetTheLevelAndTheStartTime) {
  struct Case {
    std::string key;
    bool openCards;
    const char* levelName;
  } cases[] = {{"a", true, "Beginner"},
               {"A", true, "Beginner"},
               {"p", false, "Profi"},
               {"P", false, "Profi"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    VirtualHostOptions options = TestRig::testHostOptions();
    // 72930 seconds after midnight is 20:15:30. The stored time drops the seconds, and the half
    // minute left keeps the short question from running into 20:16.
    options.startTimeOfDay = 20 * 3600 + 15 * 60 + 30;
    TestRig rig(options);
    Game game(rig.platform);
    rig.host.pressKey(c.key);
    askLevel(game);
    EXPECT_EQ(game.s.openCards, c.openCards);
    EXPECT_EQ(game.s.levelName, c.levelName);
    EXPECT_EQ(game.s.startTime, "20:15");
    EXPECT_EQ(game.s.deckCount, 108) << "the level question ends with the first deck";
  }
}

// In English the question names B and P, and A answers Beginner as well.
TEST_F(SettingsTest, InEnglishTheLevelQuestionNamesBAndTakesAToo) {
  struct Case {
    std::string key;
    bool openCards;
  } cases[] = {{"b", true}, {"B", true}, {"a", true}, {"p", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    TestRig rig;
    rig.platform.language = Language::English;
    Game game(rig.platform);
    Framebuffer shown;
    // The picture falls into the first 0.5 s, while the question is shown, and the key follows
    // only afterwards, so it cannot end the question before the copy.
    rig.host.schedule(0.25, [&shown](VirtualHost& h) { shown = h.framebuffer(); });
    rig.host.schedule(0.3, [&c](VirtualHost& h) { h.pressKey(c.key); });
    askLevel(game);
    EXPECT_EQ(game.s.openCards, c.openCards);
    EXPECT_EQ(game.s.levelName, c.openCards ? "Beginner" : "Profi") << "stored in German";
    EXPECT_EQ(textAt(shown, 13, 17, 40), "Which LEVEL (Beginner or Pro)  [ B / P ]");
  }
}

// One key is taken per blink of 0.5 s shown and 0.2 s blanked; the others
// keep the question blinking.
TEST_F(SettingsTest, OtherKeysKeepTheLevelQuestionBlinking) {
  // The "b" would answer in English but is just another wrong key in German, so "p" is the fourth
  // key and is reached in the fourth blink.
  type({"x", kEnter, "b", "p"});
  Framebuffer shown, blanked;
  host().schedule(0.25, [&shown](VirtualHost& h) { shown = h.framebuffer(); });
  host().schedule(0.65, [&blanked](VirtualHost& h) { blanked = h.framebuffer(); });
  const double start = host().now();
  askLevel(g);
  EXPECT_EQ(g.s.levelName, "Profi");
  // A wait lasts whole clock ticks: 10 for the 0.5 s, 4 for the 0.2 s.
  EXPECT_NEAR(host().now() - start, 4 * 14 * kTickSeconds, 2 * kTickSeconds) << "four blinks";
  EXPECT_EQ(textAt(shown, 13, 17, 46), "Welcher LEVEL (Anfänger oder Profi)  [ A / P ]"_cp.str());
  // Row 13, column 17 starts at pixel (8 * 16, 16 * 12) = (128, 192), and 46 characters reach to x
  // = 495.
  EXPECT_GT(countColour(shown, 128, 192, 128 + 46 * 8 - 1, 207, 14), 0) << "in yellow";
  EXPECT_EQ(textAt(blanked, 13, 17, 46), std::string(46, ' '));
}

TEST_F(SettingsTest, TheNameScreenShowsTheCardsInTableOrderAndThePrompt) {
  Framebuffer asking;
  host().schedule(1.0, [&asking](VirtualHost& h) {
    asking = h.framebuffer();
    h.typeText("maria\r");
  });
  askName(g);
  EXPECT_EQ(g.s.playerName, "MARIA");
  GameState tables;
  fillStackFromTables(tables);
  for (int position = 1; position <= 108; ++position) {
    // Four rows of 27 cards: position 28 wraps to (15, 64) and position 108 lies at (587, 172).
    // Neighbours are 22 pixels apart, so the sample at x + 10 stays left of the next card.
    const int x = 15 + 22 * ((position - 1) % 27), y = 10 + 54 * ((position - 1) / 27);
    // The visible strip of each card shows its face colour (1 + picture mod 14).
    EXPECT_EQ(asking.at(x + 10, y + 25), 1 + tables.deck[position].image % 14)
        << "position " << position;
  }
  EXPECT_EQ(textAt(asking, 18, 20, 20), "Deinen Namen bitte :");
  // The field has 17 cells from column 41; the cursor mark covers the first, so the plain
  // asterisks are counted from column 42.
  EXPECT_EQ(textAt(asking, 18, 42, 16), std::string(16, '*'));
  EXPECT_EQ(textAt(picture(), 15, 19, 42), "Bei ANFÄNGER spiele ich mit offenen Karten"_cp.str());
  EXPECT_GT(countColour(picture(), 0, 16 * 14, 639, 16 * 15 - 1, 12), 100);
  EXPECT_EQ(countColour(picture(), 0, 0, 639, 16 * 14 - 1, 0), 640 * 16 * 14) << "cleared before";
}

}  // namespace
}  // namespace zok
