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

static_assert(kCellColumns == ChangedArea::kCellSize && kJoinRows == ChangedArea::kCellSize,
              "the record of changes has the cells compared here");
static_assert(kScreenHeight % kJoinRows == 0 && kScreenWidth % kCellColumns == 0,
              "whole bands of whole cells");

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

std::uint64_t word(const std::uint8_t* at) {
  std::uint64_t value = 0;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// How a cell of a band differs: a bit per row that does (none: 0), and the
// bits that differ in any of its rows, which tell the columns that do.
struct CellChange {
  unsigned rows = 0;
  std::uint64_t differ = 0;
};

// A test for each row, not a sum of them all: while a row still comes from
// memory, the processor guesses the test and goes on loading the rows and
// cells after it (with the caches cold, a sum waited a third longer).
CellChange compareCell(const Framebuffer& now, const Framebuffer& before, int cell, int top) {
  const std::size_t at = static_cast<std::size_t>(top) * kScreenWidth + cell * kCellColumns;
  CellChange change;
  for (int y = 0; y < kJoinRows; ++y) {
    const std::size_t offset = at + static_cast<std::size_t>(y) * kScreenWidth;
    const std::uint64_t difference = word(&now.pixels[offset]) ^ word(&before.pixels[offset]);
    if (difference == 0) continue;
    change.rows |= 1u << y;
    change.differ |= difference;
  }
  return change;
}

// The cells of a band to look at: those in which some row differs.
ChangedArea::BandCells differingCells(const Framebuffer& now, const Framebuffer& before, int top) {
  ChangedArea::BandCells cells{};
  for (int y = top; y < top + kJoinRows; ++y) {
    const std::uint8_t* a = row(now, y);
    const std::uint8_t* b = row(before, y);
    if (std::memcmp(a, b, kScreenWidth) == 0) continue;
    for (int c = 0; c < kCells; ++c) {
      const bool differs = word(a + c * kCellColumns) != word(b + c * kCellColumns);
      cells[c / 64] |= static_cast<std::uint64_t>(differs) << (c % 64);
    }
  }
  return cells;
}

// A run of changed cells next to each other in a band, as the rectangle
// sent: as high as its rows that changed and as wide as its columns that
// did. Its first and last cells are those of its first and last columns.
struct Run {
  int firstCell = 0, lastCell = -1;
  int firstRow = 0, lastRow = 0;
  int left = 0, right = 0;
};

// The runs of a band, each joined to the run of the same cells above if that
// one reaches the band's top and this one starts there; else a rectangle of
// its own. Reused through the bands: nothing is allocated for them.
class BandRuns {
 public:
  explicit BandRuns(std::vector<PixelRect>& rects) : rects_(rects) {}

  // The runs of the band last looked at are those above this one.
  void startBand(int top) {
    top_ = top;
    std::copy_n(here_.begin(), hereCount_, above_.begin());
    aboveCount_ = hereCount_;
    hereCount_ = 0;
    nextAbove_ = 0;
  }
  // A band not looked at has no runs.
  void skipBand() { hereCount_ = 0; }

  // The changed cells of the band come in column order.
  void addCell(int cell, const CellChange& change) {
    const int firstRow = top_ + std::countr_zero(change.rows);
    const int lastRow = top_ + 31 - std::countl_zero(change.rows);
    const int left = cell * kCellColumns + firstPixelDiffering(change.differ);
    const int right = cell * kCellColumns + lastPixelDiffering(change.differ);
    if (run_.lastCell >= 0 && cell == run_.lastCell + 1) {
      run_.lastCell = cell;
      run_.firstRow = std::min(run_.firstRow, firstRow);
      run_.lastRow = std::max(run_.lastRow, lastRow);
      run_.right = right;
      return;
    }
    endRun();
    run_ = {cell, cell, firstRow, lastRow, left, right};
  }

  void endRun() {
    if (run_.lastCell < 0) return;
    here_[hereCount_++] = joinAbove();
    run_.lastCell = -1;
  }

 private:
  // The rectangle the run goes into: the one above it extended, or a new one.
  // The runs above come in column order, as these do: one that ends before
  // this run starts is passed for the later runs too.
  int joinAbove() {
    for (; nextAbove_ < aboveCount_; ++nextAbove_) {
      PixelRect& r = rects_[static_cast<std::size_t>(above_[nextAbove_])];
      const int firstCell = r.x / kCellColumns, lastCell = (r.x + r.width - 1) / kCellColumns;
      if (lastCell >= run_.firstCell) {
        if (firstCell != run_.firstCell || lastCell != run_.lastCell || r.y + r.height != top_ ||
            run_.firstRow != top_) {
          break;
        }
        const int right = std::max(r.x + r.width - 1, run_.right);
        r.x = std::min(r.x, run_.left);
        r.width = right - r.x + 1;
        r.height = run_.lastRow + 1 - r.y;
        return above_[nextAbove_++];
      }
    }
    rects_.push_back(
        {run_.left, run_.firstRow, run_.right - run_.left + 1, run_.lastRow - run_.firstRow + 1});
    return static_cast<int>(rects_.size()) - 1;
  }

  // At most every other cell starts a run.
  static constexpr int kMostRuns = (kCells + 1) / 2;
  std::vector<PixelRect>& rects_;
  std::array<int, kMostRuns> above_{}, here_{};
  int aboveCount_ = 0, hereCount_ = 0, nextAbove_ = 0;
  int top_ = 0;
  Run run_;
};

// The bits of a band's word that are cells of the picture.
std::uint64_t cellsOfWord(std::size_t w) {
  const int cells = std::clamp(kCells - static_cast<int>(w) * 64, 0, 64);
  return cells == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << cells) - 1;
}

// Hands every changed cell of a band to the runs, in column order, looking
// only at the cells named.
void addChangedCells(const Framebuffer& now, const Framebuffer& before, int top,
                     const ChangedArea::BandCells& named, BandRuns& runs) {
  for (std::size_t w = 0; w < named.size(); ++w) {
    for (std::uint64_t bits = named[w] & cellsOfWord(w); bits != 0; bits &= bits - 1) {
      const int c = static_cast<int>(w) * 64 + std::countr_zero(bits);
      const CellChange change = compareCell(now, before, c, top);
      if (change.rows != 0) runs.addCell(c, change);
    }
  }
  runs.endRun();
}

}  // namespace

void changedRects(const Framebuffer& now, const Framebuffer& before, const ChangedArea* within,
                  std::vector<PixelRect>& rects) {
  rects.clear();
  BandRuns runs(rects);
  for (int band = 0; band < kScreenHeight / kJoinRows; ++band) {
    const int top = band * kJoinRows;
    if (within != nullptr && !within->bandChanged(band)) {
      runs.skipBand();
      continue;
    }
    runs.startBand(top);
    addChangedCells(now, before, top,
                    within != nullptr ? within->bands[band] : differingCells(now, before, top),
                    runs);
  }
}

std::vector<PixelRect> changedRects(const Framebuffer& now, const Framebuffer& before,
                                    const ChangedArea* within) {
  std::vector<PixelRect> rects;
  changedRects(now, before, within, rects);
  return rects;
}

void copyRect(const Framebuffer& from, const PixelRect& r, Framebuffer& to) {
  for (int y = r.y; y < r.y + r.height; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * kScreenWidth + r.x;
    std::memcpy(&to.pixels[at], &from.pixels[at], static_cast<std::size_t>(r.width));
  }
}

}  // namespace zok
