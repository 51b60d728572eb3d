#include "platform/host/picture_changes.hpp"

#include <algorithm>
#include <array>
#include <cstring>

namespace zok {
namespace {

// Changed rows closer together than this go into one rectangle: a few rows
// too many cost less than one more transfer to the display.
constexpr int kJoinRows = 8;

// The picture is compared in cells of this many columns and bands of
// kJoinRows rows: pieces scattered over the screen (the idle effect's) are
// sent as small rectangles, not as one that spans them all.
constexpr int kCellColumns = 32;
constexpr int kCells = kScreenWidth / kCellColumns;

const std::uint8_t* row(const Framebuffer& picture, int y) {
  return &picture.pixels[static_cast<std::size_t>(y) * kScreenWidth];
}

}  // namespace

std::vector<PixelRect> changedRects(const Framebuffer& now, const Framebuffer& before) {
  std::vector<PixelRect> rects;
  // The rectangles of the band above, which a run of the same columns extends.
  std::vector<std::size_t> above;
  for (int top = 0; top < kScreenHeight; top += kJoinRows) {
    const int bottom = std::min(kScreenHeight, top + kJoinRows);
    std::array<bool, kCells> changed{};
    int firstRow = -1, lastRow = -1;
    for (int y = top; y < bottom; ++y) {
      const std::uint8_t* a = row(now, y);
      const std::uint8_t* b = row(before, y);
      if (std::memcmp(a, b, kScreenWidth) == 0) continue;
      if (firstRow < 0) firstRow = y;
      lastRow = y;
      for (int c = 0; c < kCells; ++c) {
        if (!changed[c])
          changed[c] = std::memcmp(a + c * kCellColumns, b + c * kCellColumns, kCellColumns) != 0;
      }
    }
    std::vector<std::size_t> here;
    for (int c = 0; c < kCells; ++c) {
      if (!changed[c]) continue;
      const int first = c;
      while (c + 1 < kCells && changed[c + 1]) ++c;
      const PixelRect run{first * kCellColumns, firstRow, (c - first + 1) * kCellColumns,
                          lastRow - firstRow + 1};
      std::size_t index = rects.size();
      for (std::size_t k : above) {
        PixelRect& r = rects[k];
        if (r.x == run.x && r.width == run.width && r.y + r.height == top && firstRow == top) {
          r.height = lastRow + 1 - r.y;
          index = k;
        }
      }
      if (index == rects.size()) rects.push_back(run);
      here.push_back(index);
    }
    above = std::move(here);
  }
  return rects;
}

void copyRect(const Framebuffer& from, const PixelRect& r, Framebuffer& to) {
  for (int y = r.y; y < r.y + r.height; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * kScreenWidth + r.x;
    std::memcpy(&to.pixels[at], &from.pixels[at], static_cast<std::size_t>(r.width));
  }
}

}  // namespace zok
