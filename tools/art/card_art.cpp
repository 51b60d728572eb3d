// The card faces, the card back and the turn-over frames: 40 x 51 pixels each.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "tools/art/art_pictures.hpp"
#include "tools/art/draw_kit.hpp"

namespace zok::art {
namespace {

struct GroupColours {
  int base;   // the card colour as the table shows it
  int light;  // its highlight
  int shade;  // its shadow
};
// Red, yellow, green, blue.
constexpr std::array<GroupColours, 4> kGroups = {{{4, 12, 0}, {14, 15, 6}, {2, 10, 0}, {1, 9, 0}}};

enum class Face { Number, Stop, SideChange, ColorChange, PlusTwo, PlusFour };

// Where corner indexes are drawn before they are stamped onto a card: a
// corner of the screen no card reaches, on a colour no index uses.
constexpr int kScratchX = 580, kScratchY = 400, kScratchSize = 24, kScratchColour = 5;

void drawCardBody(Screen& s, int x, int y) {
  fillRoundBox(s, x, y, x + 39, y + 50, 3, 8);
  fillRoundBox(s, x + 1, y + 1, x + 38, y + 49, 2, 15);
}

// The coloured panel inside the white border, with a bevel of light and shade.
void drawPanel(Screen& s, int x, int y, const GroupColours& c) {
  fillRoundBox(s, x + 3, y + 3, x + 36, y + 47, 2, c.shade);
  fillRoundBox(s, x + 3, y + 3, x + 35, y + 46, 2, c.light);
  fillRoundBox(s, x + 4, y + 4, x + 35, y + 46, 1, c.base);
}

void drawWhiteOval(Screen& s, int x, int y) {
  fillEllipse(s, x + 20, y + 25.5, 13.5, 18, 0);
  fillEllipse(s, x + 20, y + 25.5, 12.5, 17, 15);
}

// A glyph of the font with a black rim one pixel wide.
void drawRimmedGlyph(Screen& s, int x, int y, unsigned char glyph, int colour, int scale) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) drawGlyph(s, x + dx, y + dy, glyph, 0, scale, scale);
  }
  drawGlyph(s, x, y, glyph, colour, scale, scale);
}

// Draws the index ink (white) on the scratch square, rims it in black, and
// stamps it into the top-left corner and, turned, into the bottom-right one.
void stampIndex(Screen& s, int x, int y, const std::function<void(Screen&, int, int)>& ink) {
  const int sx = kScratchX, sy = kScratchY, last = kScratchSize - 1;
  s.fillBox(sx, sy, sx + last, sy + last, kScratchColour);
  ink(s, sx + 1, sy + 1);
  outlineColour(s, sx, sy, sx + last, sy + last, 15, 0, kScratchColour);
  int right = sx, bottom = sy;
  for (int py = sy; py <= sy + last; ++py) {
    for (int px = sx; px <= sx + last; ++px) {
      if (s.readPixel(px, py) == kScratchColour) continue;
      right = std::max(right, px);
      bottom = std::max(bottom, py);
    }
  }
  const int width = right - sx + 1, height = bottom - sy + 1;
  for (int py = 0; py < height; ++py) {
    for (int px = 0; px < width; ++px) {
      const int colour = s.readPixel(sx + px, sy + py);
      if (colour != kScratchColour) s.setPixel(x + 3 + px, y + 3 + py, colour);
    }
  }
  copyTurned(s, sx, sy, right, bottom, x + 37 - width, y + 48 - height, kScratchColour);
  s.fillBox(sx, sy, sx + last, sy + last, 0);
}

// A glyph's ink with its top-left corner at (x, y).
void inkGlyph(Screen& s, int x, int y, unsigned char glyph) {
  const InkBox ink = glyphInk(glyph);
  drawGlyph(s, x - ink.left, y - ink.top, glyph, 15);
}

void inkPlusNumber(Screen& s, int x, int y, unsigned char digit, int plusColour = 15) {
  drawPattern(s, x, y + 2, {"..#..", "..#..", "#####", "..#..", "..#.."}, {{'#', plusColour}});
  inkGlyph(s, x + 6, y, digit);
}

const std::vector<std::string_view> kMiniStop = {"..#####..", ".#######.", "#########", "#########",
                                                 "#.......#", "#.......#", "#########", "#########",
                                                 ".#######.", "..#####.."};
const std::vector<std::string_view> kMiniArrows = {
    ".....#....", ".....##...", "#########.", ".....##...", ".....#....",
    "....#.....", "...##.....", ".#########", "...##.....", "....#....."};
const std::vector<std::string_view> kMiniWheel = {"##########", "#aaaa#bbbb", "#aaaa#bbbb",
                                                  "#aaaa#bbbb", "##########", "#dddd#cccc",
                                                  "#dddd#cccc", "#dddd#cccc", "##########"};

// The four card colours in turn from the group's own, clockwise from top-left.
std::array<int, 4> wheelColours(int group) {
  std::array<int, 4> colours{};
  for (int k = 0; k < 4; ++k) colours[k] = kGroups[(group + k) % 4].base;
  return colours;
}

void drawIndex(Screen& s, int x, int y, Face face, int value, int group) {
  switch (face) {
    case Face::Number:
      stampIndex(s, x, y, [&](Screen& t, int ix, int iy) {
        inkGlyph(t, ix, iy, static_cast<unsigned char>('0' + value));
      });
      break;
    case Face::Stop:
      stampIndex(s, x, y, [&](Screen& t, int ix, int iy) {
        drawPattern(t, ix, iy, kMiniStop, {{'#', 15}});
      });
      break;
    case Face::SideChange:
      stampIndex(s, x, y, [&](Screen& t, int ix, int iy) {
        drawPattern(t, ix, iy, kMiniArrows, {{'#', 15}});
      });
      break;
    case Face::ColorChange: {
      const auto c = wheelColours(group);
      stampIndex(s, x, y, [&](Screen& t, int ix, int iy) {
        drawPattern(t, ix, iy, kMiniWheel,
                    {{'#', 15}, {'a', c[0]}, {'b', c[1]}, {'c', c[2]}, {'d', c[3]}});
      });
      break;
    }
    case Face::PlusTwo:
      stampIndex(s, x, y, [&](Screen& t, int ix, int iy) { inkPlusNumber(t, ix, iy, '2'); });
      break;
    case Face::PlusFour:
      // The plus in the group's colour tells the four black +4 cards apart.
      stampIndex(s, x, y, [&](Screen& t, int ix, int iy) {
        inkPlusNumber(t, ix, iy, '4', kGroups[group].light == 15 ? 14 : kGroups[group].light);
      });
      break;
  }
}

// The big number in the middle of the oval.
void drawCentreGlyph(Screen& s, int x, int y, unsigned char glyph, int colour) {
  const InkBox ink = glyphInk(glyph);
  const int width = (ink.right - ink.left + 1) * 2, height = (ink.bottom - ink.top + 1) * 2;
  const int left = x + 20 - width / 2, top = y + 26 - height / 2;
  drawRimmedGlyph(s, left - ink.left * 2, top - ink.top * 2, glyph, colour, 2);
}

void drawCentreStop(Screen& s, int x, int y, int colour) {
  const double cx = x + 20, cy = y + 25.5;
  auto octagon = [&](double r) {
    const double a = r * 0.414;
    return std::vector<Point>{{cx - a, cy - r}, {cx + a, cy - r}, {cx + r, cy - a},
                              {cx + r, cy + a}, {cx + a, cy + r}, {cx - a, cy + r},
                              {cx - r, cy + a}, {cx - r, cy - a}};
  };
  fillPolygon(s, octagon(11.5), 0);
  fillPolygon(s, octagon(10.5), 15);
  fillPolygon(s, octagon(9.5), colour);
  s.fillBox(x + 13, y + 23, x + 27, y + 27, 0);
  s.fillBox(x + 14, y + 24, x + 26, y + 26, 15);
}

// Two fat arrows, the upper one to the right, the lower one to the left.
void drawCentreArrows(Screen& s, int x, int y, int colour) {
  auto arrow = [&](int top, int direction, double grow) {
    const double tipX = direction > 0 ? x + 30 : x + 10;
    const double tailX = direction > 0 ? x + 10 : x + 30;
    const double neckX = tipX - direction * 8;
    const double mid = top + 5;
    return std::vector<Point>{{tailX - direction * grow, mid - 2.5 - grow},
                              {neckX, mid - 2.5 - grow},
                              {neckX, mid - 6 - grow * 1.5},
                              {tipX + direction * grow * 1.5, mid},
                              {neckX, mid + 6 + grow * 1.5},
                              {neckX, mid + 2.5 + grow},
                              {tailX - direction * grow, mid + 2.5 + grow}};
  };
  for (auto [top, direction] : {std::pair{y + 12, 1}, std::pair{y + 28, -1}}) {
    fillPolygon(s, arrow(top, direction, 1), 0);
    fillPolygon(s, arrow(top, direction, 0), colour);
  }
}

void drawCentrePlusTwo(Screen& s, int x, int y, int colour) {
  s.fillBox(x + 7, y + 23, x + 17, y + 28, 0);
  s.fillBox(x + 10, y + 20, x + 14, y + 31, 0);
  s.fillBox(x + 8, y + 24, x + 16, y + 27, colour);
  s.fillBox(x + 11, y + 21, x + 13, y + 30, colour);
  const InkBox ink = glyphInk('2');
  drawRimmedGlyph(s, x + 19 - ink.left * 2, y + 16 - ink.top * 2, '2', colour, 2);
}

// A disc of the four card colours with a white rim and cross, the group's
// colour at top-left.
void drawCentreWheel(Screen& s, int x, int y, int group) {
  const auto c = wheelColours(group);
  const double cx = x + 20, cy = y + 25.5;
  fillEllipse(s, cx, cy, 15, 17, 0);
  fillEllipse(s, cx, cy, 14, 16, 15);
  for (int py = y + 9; py <= y + 42; ++py) {
    for (int px = x + 5; px <= x + 34; ++px) {
      const double dx = px + 0.5 - cx, dy = py + 0.5 - cy;
      if ((dx / 12.5) * (dx / 12.5) + (dy / 14.5) * (dy / 14.5) > 1) continue;
      if (std::abs(dx) < 1 || std::abs(dy) < 1) continue;
      const int quarter = dy < 0 ? (dx < 0 ? 0 : 1) : (dx < 0 ? 3 : 2);
      s.setPixel(px, py, c[quarter]);
    }
  }
}

// Four small cards fanned from top-right to bottom-left, clear of the corner
// indexes, the group's colour on top.
void drawCentreFan(Screen& s, int x, int y, int group) {
  const auto c = wheelColours(group);
  for (int k = 0; k < 4; ++k) {
    const int left = x + 24 - k * 5, top = y + 9 + k * 4;
    fillRoundBox(s, left - 1, top - 1, left + 10, top + 14, 1, 0);
    fillRoundBox(s, left, top, left + 9, top + 13, 1, 15);
    s.fillBox(left + 1, top + 1, left + 8, top + 12, c[3 - k]);
  }
}

void drawBlackPanel(Screen& s, int x, int y) {
  fillRoundBox(s, x + 3, y + 3, x + 36, y + 47, 2, 0);
}

}  // namespace

void drawCardFace(Screen& s, int x, int y, int picture) {
  const int group = (picture - 1) / 15;
  const int kind = (picture - 1) % 15;  // 0-9 numbers, then Stop, Side, Colour, +2, +4
  const GroupColours& colours = kGroups[group];
  drawCardBody(s, x, y);
  if (kind == 12 || kind == 14) {
    drawBlackPanel(s, x, y);
    if (kind == 12) {
      drawCentreWheel(s, x, y, group);
      drawIndex(s, x, y, Face::ColorChange, 0, group);
    } else {
      drawCentreFan(s, x, y, group);
      drawIndex(s, x, y, Face::PlusFour, 0, group);
    }
    return;
  }
  drawPanel(s, x, y, colours);
  drawWhiteOval(s, x, y);
  switch (kind) {
    case 10:
      drawCentreStop(s, x, y, colours.base);
      drawIndex(s, x, y, Face::Stop, 0, group);
      break;
    case 11:
      drawCentreArrows(s, x, y, colours.base);
      drawIndex(s, x, y, Face::SideChange, 0, group);
      break;
    case 13:
      drawCentrePlusTwo(s, x, y, colours.base);
      drawIndex(s, x, y, Face::PlusTwo, 0, group);
      break;
    default:
      drawCentreGlyph(s, x, y, static_cast<unsigned char>('0' + kind), colours.base);
      drawIndex(s, x, y, Face::Number, kind, group);
      break;
  }
}

void drawCardBack(Screen& s, int x, int y) {
  drawCardBody(s, x, y);
  fillRoundBox(s, x + 3, y + 3, x + 36, y + 47, 2, 1);
  // A lattice of light-blue diagonals over the dark blue.
  for (int py = y + 4; py <= y + 46; ++py) {
    for (int px = x + 4; px <= x + 35; ++px) {
      const int u = (px - x) + (py - y), v = (px - x) - (py - y) + 64;
      if (u % 6 == 0 || v % 6 == 0) s.setPixel(px, py, 9);
    }
  }
  fillEllipse(s, x + 20, y + 25.5, 15, 11, 14);
  fillEllipse(s, x + 20, y + 25.5, 14, 10, 4);
  fillEllipse(s, x + 20, y + 25.5, 12, 8.5, 0);
  const int letters[3] = {12, 9, 10};
  const char* word = "ZOK";
  for (int k = 0; k < 3; ++k) {
    drawRimmedGlyph(s, x + 8 + k * 8, y + 17, static_cast<unsigned char>(word[k]), letters[k], 1);
  }
}

void drawTurnFrame(Screen& s, int x, int y, int frame) {
  // The card seen edge-on in the middle; the back before, the blank face after.
  constexpr int kWidths[5] = {28, 14, 2, 14, 28};
  const int width = kWidths[frame - 1];
  const int sourceX = 200, sourceY = 200;
  if (frame <= 2) {
    drawCardBack(s, sourceX, sourceY);
  } else {
    drawCardBody(s, sourceX, sourceY);
    fillRoundBox(s, sourceX + 3, sourceY + 3, sourceX + 36, sourceY + 47, 2, 7);
    fillEllipse(s, sourceX + 20, sourceY + 25.5, 12.5, 17, 15);
  }
  // Squeezed sideways about the middle; a narrower card also turns darker.
  const int left = x + 20 - width / 2;
  for (int column = 0; column < width; ++column) {
    const int from = sourceX + column * kCardWidth / width;
    for (int row = 0; row < kCardHeight; ++row) {
      int colour = s.readPixel(from, sourceY + row);
      if (width <= 14) {
        static constexpr int kDarker[16] = {0, 0, 0, 0, 0, 0, 0, 8, 0, 1, 2, 3, 4, 5, 6, 7};
        colour = kDarker[colour];
      }
      if (frame == 3) colour = row == 0 || row == kCardHeight - 1 ? 8 : 7;
      s.setPixel(left + column, y + row, colour);
    }
  }
  s.fillBox(sourceX, sourceY, sourceX + kCardWidth - 1, sourceY + kCardHeight - 1, 0);
}

}  // namespace zok::art
