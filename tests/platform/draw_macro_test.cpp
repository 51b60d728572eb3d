/*
 * Runs strings of drawing commands on an empty picture and then checks the pixels, the pen and the
 * settings they leave. Each test has its own framebuffer, with a Screen over it and a DrawMacro
 * over that, so colour, scale and angle start from their defaults. Within a test these carry over
 * from one run to the next, and clearing the pixels does not reset them; a second drawing
 * therefore places the pen again with an absolute jump.
 */
#include "platform/draw_macro.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/report_guard.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

using test::countColour;
using test::countDifferences;

std::string arrowAt(int angle) {
  return "bm100,230c15ta=" + std::to_string(angle) + "bg20u25l20e40f40l20d25l40be5p4,15";
}
// Takes the same path as arrowAt in colour 0, then fills with 0 up to 0. The outline has to be
// black before the fill, because it is the border that stops it.
std::string arrowEraseAt(int angle) {
  return "bm100,230c0ta=" + std::to_string(angle) + "bg20u25l20e40f40l20d25l40be5p0,0";
}
// No arrow string sets a scale, so the sizes hold only while the scale is still 4.
const std::string kRestingUp = "bm100,230c15ta360bg20u25l20e40f40l20d25l40be5p4,15";
const std::string kRestingDown = "bm100,230c15ta180bg20u25l20e40f40l20d25l40be5p4,15";

int countAll(const Framebuffer& fb, int colour) {
  return countColour(fb, 0, 0, kScreenWidth - 1, kScreenHeight - 1, colour);
}

class DrawMacroTest : public ::testing::Test {
 protected:
  std::unique_ptr<Framebuffer> fb = std::make_unique<Framebuffer>();
  // Members are initialised in the order of declaration: screen refers to the framebuffer and draw
  // to screen, so fb has to come first and draw last.
  Screen screen{*fb};
  DrawMacro draw{screen};

  int lit() const { return kScreenWidth * kScreenHeight - countAll(*fb, 0); }
  void expectPen(double x, double y) const {
    EXPECT_NEAR(screen.pen.x, x, 1e-9);
    EXPECT_NEAR(screen.pen.y, y, 1e-9);
  }
};

TEST_F(DrawMacroTest, StartsInTheTextColourAtScaleFourUnrotated) {
  EXPECT_EQ(draw.colour(), 15);
  EXPECT_EQ(draw.scale(), 4);
  EXPECT_EQ(draw.angleDegrees(), 0);
}

TEST_F(DrawMacroTest, JumpThenRightAndDownDrawsTwoLines) {
  draw.run("BM10,10R5D5");
  EXPECT_EQ(countColour(*fb, 10, 10, 15, 10, 15), 6);
  EXPECT_EQ(countColour(*fb, 15, 10, 15, 15, 15), 6);
  EXPECT_EQ(lit(), 11);
  expectPen(15, 15);
}

TEST_F(DrawMacroTest, ReturningMoveDrawsAndLeavesThePen) {
  draw.run("BM50,50");
  draw.run("NU10");
  EXPECT_EQ(countColour(*fb, 50, 40, 50, 50, 15), 11);
  EXPECT_EQ(lit(), 11);
  expectPen(50, 50);
}

TEST_F(DrawMacroTest, EveryMoveCommandGoesItsWayWithDefaultOne) {
  struct Case {
    const char* move;
    int dx, dy;
  };
  const std::vector<Case> cases = {{"U", 0, -1},  {"D", 0, 1},   {"L", -1, 0},     {"R", 1, 0},
                                   {"E", 1, -1},  {"F", 1, 1},   {"G", -1, 1},     {"H", -1, -1},
                                   {"U7", 0, -7}, {"G3", -3, 3}, {"m+4,-2", 4, -2}};
  for (const Case& c : cases) {
    draw.run("BM200,200");
    draw.run(c.move);
    expectPen(200 + c.dx, 200 + c.dy);
    // The picture is not cleared between cases, but each end point is a pixel that no earlier case
    // has drawn, so an old stroke cannot satisfy this check.
    EXPECT_EQ(fb->at(200 + c.dx, 200 + c.dy), 15) << c.move;
  }
}

TEST_F(DrawMacroTest, LettersOfEitherCaseBlanksAndSemicolonsAreTheSame) {
  draw.run("BM10,10R5D5");
  const Framebuffer upper = *fb;
  fb->pixels.fill(0);
  draw.run(" bm 10 , 10 ; r5 ;d 5; ");
  EXPECT_EQ(countDifferences(upper, *fb), 0);
  expectPen(15, 15);
}

TEST_F(DrawMacroTest, ScaleIsTruncatedTowardZero) {
  struct Case {
    int scale;
    const char* move;
    int dx;
  };
  // A length is multiplied by scale / 4 and then cut: R3 at scale 5 is 3.75 and goes 3; L3 at
  // scale 2 is -1.5 and goes -1, where rounding down would give -2.
  const std::vector<Case> cases = {{8, "R3", 6}, {2, "R3", 1}, {2, "L3", -1},
                                   {1, "R3", 0}, {5, "R3", 3}, {255, "L1", -63}};
  for (const Case& c : cases) {
    draw.run("BM300,300S" + std::to_string(c.scale));
    draw.run(c.move);
    expectPen(300 + c.dx, 300);
  }
}

TEST_F(DrawMacroTest, AbsoluteMovesAreNeitherScaledNorRotatedRelativeOnesAre) {
  draw.run("S8TA90BM20,30");
  expectPen(20, 30);
  draw.run("BM+5,-3");  // scaled to (10, -6), then turned a quarter to the left
  // With y growing downward, a quarter turn to the left takes (x, y) to (y, -x), so (10, -6)
  // becomes (-6, -10).
  expectPen(20 - 6, 30 - 10);
}

TEST_F(DrawMacroTest, AnglesTurnCounterClockwiseOnTheScreen) {
  struct Case {
    const char* angle;
    int dx, dy;  // where R10 leads
  };
  const std::vector<Case> cases = {
      {"TA0", 10, 0},   {"TA90", 0, -10},  {"TA180", -10, 0}, {"TA270", 0, 10}, {"TA-90", 0, 10},
      {"TA360", 10, 0}, {"TA-360", 10, 0}, {"A1", 0, -10},    {"A2", -10, 0},   {"A3", 0, 10}};
  for (const Case& c : cases) {
    draw.run(std::string("BM300,200") + c.angle + "R10");
    expectPen(300 + c.dx, 200 + c.dy);
  }
}

TEST_F(DrawMacroTest, RotatedMovesKeepFractionsAndDrawTheRoundedPoints) {
  draw.run("BM100,100TA45");
  for (int i = 0; i < 10; ++i) draw.run("R1");
  // Ten moves of 0.707 pixels: rounding each would have gone 10 pixels.
  EXPECT_NEAR(screen.pen.x, 100 + 10 * std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(screen.pen.y, 100 - 10 * std::sqrt(0.5), 1e-9);
  // 10 * 0.7071 is 7.07, so the pen stands at (107.07, 92.93) and the nearest pixel is (107, 93).
  EXPECT_EQ(fb->at(107, 93), 15);
  EXPECT_EQ(fb->at(108, 92), 0);
}

TEST_F(DrawMacroTest, ColourAndBlankPrefix) {
  draw.run("BM10,10C4R3BR3C14R3");
  EXPECT_EQ(countColour(*fb, 10, 10, 13, 10, 4), 4);
  EXPECT_EQ(countColour(*fb, 14, 10, 15, 10, 0), 2);
  EXPECT_EQ(countColour(*fb, 16, 10, 19, 10, 14), 4);
  EXPECT_EQ(draw.colour(), 14);
}

TEST_F(DrawMacroTest, StateCarriesOverToTheNextString) {
  draw.run("C9S8TA90");
  draw.run("BM50,50R2");
  EXPECT_EQ(draw.colour(), 9);
  EXPECT_EQ(draw.scale(), 8);
  EXPECT_EQ(draw.angleDegrees(), 90);
  expectPen(50, 46);
  EXPECT_EQ(fb->at(50, 46), 9);
}

TEST_F(DrawMacroTest, PaintFillsInsideTheBorderAndKeepsThePen) {
  draw.run("BM20,20R20D20L20U20");
  fb->at(30, 30) = 14;
  draw.run("BF5P4,15");
  // Sides of 20 steps give 80 outline pixels around 19 * 19 inside. The stray pixel of colour 14
  // is painted over as well, since only colour 15 stops this fill.
  EXPECT_EQ(countColour(*fb, 21, 21, 39, 39, 4), 19 * 19);
  EXPECT_EQ(countAll(*fb, 15), 80);
  EXPECT_EQ(lit(), 80 + 19 * 19);
  expectPen(25, 25);
}

TEST_F(DrawMacroTest, LinesLeavingTheScreenAreClipped) {
  draw.run("BM630,10R20");
  EXPECT_EQ(countColour(*fb, 630, 10, 639, 10, 15), 10);
  draw.run("BM0,20BL5R10");  // a sign on x would make M relative
  // The blank move takes the pen to x = -5 and R10 brings it to 5, so six pixels, 0 to 5, are
  // visible.
  EXPECT_EQ(countColour(*fb, 0, 20, 5, 20, 15), 6);
  // Far outside and back, across the screen: only the visible part is drawn.
  draw.run("BM320,240S255U30000D30000");
  EXPECT_EQ(countColour(*fb, 320, 0, 320, 240, 15), 241);
  EXPECT_EQ(lit(), 10 + 6 + 241);
  expectPen(320, 240);
}

TEST_F(DrawMacroTest, BoundVariablesAndSplicedDigitsGiveTheSameDrawing) {
  const DrawMacro::Variables variables{{"colour", 12}, {"x", 70}, {"y", 80}, {"n", 6}};
  draw.run("C=colour;BM=x;,=y;R=n;D=n", variables);
  const Framebuffer referenced = *fb;
  fb->pixels.fill(0);
  draw.run("C=12BM=70,=80R=6D=6");
  EXPECT_EQ(countDifferences(referenced, *fb), 0);
  EXPECT_EQ(countColour(*fb, 70, 80, 76, 80, 12), 7);
  expectPen(76, 86);
}

TEST_F(DrawMacroTest, RestingArrowAtZeroAndAt360DrawTheSamePixels) {
  draw.run("bm100,230c15ta0bg20u25l20e40f40l20d25l40be5p4,15");
  const Framebuffer atZero = *fb;
  fb->pixels.fill(0);
  draw.run(kRestingUp);
  EXPECT_EQ(countDifferences(atZero, *fb), 0);
  EXPECT_GT(countAll(*fb, 4), 1500);
}

TEST_F(DrawMacroTest, EraseStringRemovesEveryPixelOfTheArrowAtEveryAngle) {
  // The ring around the arrow's pivot shows any fill leaking out of the arrow.
  for (int r = 50; r <= 65; ++r) screen.drawCircle(100, 230, r, r <= 53 ? 1 : r <= 57 ? 10 : 14);
  // The tip, 45 pixels from the pivot, is the arrow's farthest point, so at no angle does the
  // outline touch the ring, which begins at radius 50.
  const Framebuffer ring = *fb;
  for (int angle = 0; angle <= 360; angle += 4) {
    draw.run(arrowAt(angle));
    const int red = countAll(*fb, 4);
    // Upright, the head holds 39 * 39 = 1521 red pixels and the shaft 39 * 25 = 975, together
    // 2496. The limits leave room for the rounding of turned outlines, yet catch a fill that is
    // cut short or runs out.
    EXPECT_GT(red, 1500) << "angle " << angle;
    EXPECT_LT(red, 2700) << "angle " << angle;
    draw.run(arrowEraseAt(angle));
    ASSERT_EQ(countDifferences(ring, *fb), 0) << "angle " << angle;
  }
}

TEST_F(DrawMacroTest, ArrowAt180PointsDownAndAGlyphAfterItRunsUpsideDown) {
  draw.run(kRestingUp);
  const Framebuffer up = *fb;
  fb->pixels.fill(0);
  draw.run(kRestingDown);
  // Pointing down: the up arrow turned about the pivot.
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < 200; ++x) {
      if (up.at(x, y) != 0) {
        // A half turn about (100, 230) takes (x, y) to (200 - x, 460 - y): the tip at (100, 185)
        // lands on (100, 275).
        ASSERT_EQ(fb->at(200 - x, 460 - y), up.at(x, y)) << x << "," << y;
      }
    }
  }
  fb->pixels.fill(0);
  draw.run("BM300,300");
  draw.run("R10D5");  // the angle 180 is still in force
  EXPECT_EQ(countColour(*fb, 290, 300, 300, 300, 15), 11);
  EXPECT_EQ(countColour(*fb, 290, 295, 290, 300, 15), 6);
  expectPen(290, 295);
}

TEST_F(DrawMacroTest, MalformedCommandAbandonsTheRestOfTheString) {
  const std::vector<std::string> faults = {
      "Q",      "C16", "C",     "S0",    "S256", "TA361",     "TA-361", "T5", "A4", "M10",
      "M10 20", "P4",  "P4 15", "P16,1", "=",    "C=nobody;", "R99999", "X",  "R-", "U+",
  };
  for (const std::string& fault : faults) {
    draw.run("BM10,10C7");
    test::ExpectedReports reports;
    // If parsing resumed after the fault, this tail would move the pen to x = 300 and set colour
    // 3; the checks below look for both.
    draw.run("R2" + fault + "BM300,300C3");
    EXPECT_NE(screen.pen.x, 300) << fault;
    EXPECT_EQ(draw.colour(), 7) << fault;
    EXPECT_EQ(reports.lines().size(), 1u) << fault;
  }
  // What came before the fault was drawn; the program goes on.
  EXPECT_EQ(fb->at(12, 10), 7);
  // This also shows that no refused scale stayed in force: at 256, R1 would have gone 64 pixels
  // instead of 1.
  draw.run("BM20,20R1");
  expectPen(21, 20);
}

TEST_F(DrawMacroTest, GameArrowStringsRunWithoutAnyReport) {
  // The capture lasts until GetCapturedStderr, so one report from any of the 91 angles or the two
  // resting strings fails the test.
  testing::internal::CaptureStderr();
  for (int angle = 0; angle <= 360; angle += 4) {
    draw.run(arrowAt(angle));
    draw.run(arrowEraseAt(angle));
  }
  draw.run(kRestingUp);
  draw.run(kRestingDown);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace zok
