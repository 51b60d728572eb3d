#include "platform/host/picture_changes.hpp"

#include <algorithm>
#include <array>
#include <bit>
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

// The picture is compared in cells of this many columns (one 64-bit word)
// and bands of kJoinRows rows: pieces scattered over the screen (the idle
// effect's 11-pixel squares) are sent as small rectangles, not as one that
// spans them all, and little more than each piece is painted.
constexpr int kCellColumns = 8;
constexpr int kCells = kScreenWidth / kCellColumns;

// The rows of a band in which each cell changed: the first and the last
// (-1: none); and the bits that differ in any of its rows, which tell the
// columns that changed.
struct CellRows {
  std::array<int, kCells> first, last;
  std::array<std::uint64_t, kCells> differ{};
  CellRows() { first.fill(-1), last.fill(-1); }
};

// The first and the last of the 8 pixels of a cell that differ, from the
// difference of their words (never 0).
int firstPixelDiffering(std::uint64_t difference) {
  return (std::endian::native == std::endian::little ? std::countr_zero(difference)
                                                     : std::countl_zero(difference)) /
         8;
}
int lastPixelDiffering(std::uint64_t difference) {
  return kCellColumns - 1 -
         (std::endian::native == std::endian::little ? std::countl_zero(difference)
                                                     : std::countr_zero(difference)) /
             8;
}

static_assert(kCellColumns == ChangedArea::kCellSize && kJoinRows == ChangedArea::kCellSize,
              "the record of changes has the cells compared here");

// Notes row y in cell c if it differs there.
void markIfChanged(const std::uint8_t* a, const std::uint8_t* b, int c, int y, CellRows& cells) {
  std::uint64_t wordA = 0, wordB = 0;
  std::memcpy(&wordA, a + c * kCellColumns, sizeof wordA);
  std::memcpy(&wordB, b + c * kCellColumns, sizeof wordB);
  const std::uint64_t difference = wordA ^ wordB;
  if (difference == 0) return;
  if (cells.first[c] < 0) cells.first[c] = y;
  cells.last[c] = y;
  cells.differ[c] |= difference;
}

// Notes row y in each cell in which two rows differ.
void markChangedCells(const std::uint8_t* a, const std::uint8_t* b, int y, CellRows& cells) {
  for (int c = 0; c < kCells; ++c) markIfChanged(a, b, c, y, cells);
}

// The same for a band, everywhere or only in the cells the record names.
CellRows changedCells(const Framebuffer& now, const Framebuffer& before, int band,
                      const ChangedArea* within) {
  CellRows cells;
  const int top = band * kJoinRows, bottom = std::min(kScreenHeight, top + kJoinRows);
  if (within == nullptr) {
    for (int y = top; y < bottom; ++y) {
      const std::uint8_t* a = row(now, y);
      const std::uint8_t* b = row(before, y);
      if (std::memcmp(a, b, kScreenWidth) != 0) markChangedCells(a, b, y, cells);
    }
    return cells;
  }
  const ChangedArea::BandCells& marked = within->bands[band];
  for (std::size_t w = 0; w < marked.size(); ++w) {
    for (std::uint64_t bits = marked[w]; bits != 0; bits &= bits - 1) {
      const int c = static_cast<int>(w) * 64 + std::countr_zero(bits);
      for (int y = top; y < bottom; ++y) markIfChanged(row(now, y), row(before, y), c, y, cells);
    }
  }
  return cells;
}

}  // namespace

std::vector<PixelRect> changedRects(const Framebuffer& now, const Framebuffer& before,
                                    const ChangedArea* within) {
  // Each rectangle as whole cells, which a run of the same cells in the
  // band below extends, and the columns in them that changed.
  struct Run {
    PixelRect cells;
    int left, right;
  };
  std::vector<Run> runs;
  // The rectangles of the band above.
  std::vector<std::size_t> above;
  for (int top = 0; top < kScreenHeight; top += kJoinRows) {
    if (within != nullptr && !within->bandChanged(top / kJoinRows)) {
      above.clear();
      continue;
    }
    const CellRows cells = changedCells(now, before, top / kJoinRows, within);
    std::vector<std::size_t> here;
    for (int c = 0; c < kCells; ++c) {
      if (cells.first[c] < 0) continue;
      // A run of changed cells, as high as the rows that changed in it and
      // as wide as its columns that did.
      const int first = c;
      int firstRow = cells.first[c], lastRow = cells.last[c];
      const int left = c * kCellColumns + firstPixelDiffering(cells.differ[c]);
      int right = 0;
      for (; c + 1 < kCells && cells.first[c + 1] >= 0; ++c) {
        firstRow = std::min(firstRow, cells.first[c + 1]);
        lastRow = std::max(lastRow, cells.last[c + 1]);
      }
      right = c * kCellColumns + lastPixelDiffering(cells.differ[c]);
      const PixelRect run{first * kCellColumns, firstRow, (c - first + 1) * kCellColumns,
                          lastRow - firstRow + 1};
      std::size_t index = runs.size();
      for (std::size_t k : above) {
        Run& r = runs[k];
        if (r.cells.x == run.x && r.cells.width == run.width && r.cells.y + r.cells.height == top &&
            firstRow == top) {
          r.cells.height = lastRow + 1 - r.cells.y;
          r.left = std::min(r.left, left), r.right = std::max(r.right, right);
          index = k;
        }
      }
      if (index == runs.size()) runs.push_back({run, left, right});
      here.push_back(index);
    }
    above = std::move(here);
  }
  std::vector<PixelRect> rects;
  rects.reserve(runs.size());
  for (const Run& r : runs) {
    rects.push_back({r.left, r.cells.y, r.right - r.left + 1, r.cells.height});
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
