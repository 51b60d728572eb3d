/*
 * Draws text and shapes through a Screen into a Framebuffer and judges the result by counting
 * pixels of a colour within a rectangle. Text is placed by row and column from 1, in cells 8
 * pixels wide and 16 high, while the shapes take pixel coordinates from 0 with both ends included.
 * The cursor, text colour and pen are state of the screen that carries over between calls, so the
 * tests set or check them around each step. Where two ways of drawing must agree, two framebuffers
 * are compared pixel by pixel.
 */
#include "platform/screen.hpp"

#include <gtest/gtest.h>

#include "tests/support/test_host.hpp"

namespace zok {
namespace {

using test::countColour;

class ScreenTest : public ::testing::Test {
 protected:
  // Declared before the screen, which is constructed on it.
  Framebuffer fb;
  Screen screen{fb};
};

TEST_F(ScreenTest, PrintedBlanksEraseAMessage) {
  screen.setTextColor(14);
  screen.locate(5, 10);
  screen.printText("ZOK-Spiel!");
  ASSERT_GT(countColour(fb, 72, 64, 151, 79, 14), 0);
  screen.locate(5, 10);
  screen.printText("          ");
  EXPECT_EQ(countColour(fb, 72, 64, 151, 79, 14), 0);
  EXPECT_EQ(countColour(fb, 72, 64, 151, 79, 0), 80 * 16);
}

TEST_F(ScreenTest, PrintingAdvancesTheCursorAndEndsLines) {
  screen.locate(3, 7);
  screen.printText("abc");
  EXPECT_EQ(screen.cursorRow(), 3);
  // Three characters from column 7 leave the cursor in column 10, the next free one.
  EXPECT_EQ(screen.cursorColumn(), 10);
  screen.printText("x", true);
  EXPECT_EQ(screen.cursorRow(), 4);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST_F(ScreenTest, GlyphsAreTheCodePageCharacters) {
  // 'A' and the umlaut 0x84 differ, and the umlaut has its dots above the body.
  screen.printText("\x84");
  EXPECT_GT(countColour(fb, 0, 0, 7, 15, 15), 10);
  EXPECT_GT(countColour(fb, 0, 2, 7, 4, 15), 0);
}

TEST_F(ScreenTest, ALineBreakInTheLastRowScrollsTheGrid) {
  screen.locate(2, 1);
  screen.printText("X");
  screen.locate(30, 1);
  screen.printText("Y", true);
  EXPECT_EQ(screen.cursorRow(), 30);
  // The X of row 2 is now in row 1, the Y of row 30 in row 29, row 30 is blank.
  EXPECT_GT(countColour(fb, 0, 0, 7, 15, 15), 0);
  EXPECT_EQ(countColour(fb, 0, 16, 7, 31, 15), 0);
  EXPECT_GT(countColour(fb, 0, 448, 7, 463, 15), 0);
  EXPECT_EQ(countColour(fb, 0, 464, 639, 479, 15), 0);
}

TEST(FormatUsing, FieldsAndOverflow) {
  // A number too wide for its field is printed in full behind a percent sign: -123 needs four
  // places, so three give %-123. Fractions are rounded, 7.6 to 8.
  struct Case {
    const char* format;
    double value;
    const char* text;
  } cases[] = {
      {"##", 100, "%100"}, {"####", 7, "   7"}, {"###", -12, "-12"}, {"###", -123, "%-123"},
      {"##", 7.6, " 8"},   {"##", 0, " 0"},     {"##", 99, "99"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Screen::formatUsing(c.format, c.value), c.text) << c.format << " " << c.value;
  }
}

TEST_F(ScreenTest, PrintNumberHasASignPlaceAndATrailingBlank) {
  screen.printNumber(7);
  // A blank in the sign's place, the digit and the trailing blank fill columns 1 to 3.
  EXPECT_EQ(screen.cursorColumn(), 4);
  screen.locate(1, 1);
  screen.setTextColor(15);
  screen.printNumber(-3);
  // The minus sign is drawn in column 1, a blank stays blank in column 3.
  EXPECT_GT(countColour(fb, 0, 0, 7, 15, 15), 0);
  EXPECT_EQ(countColour(fb, 16, 0, 23, 15, 15), 0);
}

TEST_F(ScreenTest, TabToMovesOnOrToTheNextRow) {
  screen.locate(4, 5);
  screen.tabTo(20);
  EXPECT_EQ(screen.cursorRow(), 4);
  EXPECT_EQ(screen.cursorColumn(), 20);
  // Column 10 lies left of the cursor in column 20, so the tab goes to the next row.
  screen.tabTo(10);
  EXPECT_EQ(screen.cursorRow(), 5);
  EXPECT_EQ(screen.cursorColumn(), 10);
  // In the last row the tab scrolls the grid, and a window must show it anew.
  screen.locate(30, 40);
  // The screen is blank here, so scrolling changes no pixel and only the version can show that it
  // took place.
  const auto before = fb.version;
  screen.tabTo(10);
  EXPECT_EQ(screen.cursorRow(), 30);
  EXPECT_NE(fb.version, before) << "the scrolled picture counts as changed";
}

TEST_F(ScreenTest, FillBoxCornersInEitherOrder) {
  Framebuffer other;
  Screen second(other);
  screen.fillBox(370, 182, 278, 138, 9);
  second.fillBox(278, 138, 370, 182, 9);
  EXPECT_EQ(test::countDifferences(fb, other), 0);
  // Both corners belong to the box: 370 - 278 + 1 = 93 columns and 182 - 138 + 1 = 45 rows.
  EXPECT_EQ(countColour(fb, 0, 0, 639, 479, 9), 93 * 45);
  EXPECT_EQ(fb.at(278, 138), 9);
  EXPECT_EQ(fb.at(370, 182), 9);
}

TEST_F(ScreenTest, BoxesOffTheScreenAreClippedOrDrawNothing) {
  screen.fillBox(700, 10, 700, 20, 9);
  screen.fillBox(10, -30, 20, -5, 9);
  EXPECT_EQ(countColour(fb, 0, 0, 639, 479, 9), 0);
  // Columns 630 to 639 and rows 470 to 479 are the part that remains.
  screen.fillBox(630, 470, 700, 500, 9);
  EXPECT_EQ(countColour(fb, 0, 0, 639, 479, 9), 10 * 10);
}

// putDoubled against the fills it stands for, box by box: on the screen and
// apart (the magnifier), the boxes over their own source, and rectangles at
// or past the screen's edges.
struct DoubledCase {
  const char* name;
  int left, top, width, height, toX, toY;
};

class PutDoubledTest : public ::testing::TestWithParam<DoubledCase> {};

TEST_P(PutDoubledTest, DrawsWhatABoxPerPixelDraws) {
  const DoubledCase& c = GetParam();
  Framebuffer doubled, boxes;
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
    // Works out as (7x + y) % 16, so neighbours to the side and below have different colours and a
    // copy that is off by one pixel shows up.
    doubled.pixels[i] = boxes.pixels[i] = static_cast<std::uint8_t>((i * 7 + i / 640) % 16);
  }
  Screen fast(doubled), slow(boxes);
  fast.putDoubled(c.left, c.top, c.width, c.height, c.toX, c.toY);
  for (int j = 0; j < c.height; ++j) {
    for (int i = 0; i < c.width; ++i) {
      const int x = c.toX + 2 * i, y = c.toY + 2 * j;
      // The source pixel is read just before its box is drawn, so with overlapping rectangles
      // later reads see what earlier boxes wrote. In OverItsSource the box for pixel 100,100
      // covers 102,100, which is read two steps later; putDoubled has to give this same result.
      slow.fillBox(x, y, x + 1, y + 1, slow.readPixel(c.left + i, c.top + j));
    }
  }
  EXPECT_EQ(test::countDifferences(doubled, boxes), 0);
  EXPECT_EQ(fast.pen.x, slow.pen.x);
  EXPECT_EQ(fast.pen.y, slow.pen.y);
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, PutDoubledTest,
    ::testing::Values(DoubledCase{"Magnifier", 100, 380, 38, 18, 260, 285},
                      DoubledCase{"OverItsSource", 100, 100, 20, 10, 102, 100},
                      DoubledCase{"PastTheRightEdge", 10, 10, 30, 5, 600, 200},
                      DoubledCase{"FromAboveTheScreen", 50, -4, 10, 8, 300, 300},
                      DoubledCase{"AtTheBottomRightCorner", 0, 0, 20, 10, 600, 460}),
    [](const ::testing::TestParamInfo<DoubledCase>& info) { return info.param.name; });

TEST_F(ScreenTest, LinesIncludeBothEndsAndMoveThePen) {
  screen.drawLine(10, 10, 20, 15, 3);
  EXPECT_EQ(fb.at(10, 10), 3);
  EXPECT_EQ(fb.at(20, 15), 3);
  // Columns 10 to 20 hold one pixel each, as the line is wider than it is high.
  EXPECT_EQ(countColour(fb, 0, 0, 639, 479, 3), 11);
  EXPECT_EQ(screen.pen.x, 20);
  EXPECT_EQ(screen.pen.y, 15);
  // A line leaving the screen is clipped, not wrapped.
  screen.drawLine(630, 5, 700, 5, 6);
  EXPECT_EQ(countColour(fb, 0, 0, 639, 479, 6), 10);
}

TEST_F(ScreenTest, PaintRegionRecoloursTheWholeInsideOnly) {
  screen.fillBox(0, 0, 639, 479, 7);
  screen.drawBox(100, 100, 200, 150, 15);
  screen.fillBox(120, 110, 130, 120, 14);  // another colour inside
  screen.fillBox(140, 110, 150, 120, 4);   // already the fill colour
  // Only colour 15 stops the fill. It has to pass through pixels that already have colour 4, or
  // the area behind them could be left out.
  screen.paintRegion(150, 140, 4, 15);
  EXPECT_EQ(countColour(fb, 101, 101, 199, 149, 4), 99 * 49);
  // The border is untouched: two sides of 101 pixels and two of the 49 between them.
  EXPECT_EQ(countColour(fb, 100, 100, 200, 150, 15), 2 * 101 + 2 * 49);
  EXPECT_EQ(countColour(fb, 0, 0, 639, 479, 7), 640 * 480 - 101 * 51);
}

TEST_F(ScreenTest, PaintRegionOnTheBorderColourDoesNothingAndFillsTheWholeScreen) {
  screen.drawBox(10, 10, 20, 20, 15);
  screen.paintRegion(10, 10, 4, 15);
  EXPECT_EQ(countColour(fb, 0, 0, 639, 479, 4), 0);
  screen.paintRegion(300, 300, 2, 15);
  // Without a border around it the fill ends at the screen's edges. The box of 11 by 11 pixels,
  // its inside included, is left as it was.
  EXPECT_EQ(countColour(fb, 0, 0, 639, 479, 2), 640 * 480 - 11 * 11);
}

TEST_F(ScreenTest, CircleIsRoundAndSymmetric) {
  screen.drawCircle(320, 240, 40, 12);
  for (auto [x, y] : {std::pair{360, 240}, {280, 240}, {320, 200}, {320, 280}}) {
    EXPECT_EQ(fb.at(x, y), 12) << x << "," << y;
  }
  EXPECT_EQ(fb.at(320, 240), 0);
  // The fill also proves the outline closed: through a gap it would flood the counted square of
  // 101 by 101 pixels, about twice the circle's area.
  screen.paintRegion(320, 240, 4, 12);
  // Inside area of a circle of radius 40 is about pi * 40^2.
  EXPECT_NEAR(countColour(fb, 270, 190, 370, 290, 4), 3.14159 * 40 * 40, 250);
}

}  // namespace
}  // namespace zok
