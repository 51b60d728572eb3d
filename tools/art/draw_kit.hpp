#pragma once
// Drawing helpers of the art generator, all built on the platform's own screen
// operations (fillBox, drawLine, setPixel, readPixel) and its 8x16 VGA font.
#include <string_view>
#include <vector>

#include "platform/screen.hpp"

namespace zok::art {

struct Point {
  double x;
  double y;
};

// Fills the polygon (even-odd rule, sampled at pixel centres) row by row.
void fillPolygon(Screen& s, const std::vector<Point>& corners, int colour);
// Fills the ellipse with centre (cx, cy) and radii rx, ry (pixel centres inside).
void fillEllipse(Screen& s, double cx, double cy, double rx, double ry, int colour);
// A box with its four corners cut by radius pixels (1 or 2 look round at this size).
void fillRoundBox(Screen& s, int x1, int y1, int x2, int y2, int radius, int colour);

// One glyph of the VGA font with its cell's top-left at (x, y), each font pixel
// drawn as a scaleX x scaleY box; only the glyph's pixels are drawn.
void drawGlyph(Screen& s, int x, int y, unsigned char glyph, int colour, int scaleX = 1,
               int scaleY = 1);
// A code-page-437 text in cells of 8 * scaleX pixels.
void drawText(Screen& s, int x, int y, std::string_view text, int colour, int scaleX = 1,
              int scaleY = 1);
// Pixels of the glyph's ink inside its 8 x 16 cell: left, top, right, bottom.
struct InkBox {
  int left, top, right, bottom;
};
InkBox glyphInk(unsigned char glyph);

// A small picture given as rows of characters, one character per pixel, drawn
// through a legend: the colour of each character, or -1 to leave the pixel.
struct Legend {
  char key;
  int colour;
};
void drawPattern(Screen& s, int x, int y, const std::vector<std::string_view>& rows,
                 const std::vector<Legend>& legend);

// Every pixel of the rectangle whose colour is not `colour` but touches one of
// that colour (8 neighbours) becomes `edge`: a one-pixel outline around shapes.
void outlineColour(Screen& s, int x1, int y1, int x2, int y2, int colour, int edge, int background);
// Copies the rectangle turned by 180 degrees, its top-left going to (tx, ty).
// Pixels of colour `transparent` are not copied (-1 copies all).
void copyTurned(Screen& s, int x1, int y1, int x2, int y2, int tx, int ty, int transparent);
// Replaces one colour by another inside the rectangle.
void recolour(Screen& s, int x1, int y1, int x2, int y2, int from, int to);

}  // namespace zok::art
