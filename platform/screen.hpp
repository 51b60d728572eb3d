#pragma once
// The 640 x 480 16-colour screen with its 30 x 80 text cells: drawing and text
// operations that take effect on the picture at once.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/framebuffer.hpp"
#include "platform/pixel_area.hpp"

namespace zok {

// The graphics point shared by the drawing operations and the drawing macro
// language; kept with sub-pixel precision for rotated macro moves.
struct Pen {
  double x = 0;
  double y = 0;
};

// One horizontal run of pixels a fill filled, both ends included.
struct FillRun {
  int y, left, right;
};

class FillMemo;
class RecentPictures;

// Told every text as it is shown: the headless runner's text log, which the
// tests read against the catalog of texts.
class TextWitness {
 public:
  virtual ~TextWitness() = default;
  // A printed text, as printText got it.
  virtual void printed(std::string_view text) = 0;
  // A big-letter text (drawBigText), shadow and text each once.
  virtual void bigLetters(std::string_view text) = 0;
};

class Screen {
 public:
  static constexpr int kTextRows = 30;
  static constexpr int kTextColumns = 80;

  explicit Screen(Framebuffer& framebuffer) : fb_(framebuffer) {}

  Framebuffer& framebuffer() { return fb_; }
  const Framebuffer& framebuffer() const { return fb_; }

  // Screen set-up: cleared, text colour 15, cursor home.
  void setUp();
  // Every pixel 0, text cursor to row 1, column 1.
  void clearScreen();

  // Text. Printing paints the whole cell: glyph in the text colour, the rest 0.
  void setTextColor(int colour) { textColor_ = colour & 15; }
  int textColor() const { return textColor_; }
  // Moves the cursor (row 1-30, column 1-80, clamped). With visible 1 a cursor
  // mark is drawn in the new cell: the scan lines firstLine-lastLine of the
  // 8-line cursor shape (0-7 a block, 5-7 the lower part), doubled onto the
  // 16 pixel rows of the cell, in the text colour by exclusive or, so that
  // the character under it stays readable. The mark goes again at the next
  // locate, print, tabTo or clearScreen.
  void locate(int row, int column, int visible = 0, int firstLine = 0, int lastLine = 0);
  // Prints code-page-437 text at the cursor; with endsLine the cursor then goes
  // to column 1 of the next row (scrolling the grid up from row 30).
  void printText(std::string_view text, bool endsLine = false);
  // Free format: "-" or " ", the digits, then " ".
  void printNumber(long value, bool endsLine = false);
  // The number rounded and right-aligned in a field of the format's '#' count;
  // too wide a number is printed whole behind "%".
  void printUsing(std::string_view format, double value, bool endsLine = false);
  // The text printUsing would print (for tests and composed lines).
  static std::string formatUsing(std::string_view format, double value);
  // Moves to that column of this row, or of the next row when already past it.
  void tabTo(int column);
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }

  // Graphics. Colours are 0-15; corners may be given in either order.
  void setPixel(int x, int y, int colour);
  int readPixel(int x, int y) const;
  void drawLine(int x1, int y1, int x2, int y2, int colour);
  void drawBox(int x1, int y1, int x2, int y2, int colour);
  void fillBox(int x1, int y1, int x2, int y2, int colour);
  // Each pixel of the rectangle from (left, top), width x height, as a 2 x 2
  // box at (toX + 2i, toY + 2j): what readPixel and fillBox of every box in
  // turn, row by row, would draw, the pen at the last box's far corner.
  void putDoubled(int left, int top, int width, int height, int toX, int toY);
  // 4-neighbour flood fill up to the border colour and the screen edge.
  // Returns the pixels it read (all it may have changed is inside).
  PixelArea paintRegion(int x, int y, int fillColour, int borderColour);
  void drawCircle(int cx, int cy, int radius, int colour);

  // Whether a cursor mark is shown.
  bool cursorMarkShown() const { return mark_.shown; }

  Pen pen;
  // Nobody by default.
  TextWitness* witness = nullptr;

  // Marks the picture changed after direct writes into the framebuffer:
  // anywhere, or only within a rectangle (both corners included).
  void touch() { ++fb_.version; }
  void touch(int left, int top, int right, int bottom) {
    const bool known = fb_.changesKnown();
    ++fb_.version;
    fb_.changed.add(left, top, right, bottom);
    if (known) fb_.changed.version = fb_.version;
  }

  // Speed caches, none by default (the platform gives its own): fills made
  // again on the same pixels, and pictures put by their words kept decoded
  // for putBlock. Either gives the same pixels as going without.
  FillMemo* fillMemo = nullptr;
  RecentPictures* recentPictures = nullptr;

 private:
  // The cursor mark: the cell's pixels before and after it was drawn, so
  // that it is taken away only while nothing else has drawn over it.
  struct CursorMark {
    bool shown = false;
    int left = 0, top = 0;
    std::array<std::uint8_t, 8 * 16> under{}, marked{};
  };
  void putCharacter(unsigned char c);
  void newLine();
  void scrollText();
  void drawCursorMark(int firstLine, int lastLine);
  void removeCursorMark();
  void copyCell(std::array<std::uint8_t, 8 * 16>& into) const;

  Framebuffer& fb_;
  int row_ = 1;
  int column_ = 1;
  int textColor_ = 15;
  CursorMark mark_;
  // paintRegion's scratch, kept so that a fill allocates nothing: the places
  // still to look at and the runs filled.
  std::vector<std::pair<int, int>> fillStack_;
  std::vector<FillRun> fillRuns_;
};

// Whether the text cells from (row, column) show the code-page-437 text: each
// cell the character's glyph in any colour on black.
bool textCellsShow(const Framebuffer& picture, int row, int column, std::string_view text);

}  // namespace zok
