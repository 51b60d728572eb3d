/*
 * Checks the instruction screens and the key prompt by watching the picture while they run.
 * Watchers are installed as the host's input driver, are called whenever the program waits, and
 * note positions, times or blinks for comparison afterwards. Most tests hold a mouse button down
 * first, which ends the prompts without a key. Still pictures are checked by sample pixels, colour
 * counts and text cells, and sounds by the host's list of tones.
 */
#include "frontend/instruction_screens.hpp"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "frontend/prompts.hpp"
#include "platform/cp437.hpp"
#include "table/presentation.hpp"
#include "tests/frontend/frontend_test_support.hpp"

namespace zok {
namespace {

using namespace test;
using Position = std::pair<int, int>;

// Looks at the picture whenever the program waits and notes each new
// top-left corner of a framed picture of that fill colour.
class CornerWatcher : public InputDriver {
 public:
  // The scan goes row by row, so the first pixel of this colour is the top left one of the
  // filling. The frame is one pixel wide, which puts the corner one up and one left of it.
  explicit CornerWatcher(int fillColour) : fill_(fillColour) {}
  void drive(Host& host) override {
    const Framebuffer& picture = host.framebuffer();
    for (int y = 1; y < kScreenHeight; ++y) {
      for (int x = 1; x < kScreenWidth; ++x) {
        if (picture.at(x, y) != fill_) continue;
        const Position at{x - 1, y - 1};
        // Only a change from the last corner is noted, so a picture at rest adds one entry however
        // many waits go by.
        if (seen.empty() || seen.back() != at) seen.push_back(at);
        return;
      }
    }
  }
  std::vector<Position> seen;

 private:
  int fill_;
};

// The greeting as it comes: when the "*" of each letter and sign was first
// seen in row 21 (at the end of the wait that follows it), and whether a "*"
// ever stood where a blank belongs.
class GreetingWatcher : public InputDriver {
 public:
  // Converted to one byte per character, so index i is also the column offset from 24. It has 36
  // characters, 8 of them blanks.
  static inline const std::string kGreeting = " Viel Spaß und Glück wünscht:   FENO"_cp.str();

  void drive(Host& host) override {
    const Framebuffer& picture = host.framebuffer();
    for (std::size_t i = 0; i < kGreeting.size(); ++i) {
      const int column = 24 + static_cast<int>(i);
      if (!textCellsShow(picture, 21, column, "*")) continue;
      if (kGreeting[i] == ' ') starOnABlank = true;
      // Keeps the first sighting only; a "*" still in place at a later wait must not move the
      // time.
      if (!starSeenAt.contains(i)) starSeenAt[i] = host.now();
    }
  }
  std::map<std::size_t, double> starSeenAt;
  bool starOnABlank = false;
};

// Counts how often the prompt of pressAnyKey came into view.
class BlinkCounter : public InputDriver {
 public:
  void drive(Host& host) override {
    const bool shown = textCellsShow(host.framebuffer(), 29, 30, "Drücke eine Taste !"_cp.str());
    // Counts the change from hidden to shown, so a prompt that stays up over several waits is one
    // blink.
    if (shown && !shownBefore_) ++blinks;
    shownBefore_ = shown;
  }
  int blinks = 0;

 private:
  bool shownBefore_ = false;
};

class InstructionScreensTest : public FrontendTest {};

TEST_F(InstructionScreensTest, ThePlusFourSlidesInAndRestsAtItsPlace) {
  CornerWatcher watcher(13);
  host().setInputDriver(&watcher);
  host().setButtons(1);
  cardValuesScreen(g);
  // The watcher is a local object, so the host must let go of it before the test ends.
  host().setInputDriver(nullptr);
  std::vector<Position> expected;
  expected.reserve(54);
  // Each step goes 8 left and 3 up from (500, 240); step 53 is at (76, 81), and one more step
  // gives the resting place (68, 78).
  for (int step = 0; step < 54; ++step) expected.emplace_back(500 - 8 * step, 240 - 3 * step);
  expected.emplace_back(68, 78);
  // Guards the copy of the first 55 entries below; entries after those are not compared.
  ASSERT_GE(watcher.seen.size(), expected.size());
  EXPECT_EQ(std::vector<Position>(watcher.seen.begin(), watcher.seen.begin() + 55), expected);
  EXPECT_EQ(expected[53], Position(76, 81)) << "the last sliding position";
}

TEST_F(InstructionScreensTest, SixCardsTurnOverIntoEachKindWithNameAndPoints) {
  host().setButtons(1);
  cardValuesScreen(g);
  struct Row {
    int y, image, textRow;
    const char* name;
    const char* points;
  } rows[] = {{30, 1, 4, "Zahlen 0 - 9", "Punkte je nach Wert"},
              {95, 26, 8, "Stop", "20 Punkte"},
              {160, 42, 12, "Seitenwechsel", "20 Punkte"},
              {225, 13, 16, "Farbwechsel", "30 Punkte"},
              {290, 59, 20, "+ 2  Karten nehmen", "40 Punkte"},
              {355, 15, 24, "+ 4  Karten nehmen", "50 Punkte"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The test pictures are plain fills whose colour follows from the image number: image 26 gives
    // 1 + 26 % 14 = 13. The point lies inside the card.
    EXPECT_EQ(picture().at(300, r.y + 25), 1 + r.image % 14) << "the face, the back gone";
    EXPECT_EQ(textAt(picture(), r.textRow, 43, static_cast<int>(std::string(r.name).size())),
              r.name);
    EXPECT_EQ(textAt(picture(), r.textRow + 1, 43, static_cast<int>(std::string(r.points).size())),
              r.points);
  }
  EXPECT_EQ(tonesAt(host(), 1000).size(), 6u) << "a tone for each turned card";
  EXPECT_EQ(picture().at(82, 198 + 24), 15) << "the badge's circle";
}

TEST_F(InstructionScreensTest, TurningACardShowsTheFiveFramesAndSoundsUnlessMelodiesAreOff) {
  for (bool melodyOff : {false, true}) {
    // A fresh rig for each pass, so that tones and screen from the first cannot count in the
    // second.
    TestRig rig;
    Game game(rig.platform);
    fillFrontendPictures(game);
    game.s.melodyOff = melodyOff;
    // turnCardAt works on a back that is already on the screen, so the test has to put it there
    // first.
    put(game, 280, 95, cardPicture(game, Pictures::kCardBackImage), PutAction::Xor);
    CornerWatcher frames(7);
    rig.host.setInputDriver(&frames);
    const double start = rig.host.now();
    turnCardAt(game, 280, 95);
    rig.host.setInputDriver(nullptr);
    // All the grey frames share one corner, so the watcher notes a single position.
    EXPECT_EQ(frames.seen, std::vector<Position>({{280, 95}})) << "the grey frames, in place";
    EXPECT_EQ(countColour(rig.platform.screen.framebuffer(), 0, 0, 639, 479, 0), 640 * 480)
        << "the back is off, the frames erased; the caller puts the face";
    EXPECT_EQ(tonesAt(rig.host, 1000).size(), melodyOff ? 0u : 1u);
    // Ten waits for the retrace contain only nine full frames for certain, as the first may begin
    // partway through one.
    EXPECT_GE(rig.host.now() - start, 9 * kFrameSeconds) << "ten retrace steps";
  }
}

TEST_F(InstructionScreensTest, TheRulesScreenCrossesOutTheWildCards) {
  host().setButtons(1);
  rulesScreen(g);
  EXPECT_EQ(picture().at(12, 187), 4);
  EXPECT_EQ(picture().at(76, 243), 4);
  EXPECT_EQ(picture().at(13, 243), 4);
  // Letters are checked by a minimum of coloured pixels, which does not depend on their exact
  // shapes.
  EXPECT_GT(countColour(picture(), 250, 14, 400, 40, 10), 50) << "the heading in light green";
  EXPECT_GT(countColour(picture(), 20, 390, 620, 420, 12), 200) << "the last line in light red";
  EXPECT_EQ(picture().at(20, 75), 1 + 4 % 14) << "the first example card";
}

TEST_F(InstructionScreensTest, TheGreetingIsTypedSilentlyAtTheSamePaceWithMelodiesOff) {
  g.s.melodyOff = true;
  GreetingWatcher greeting;
  host().setInputDriver(&greeting);
  host().setButtons(1);
  controlsScreen(g);
  host().setInputDriver(nullptr);
  // Also makes sure that the map is not empty before its first entry is read below.
  ASSERT_EQ(greeting.starSeenAt.size(), 28u) << "every letter and sign";
  // One clock tick (the 0.02 s wait) per character, blanks included.
  const auto first = *greeting.starSeenAt.begin();
  // Times are measured from the first letter, at index 1 behind the leading blank. The S at index
  // 6 must come five ticks later, although one of the characters between is a blank.
  for (const auto& [i, t] : greeting.starSeenAt) {
    EXPECT_NEAR(t - first.second, static_cast<double>(i - first.first) * kTickSeconds, 0.002)
        << "character " << i;
  }
  EXPECT_FALSE(greeting.starOnABlank) << "blanks get no \"*\"";
  EXPECT_TRUE(host().tones().empty());
  EXPECT_EQ(textAt(picture(), 21, 24, 36), GreetingWatcher::kGreeting);
  EXPECT_GT(countColour(picture(), 8 * 24, 16 * 20, 8 * 60 - 1, 16 * 21 - 1, 12), 100)
      << "in light red";
  EXPECT_EQ(textAt(picture(), 17, 25, 44), "Mit > ESC < kann man das Programm verlassen.");
  EXPECT_EQ(textAt(picture(), 9, 25, 50),
            "ZOK muß bei der vorletzten Karte gedrückt werden !"_cp.str());
}

TEST_F(InstructionScreensTest, EachLetterOfTheGreetingHasARisingSweep) {
  host().setButtons(1);
  controlsScreen(g);
  std::vector<double> sweep;
  for (const ToneRecord& t : host().tones()) sweep.push_back(t.frequencyHz);
  // Makes 1036 tones. The loop below reads the first sweep, which climbs from 120 Hz to 120 + 30 *
  // 36 = 1200 Hz.
  ASSERT_EQ(sweep.size(), 28u * 37u) << "28 letters and signs, no sweep for the 8 blanks";
  for (int k = 0; k < 37; ++k) EXPECT_EQ(sweep[k], 120 + 30 * k);
  EXPECT_NEAR(host().tones()[0].durationSeconds,
              0.04 * Sound::kUnitsPerTick / Sound::kUnitsPerSecond, 1e-9);
}

TEST(PressAnyKey, EarlierKeysAndClicksAreDroppedAndAClickEndsTheBlinkItCameIn) {
  struct Case {
    const char* what;
    void (*input)(VirtualHost&);
    int blinks;
  } cases[] = {
      {"a key typed before is discarded; one typed in the second blink ends it",
       [](VirtualHost& h) {
         h.pressKey("x");
         h.schedule(1.0, [](VirtualHost& v) { v.pressKey("y"); });
       },
       2},
      {"a button held down ends the first blink", [](VirtualHost& h) { h.setButtons(1); }, 1},
      {"a click between two looks ends the blink it came in",
       [](VirtualHost& h) {
         h.schedule(0.1, [](VirtualHost& v) { v.setButtons(1); });
         h.schedule(0.2, [](VirtualHost& v) { v.setButtons(0); });
         h.schedule(2.2, [](VirtualHost& v) { v.pressKey("y"); });
       },
       1},
      {"a click before the prompt is not counted",
       [](VirtualHost& h) {
         h.setButtons(1);
         h.setButtons(0);
         h.schedule(2.2, [](VirtualHost& v) { v.pressKey("y"); });
       },
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestRig rig;
    Game g(rig.platform);
    // Set up before the case's input, so it is left to pressAnyKey to drop the click made ahead of
    // the prompt.
    rig.platform.mouse.mouseInit();
    c.input(rig.host);
    BlinkCounter counter;
    rig.host.setInputDriver(&counter);
    pressAnyKey(g);
    EXPECT_EQ(counter.blinks, c.blinks);
    EXPECT_TRUE(rig.host.keys().empty()) << "the key that ends it is consumed";
    // The prompt's 19 cells must be blank again, whichever half of the blink the input came in.
    EXPECT_EQ(textAt(rig.platform.screen.framebuffer(), 29, 30, 19), std::string(19, ' '));
    EXPECT_EQ(rig.platform.screen.textColor(), 15);
  }
}

}  // namespace
}  // namespace zok
