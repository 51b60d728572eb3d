/*
 * Finds an earlier fill by its start point and colours in a small table of sets, and copies its
 * stored result into the picture when the pixels there still equal the stored earlier ones.
 * Remembering must come before the fill is painted, because it takes the earlier pixels from the
 * picture and paints the runs into a copy. Both share a use counter that decides which entry gives
 * way.
 */
#include "platform/fill_memo.hpp"

#include <algorithm>

namespace zok {

int FillMemo::setOf(int x, int y, std::uint8_t fill, std::uint8_t border) {
  // The fields stay apart while colours are 0-15 and x is below 65536; the shift by 58 leaves
  // 0-63, one value per set.
  const std::uint64_t key = static_cast<std::uint64_t>(y) << 24 |
                            static_cast<std::uint64_t>(x) << 8 |
                            static_cast<std::uint64_t>(fill) << 4 | border;
  // Fibonacci hashing: the top bits of the product spread neighbouring keys.
  return static_cast<int>((key * 0x9E3779B97F4A7C15ull) >> 58);
}

bool FillMemo::replay(Framebuffer& fb, int x, int y, std::uint8_t fill, std::uint8_t border,
                      PixelArea& read) {
  for (Entry& e : sets_[setOf(x, y, fill, border)]) {
    // One set can hold the same point and colours with different earlier pixels, so a mismatch
    // moves on to the next entry.
    if (!matches(e, x, y, fill, border) || !areaHolds(fb, e.area, e.before)) continue;
    restoreArea(fb, e.area, e.after);
    e.lastUse = ++uses_;
    read = e.area;
    return true;
  }
  return false;
}

void FillMemo::remember(const Framebuffer& fb, int x, int y, std::uint8_t fill, std::uint8_t border,
                        const std::vector<FillRun>& runs, const PixelArea& read) {
  if (!keeps(read)) return;
  auto& set = sets_[setOf(x, y, fill, border)];
  Entry* slot = set.data();
  // The first unused entry wins; in a full set the one with the smallest lastUse is overwritten.
  for (Entry& e : set) {
    if (!e.used) {
      slot = &e;
      break;
    }
    if (e.lastUse < slot->lastUse) slot = &e;
  }
  Entry& e = *slot;
  e.used = true;
  e.x = x, e.y = y, e.fill = fill, e.border = border;
  e.area = read;
  copyArea(fb, read, e.before);
  // Outside the runs the fill changes nothing.
  e.after = e.before;
  for (const FillRun& run : runs) {
    // Runs must lie inside the area: with left 10, top 5 and width 20, a run at y 7 from x 12
    // starts at 2 * 20 + 2 = 42.
    std::uint8_t* row = e.after.data() + (run.y - read.top) * read.width() + (run.left - read.left);
    std::fill(row, row + (run.right - run.left + 1), fill);
  }
  e.lastUse = ++uses_;
}

}  // namespace zok
