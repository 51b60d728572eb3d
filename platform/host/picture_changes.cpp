#include "platform/host/picture_changes.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace zok {
namespace {

// Changed rows closer together than this go into one rectangle: a few rows
// too many cost less than one more transfer to the display.
constexpr int kJoinRows = 8;

const std::uint8_t* row(const Framebuffer& picture, int y) {
  return &picture.pixels[static_cast<std::size_t>(y) * kScreenWidth];
}

}  // namespace

// The picture is compared in cells of this many columns (one 64-bit word)
// and bands of kJoinRows rows: pieces scattered over the screen (the idle
// effect's 11-pixel squares) are sent as small rectangles, not as one that
// spans them all, and little more than each piece is painted.
constexpr int kCellColumns = 8;
constexpr int kCells = kScreenWidth / kCellColumns;

// The rows of a band in which each cell changed: the first and the last
// (-1: none).
struct CellRows {
  std::array<int, kCells> first, last;
  CellRows() { first.fill(-1), last.fill(-1); }
};

// Notes row y in each cell in which two rows differ.
static void markChangedCells(const std::uint8_t* a, const std::uint8_t* b, int y, CellRows& cells) {
  for (int c = 0; c < kCells; ++c) {
    std::uint64_t wordA = 0, wordB = 0;
    std::memcpy(&wordA, a + c * kCellColumns, sizeof wordA);
    std::memcpy(&wordB, b + c * kCellColumns, sizeof wordB);
    if (wordA == wordB) continue;
    if (cells.first[c] < 0) cells.first[c] = y;
    cells.last[c] = y;
  }
}

std::vector<PixelRect> changedRects(const Framebuffer& now, const Framebuffer& before) {
  std::vector<PixelRect> rects;
  // The rectangles of the band above, which a run of the same columns extends.
  std::vector<std::size_t> above;
  for (int top = 0; top < kScreenHeight; top += kJoinRows) {
    const int bottom = std::min(kScreenHeight, top + kJoinRows);
    CellRows cells;
    for (int y = top; y < bottom; ++y) {
      const std::uint8_t* a = row(now, y);
      const std::uint8_t* b = row(before, y);
      if (std::memcmp(a, b, kScreenWidth) != 0) markChangedCells(a, b, y, cells);
    }
    std::vector<std::size_t> here;
    for (int c = 0; c < kCells; ++c) {
      if (cells.first[c] < 0) continue;
      // A run of changed cells, as high as the rows that changed in it.
      const int first = c;
      int firstRow = cells.first[c], lastRow = cells.last[c];
      for (; c + 1 < kCells && cells.first[c + 1] >= 0; ++c) {
        firstRow = std::min(firstRow, cells.first[c + 1]);
        lastRow = std::max(lastRow, cells.last[c + 1]);
      }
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
