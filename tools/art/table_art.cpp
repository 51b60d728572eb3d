// The table's buttons, the colour box and the large +4 picture.
#include <string_view>

#include "tools/art/art_pictures.hpp"
#include "tools/art/draw_kit.hpp"

namespace zok::art {
namespace {

// A raised grey button: light top-left edge, dark bottom-right edge.
void drawRaisedPanel(Screen& s, int x, int y, int width, int height) {
  const int right = x + width - 1, bottom = y + height - 1;
  fillRoundBox(s, x, y, right, bottom, 3, 8);
  fillRoundBox(s, x, y, right - 2, bottom - 2, 3, 15);
  fillRoundBox(s, x + 2, y + 2, right - 2, bottom - 2, 2, 8);
  fillRoundBox(s, x + 2, y + 2, right - 3, bottom - 3, 2, 7);
}

// Text of the font with a rim of one pixel, each letter in its own colour.
void drawRimmedText(Screen& s, int x, int y, std::string_view text, const int* colours, int rim,
                    int scaleX, int scaleY) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) drawText(s, x + dx, y + dy, text, rim, scaleX, scaleY);
  }
  for (std::size_t k = 0; k < text.size(); ++k) {
    drawGlyph(s, x + static_cast<int>(k) * 8 * scaleX, y, static_cast<unsigned char>(text[k]),
              colours[k], scaleX, scaleY);
  }
}

// Width of the text's ink, from the first glyph's left ink column to the last one's right.
int inkWidth(std::string_view text, int scaleX) {
  const InkBox first = glyphInk(static_cast<unsigned char>(text.front()));
  const InkBox last = glyphInk(static_cast<unsigned char>(text.back()));
  return ((static_cast<int>(text.size()) - 1) * 8 + last.right - first.left + 1) * scaleX;
}

constexpr int kShadow[6] = {8, 8, 8, 8, 8, 8};

// "+4" in glyphs three times the font's size (the 4 a little less tall), its
// ink's top-left at (x, y).
void drawBigPlusFour(Screen& s, int x, int y, int colour) {
  const InkBox plus = glyphInk('+');
  const InkBox four = glyphInk('4');
  drawGlyph(s, x - plus.left * 3, y + 3 - plus.top * 3, '+', colour, 3, 3);
  drawGlyph(s, x + 24 - four.left * 3, y - four.top * 3, '4', colour, 3, 2);
}

}  // namespace

void drawZokButton(Screen& s, int x, int y) {
  drawRaisedPanel(s, x, y, kButtonWidth, kButtonHeight);
  static constexpr int kLetters[3] = {4, 1, 2};
  const int width = inkWidth("ZOK", 2);
  const InkBox ink = glyphInk('Z');
  const int left = x + (kButtonWidth - 2 - width) / 2 - ink.left * 2;
  const int top = y + (kButtonHeight - 2 - 20) / 2 - ink.top * 2;
  drawRimmedText(s, left + 1, top + 1, "ZOK", kShadow, 8, 2, 2);
  drawRimmedText(s, left, top, "ZOK", kLetters, 14, 2, 2);
}

void drawWeiterButton(Screen& s, int x, int y) {
  drawRaisedPanel(s, x, y, kButtonWidth, kButtonHeight);
  static constexpr int kLetters[6] = {1, 1, 1, 1, 1, 1};
  const int width = inkWidth("Weiter", 1);
  const InkBox ink = glyphInk('W');
  const int left = x + (kButtonWidth - 2 - width) / 2 - ink.left;
  const int top = y + (kButtonHeight - 2 - 20) / 2 - ink.top * 2;
  drawRimmedText(s, left + 1, top + 1, "Weiter", kShadow, 8, 1, 2);
  drawRimmedText(s, left, top, "Weiter", kLetters, 15, 1, 2);
}

void drawColorBox(Screen& s, int x, int y) {
  const int right = x + kColorBoxWidth - 1, bottom = y + kColorBoxHeight - 1;
  fillRoundBox(s, x, y, right, bottom, 2, 8);
  fillRoundBox(s, x, y, right - 1, bottom - 1, 2, 15);
  fillRoundBox(s, x + 1, y + 1, right - 1, bottom - 1, 1, 7);
  // A sunken well: dark above and left, light below and right.
  s.fillBox(x + 6, y + 6, right - 6, bottom - 6, 15);
  s.fillBox(x + 6, y + 6, right - 7, bottom - 7, 8);
  // The closed white frame around the part that shows the colour.
  s.drawBox(x + 8, y + 8, right - 8, bottom - 8, 15);
  s.fillBox(x + 7, y + 7, right - 9, y + 7, 0);
  s.fillBox(x + 7, y + 7, x + 7, bottom - 9, 0);
  s.fillBox(x + 9, y + 9, right - 9, bottom - 9, 0);
}

void drawPlusFourPicture(Screen& s, int x, int y) {
  const int right = x + kPlusFourWidth - 1, bottom = y + kPlusFourHeight - 1;
  fillRoundBox(s, x, y, right, bottom, 5, 8);
  fillRoundBox(s, x + 1, y + 1, right - 1, bottom - 1, 4, 15);
  fillRoundBox(s, x + 5, y + 5, right - 5, bottom - 5, 3, 0);
  // Four cards fanned across the middle, red to blue.
  static constexpr int kFan[4] = {4, 14, 2, 1};
  for (int k = 0; k < 4; ++k) {
    const int left = x + 12 + k * 11, top = y + 34 + k * 6;
    fillRoundBox(s, left - 1, top - 1, left + 23, top + 33, 2, 0);
    fillRoundBox(s, left, top, left + 22, top + 32, 2, 15);
    fillRoundBox(s, left + 2, top + 2, left + 20, top + 30, 1, kFan[k]);
    fillEllipse(s, left + 11.5, top + 16.5, 6, 10, 15);
  }
  // The big "+4", white with a black rim and a red shadow.
  const int textX = x + 13, textY = y + 9;
  drawBigPlusFour(s, textX + 2, textY + 2, 4);
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) drawBigPlusFour(s, textX + dx, textY + dy, 0);
  }
  drawBigPlusFour(s, textX, textY, 15);
}

}  // namespace zok::art
