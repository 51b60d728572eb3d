/*
 * Turns shapes, font glyphs and character pictures into pixels on a Screen, and reworks rectangles
 * already drawn there. The filled shapes become horizontal runs, one or more per row, handed to
 * fillBox with both ends inclusive. The outline, copy and recolour steps read the screen back, so
 * they must run after the shapes they work on. Nothing is kept between calls, and later drawing
 * covers earlier drawing.
 */
#include "tools/art/draw_kit.hpp"

#include <algorithm>
#include <cmath>

#include "platform/font8x16.hpp"

namespace zok::art {

void fillPolygon(Screen& s, const std::vector<Point>& corners, int colour) {
  if (corners.size() < 3) return;
  double top = corners[0].y, bottom = corners[0].y;
  for (const Point& p : corners) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  for (int y = static_cast<int>(std::floor(top)); y <= static_cast<int>(std::ceil(bottom)); ++y) {
    const double sampleY = y + 0.5;
    std::vector<double> crossings;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const Point& a = corners[i];
      const Point& b = corners[(i + 1) % corners.size()];
      // Counting a corner that lies exactly on the sample line as above it for both its edges
      // keeps the number of crossings even. Horizontal edges are skipped here too, so the division
      // below never sees b.y equal to a.y.
      if ((a.y <= sampleY) == (b.y <= sampleY)) continue;
      crossings.push_back(a.x + (sampleY - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // A pixel belongs to the run if its centre lies between the two crossings: crossings at 1
      // and 32 give ceil(0.5) = 1 to floor(31.5) = 31.
      const int left = static_cast<int>(std::ceil(crossings[i] - 0.5));
      const int right = static_cast<int>(std::floor(crossings[i + 1] - 0.5));
      if (left <= right) s.fillBox(left, y, right, y, colour);
    }
  }
}

void fillEllipse(Screen& s, double cx, double cy, double rx, double ry, int colour) {
  for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry));
       ++y) {
    const double dy = (y + 0.5 - cy) / ry;
    // The row range is rounded outwards, so its first or last row can have its centre outside the
    // ellipse; skipping it keeps the square root's argument from going negative.
    if (dy * dy > 1) continue;
    const double half = rx * std::sqrt(1 - dy * dy);
    const int left = static_cast<int>(std::ceil(cx - half - 0.5));
    const int right = static_cast<int>(std::floor(cx + half - 0.5));
    if (left <= right) s.fillBox(left, y, right, y, colour);
  }
}

void fillRoundBox(Screen& s, int x1, int y1, int x2, int y2, int radius, int colour) {
  for (int y = y1; y <= y2; ++y) {
    const int fromEdge = std::min(y - y1, y2 - y);
    // The cut is a straight diagonal: radius 3 gives insets 3, 2, 1, 0 counted from the top or
    // bottom row.
    const int inset = std::max(0, radius - fromEdge);
    s.fillBox(x1 + inset, y, x2 - inset, y, colour);
  }
}

void drawGlyph(Screen& s, int x, int y, unsigned char glyph, int colour, int scaleX, int scaleY) {
  for (int row = 0; row < 16; ++row) {
    const unsigned char bits = kFont8x16[glyph][row];
    for (int column = 0; column < 8; ++column) {
      if ((bits & (0x80 >> column)) == 0) continue;
      const int px = x + column * scaleX, py = y + row * scaleY;
      s.fillBox(px, py, px + scaleX - 1, py + scaleY - 1, colour);
    }
  }
}

void drawText(Screen& s, int x, int y, std::string_view text, int colour, int scaleX, int scaleY) {
  // There is no line breaking; a newline is drawn as a glyph like any other byte.
  for (char c : text) {
    drawGlyph(s, x, y, static_cast<unsigned char>(c), colour, scaleX, scaleY);
    x += 8 * scaleX;
  }
}

InkBox glyphInk(unsigned char glyph) {
  // Starts inverted so that the first ink pixel sets all four sides. A glyph without ink returns
  // 8, 16, -1, -1, with left greater than right.
  InkBox ink{8, 16, -1, -1};
  for (int row = 0; row < 16; ++row) {
    for (int column = 0; column < 8; ++column) {
      if ((kFont8x16[glyph][row] & (0x80 >> column)) == 0) continue;
      ink.left = std::min(ink.left, column);
      ink.right = std::max(ink.right, column);
      ink.top = std::min(ink.top, row);
      ink.bottom = std::max(ink.bottom, row);
    }
  }
  return ink;
}

void drawPattern(Screen& s, int x, int y, const std::vector<std::string_view>& rows,
                 const std::vector<Legend>& legend) {
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t column = 0; column < rows[row].size(); ++column) {
      for (const Legend& entry : legend) {
        if (entry.key != rows[row][column] || entry.colour < 0) continue;
        s.setPixel(x + static_cast<int>(column), y + static_cast<int>(row), entry.colour);
      }
    }
  }
}

void outlineColour(Screen& s, int x1, int y1, int x2, int y2, int colour, int edge,
                   int background) {
  // Painting waits until the scan is done; otherwise, with edge equal to colour, the outline would
  // grow from its own new pixels.
  std::vector<Point> marks;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      // Only background pixels can become edge, so outlining several colours in turn leaves the
      // other shapes and earlier rims alone.
      if (s.readPixel(x, y) != background) continue;
      bool touches = false;
      for (int dy = -1; dy <= 1 && !touches; ++dy) {
        for (int dx = -1; dx <= 1 && !touches; ++dx) {
          const int nx = x + dx, ny = y + dy;
          touches = nx >= x1 && nx <= x2 && ny >= y1 && ny <= y2 && s.readPixel(nx, ny) == colour;
        }
      }
      if (touches) marks.push_back({static_cast<double>(x), static_cast<double>(y)});
    }
  }
  for (const Point& p : marks) s.setPixel(static_cast<int>(p.x), static_cast<int>(p.y), edge);
}

void copyTurned(Screen& s, int x1, int y1, int x2, int y2, int tx, int ty, int transparent) {
  const int width = x2 - x1 + 1, height = y2 - y1 + 1;
  // The source is read completely before anything is written, so the target may overlap it.
  std::vector<int> pixels(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels[y * width + x] = s.readPixel(x1 + x, y1 + y);
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Both axes are mirrored: in a 3 x 2 rectangle, target (0, 0) takes pixels[5], the source's
      // bottom right.
      const int colour = pixels[(height - 1 - y) * width + (width - 1 - x)];
      if (colour != transparent) s.setPixel(tx + x, ty + y, colour);
    }
  }
}

void recolour(Screen& s, int x1, int y1, int x2, int y2, int from, int to) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (s.readPixel(x, y) == from) s.setPixel(x, y, to);
    }
  }
}

}  // namespace zok::art
