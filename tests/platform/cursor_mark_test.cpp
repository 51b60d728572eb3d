// The cursor mark that locate draws when it makes the cursor visible, and
// reading text back from the cells.
#include <gtest/gtest.h>

#include "platform/screen.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

using test::countColour;

class CursorMarkTest : public ::testing::Test {
 protected:
  // Cell (row 3, column 5): x 32-39, y 32-47.
  static constexpr int kLeft = 32, kTop = 32;
  // Declared before the screen, which is given a reference to it when it is built.
  Framebuffer fb;
  Screen screen{fb};
};

TEST_F(CursorMarkTest, TheShapeFollowsTheScanLinesAndKeepsTheCharacterReadable) {
  struct Case {
    int firstLine, lastLine;
    int firstRow, lastRow;  // pixel rows of the cell the mark covers
  } cases[] = {{0, 7, 0, 15}, {5, 7, 10, 15}};
  for (const Case& c : cases) {
    screen.clearScreen();
    screen.setTextColor(12);
    screen.locate(3, 5);
    screen.printText("*");
    const Framebuffer plain = fb;
    screen.locate(3, 5, 1, c.firstLine, c.lastLine);
    EXPECT_TRUE(screen.cursorMarkShown());
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) {
        const int before = plain.at(kLeft + x, kTop + y);
        const bool covered = y >= c.firstRow && y <= c.lastRow;
        EXPECT_EQ(fb.at(kLeft + x, kTop + y), covered ? before ^ 12 : before)
            << "lines " << c.firstLine << "-" << c.lastLine << " at " << x << "," << y;
      }
    }
    // Exclusive or with 12 changes every pixel it meets, so the count is exact: 8 * 16 = 128 or 8
    // * 6 = 48.
    EXPECT_EQ(test::countDifferences(fb, plain), 8 * (c.lastRow - c.firstRow + 1))
        << "nothing outside the covered rows of the cell changes";
  }
}

TEST_F(CursorMarkTest, ItGoesAtTheNextLocatePrintOrClear) {
  screen.setTextColor(12);
  screen.locate(3, 5);
  screen.printText("A");
  const Framebuffer plain = fb;
  screen.locate(3, 5, 1, 0, 7);
  screen.locate(3, 6);
  EXPECT_FALSE(screen.cursorMarkShown());
  EXPECT_EQ(test::countDifferences(fb, plain), 0) << "a plain locate takes it away";

  screen.locate(3, 5, 1, 0, 7);
  screen.locate(3, 5);
  screen.printText("B");
  EXPECT_TRUE(textCellsShow(fb, 3, 5, "B")) << "printing over it leaves the new character";

  screen.locate(3, 5, 1, 5, 7);
  screen.clearScreen();
  EXPECT_EQ(countColour(fb, 0, 0, 639, 479, 0), 640 * 480);
  // A mark still remembered after the clear would be undone here and would spoil the black screen,
  // so the pixels are counted a second time.
  screen.locate(1, 1);
  EXPECT_EQ(countColour(fb, 0, 0, 639, 479, 0), 640 * 480) << "nothing comes back after a clear";
}

TEST_F(CursorMarkTest, WhatWasDrawnOverItStaysWhenItGoes) {
  screen.setTextColor(15);
  screen.locate(3, 5, 1, 0, 7);
  screen.fillBox(kLeft, kTop, kLeft + 7, kTop + 15, 4);
  screen.locate(1, 1);
  // Applying colour 15 again would turn the 4 into 11, and putting the old background back would
  // leave 0. All 8 * 16 pixels must keep the box's colour.
  EXPECT_EQ(countColour(fb, kLeft, kTop, kLeft + 7, kTop + 15, 4), 128);
}

TEST_F(CursorMarkTest, TextCellsShowTheirCharactersInAnyColour) {
  screen.locate(29, 30);
  screen.setTextColor(14);
  screen.printText("Taste !");
  // No colour is passed, so the comparison rests on the characters' shapes. It may also start in
  // the middle of a word, as the next check does.
  EXPECT_TRUE(textCellsShow(fb, 29, 30, "Taste !"));
  EXPECT_TRUE(textCellsShow(fb, 29, 31, "aste"));
  EXPECT_FALSE(textCellsShow(fb, 29, 30, "Tasse !"));
  EXPECT_FALSE(textCellsShow(fb, 28, 30, "Taste !"));
  // Seven characters from column 76 would end at column 82.
  EXPECT_FALSE(textCellsShow(fb, 29, 76, "Taste !")) << "beyond column 80";
}

}  // namespace
}  // namespace zok
