/*
 * Recognises what a picture shows by comparing its pixels, without changing it: texts by their
 * font cells, areas by colour. textShown checks the range first, because cellShows indexes the
 * pixel array directly.
 */
#include "flow/screen_text.hpp"

#include "platform/font8x16.hpp"
#include "platform/pixel_rows.hpp"

namespace zok {
namespace {

constexpr int kCellWidth = 8, kCellHeight = 16;
constexpr int kRows = 30, kColumns = 80;

bool cellShows(const Framebuffer& picture, int row, int column, unsigned char code) {
  // Rows and columns count from 1, so row 2, column 3 starts at pixel x = 16, y = 16.
  const int x0 = kCellWidth * (column - 1), y0 = kCellHeight * (row - 1);
  // Eight pixels at a time: the built-in player reads the screen's prompts
  // at every look.
  for (int y = 0; y < kCellHeight; ++y) {
    const std::uint8_t* pixels = &picture.pixels[(y0 + y) * kScreenWidth + x0];
    if (inkOf(pixels) != kSpread[kFont8x16[code][y]]) return false;
  }
  return true;
}

}  // namespace

bool textShown(const Framebuffer& picture, int row, int column, std::string_view cp437) {
  // Three characters from column 78 end at 78 + 3 - 1 = 80 and fit; a fourth would end at 81, and
  // the answer is false.
  if (row < 1 || row > kRows || column < 1 ||
      column + static_cast<int>(cp437.size()) - 1 > kColumns) {
    return false;
  }
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    // Where char is signed, codes above 127 would otherwise become negative font indexes.
    const auto code = static_cast<unsigned char>(cp437[i]);
    if (!cellShows(picture, row, column + static_cast<int>(i), code)) return false;
  }
  return true;
}

int pixelsOfColour(const Framebuffer& picture, int x1, int y1, int x2, int y2, int colour) {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) count += picture.at(x, y) == colour;
  }
  return count;
}

bool onlyBlackOutside(const Framebuffer& picture, int x1, int y1, int x2, int y2) {
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
      if (!inside && picture.at(x, y) != 0) return false;
    }
  }
  return true;
}

}  // namespace zok
