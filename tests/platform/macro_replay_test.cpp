// MacroReplay stands in for the drawing macro where it has seen a string
// before: whatever a replay does must be what a reading does. Every case
// runs the same strings on a macro with the cache (on a screen with the fill
// memo, as the platform's) and on one without, each on its own screen, and
// compares pixels, pen and settings after every string.
#include "platform/macro_replay.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/fill_memo.hpp"
#include "tests/support/report_guard.hpp"

namespace zok {
namespace {

std::string arrowAt(int angle) {
  return "bm100,230c15ta=" + std::to_string(angle) + "bg20u25l20e40f40l20d25l40be5p4,15";
}
std::string arrowEraseAt(int angle) {
  return "bm100,230c0ta=" + std::to_string(angle) + "bg20u25l20e40f40l20d25l40be5p0,0";
}

class MacroReplayTest : public ::testing::Test {
 protected:
  MacroReplayTest() { cachedScreen.fillMemo = &memo; }

  void runBoth(const std::string& text) {
    cached.run(text);
    plain.run(text);
  }
  void setPixelBoth(int x, int y, int colour) {
    cachedScreen.setPixel(x, y, colour);
    plainScreen.setPixel(x, y, colour);
  }
  void fillBoxBoth(int x1, int y1, int x2, int y2, int colour) {
    cachedScreen.fillBox(x1, y1, x2, y2, colour);
    plainScreen.fillBox(x1, y1, x2, y2, colour);
  }
  ::testing::AssertionResult same() const {
    if (cachedFb->pixels != plainFb->pixels) return ::testing::AssertionFailure() << "pixels";
    if (cachedScreen.pen.x != plainScreen.pen.x || cachedScreen.pen.y != plainScreen.pen.y) {
      return ::testing::AssertionFailure() << "pen";
    }
    if (cached.colour() != plain.colour() || cached.scale() != plain.scale() ||
        cached.angleDegrees() != plain.angleDegrees()) {
      return ::testing::AssertionFailure() << "settings";
    }
    return ::testing::AssertionSuccess();
  }

  std::unique_ptr<Framebuffer> cachedFb = std::make_unique<Framebuffer>();
  std::unique_ptr<Framebuffer> plainFb = std::make_unique<Framebuffer>();
  Screen cachedScreen{*cachedFb};
  Screen plainScreen{*plainFb};
  FillMemo memo;
  MacroReplay replay{cachedScreen};
  DrawMacro cached{cachedScreen, &replay};
  DrawMacro plain{plainScreen};
};

// Strings in every state the others leave, with pixels changed now and then
// where the strings draw and fill. Strings that start from the pen where it
// is are kept relative to it: they meet pens off the whole pixels (a turned
// blank move), far off the screen (where lines are cut) and at its edges.
TEST_F(MacroReplayTest, AStringRunAgainDrawsAsItsFirstReadingDoes) {
  const std::vector<std::string> strings = {arrowAt(40),
                                            arrowEraseAt(40),
                                            arrowAt(120),
                                            arrowEraseAt(120),
                                            arrowAt(40),
                                            arrowEraseAt(40),
                                            "s8",
                                            "s4",
                                            "c12",
                                            "ta30",
                                            "a1",
                                            "bm300,300",
                                            "r9d4",
                                            "nu10e3",
                                            "bm300,300c7r9p2,7",
                                            "p5,15",
                                            "bm20,20c15s6ta15bl9u12r30d12l30bf2p14,15",
                                            "ta30bu3ta0",
                                            "bm636,476",
                                            "bm5,5",
                                            "d5l3nf2br8"};
  // Where the strings above draw: around the arrow's pivot, the fill at
  // (300, 300) and the box at (20, 20).
  const int spots[][2] = {{100, 230}, {300, 300}, {20, 20}};
  unsigned pick = 12345;
  auto next = [&pick](unsigned n) {
    pick = pick * 1103515245u + 12345u;
    return (pick >> 16) % n;
  };
  for (int step = 0; step < 800; ++step) {
    if (next(6) == 0) {
      const auto& spot = spots[next(3)];
      const int colours[] = {0, 4, 7, 14, 15};
      setPixelBoth(spot[0] - 30 + static_cast<int>(next(60)),
                   spot[1] - 30 + static_cast<int>(next(60)), colours[next(5)]);
    }
    const std::string& text = strings[next(static_cast<unsigned>(strings.size()))];
    runBoth(text);
    ASSERT_TRUE(same()) << "step " << step << ": " << text;
  }
  EXPECT_GT(replay.replayed(), 400u);
}

// Strings kept relative to the pen, run again from other pens: whole pixels
// at the screen's edges, a pen off the whole pixels, pens from which a line
// reaches from far off the screen across it or from the screen to far off
// it (and so is cut first).
TEST_F(MacroReplayTest, AStringKeptAtOnePenDrawsFromAnotherAsItsFirstReadingDoes) {
  const std::vector<std::string> strings = {
      "bm0,0bm-4000,3500", "m+5000,-3000",      "bm0,0bm-4500,3000",
      "m+5000,-3000",      "bm0,0bm-4601,3117", "m+5000,-3000",
      "bm0,0bm-4777,3301", "m+5000,-3000",      "bm0,0bm-4313,2950",
      "m+5000,-3000",      "bm100,100",         "m+4500,3000",
      "bm251,100",         "m+4500,3000",       "bm5,5",
      "d5l3nf2br8",        "bm636,476",         "d5l3nf2br8",
      "ta30bu3ta0",        "d5l3nf2br8",        "bm300,200",
      "d5l3nf2br8"};
  for (const std::string& text : strings) {
    runBoth(text);
    ASSERT_TRUE(same()) << text;
  }
  EXPECT_GT(replay.replayed(), 0u);
}

// The arrow drawn and erased over the same area, each time on the picture
// as it was before the first run with one change: unchanged, the run is
// replayed; a changed pixel that its fill reads (inside, of the border
// colour inside, just outside the outline) gives another result, which the
// cache must not take from the earlier run.
TEST_F(MacroReplayTest, AChangeOfThePixelsTheArrowReadsIsNotReplayedOver) {
  struct Change {
    const char* what;
    int x, y, colour;
  };
  const Change changes[] = {
      {"nothing", 0, 0, 0},
      {"a pixel inside of another colour", 100, 225, 14},
      {"a pixel inside of the fill colour", 95, 215, 4},
      {"a border pixel inside", 100, 220, 15},
      {"a pixel just outside the outline", 79, 231, 15},
      {"a pixel far away", 400, 400, 5},
  };
  for (int round = 0; round < 2; ++round) {
    for (const Change& change : changes) {
      fillBoxBoth(40, 170, 160, 290, 2);
      if (change.x != 0) setPixelBoth(change.x, change.y, change.colour);
      for (int angle : {0, 40}) {
        runBoth(arrowAt(angle));
        ASSERT_TRUE(same()) << change.what << " at " << angle;
        runBoth(arrowEraseAt(angle));
        ASSERT_TRUE(same()) << change.what << " at " << angle << ", erased";
      }
    }
  }
  EXPECT_GT(replay.replayed(), 0u);
}

TEST_F(MacroReplayTest, AnAbandonedStringIsNotKept) {
  test::ExpectedReports reports;
  for (int k = 0; k < 2; ++k) {
    runBoth("bm10,10c7r5q");
    ASSERT_TRUE(same());
  }
  EXPECT_EQ(reports.lines().size(), 4u) << "each run reported";
  EXPECT_EQ(replay.kept(), 0u);
  EXPECT_EQ(replay.replayed(), 0u);
}

}  // namespace
}  // namespace zok
