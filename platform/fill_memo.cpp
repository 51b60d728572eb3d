#include "platform/fill_memo.hpp"

#include <algorithm>
#include <cstring>

namespace zok {

int FillMemo::setOf(int x, int y, std::uint8_t fill, std::uint8_t border) {
  const std::uint64_t key = static_cast<std::uint64_t>(y) << 24 |
                            static_cast<std::uint64_t>(x) << 8 |
                            static_cast<std::uint64_t>(fill) << 4 | border;
  // Fibonacci hashing: the top bits of the product spread neighbouring keys.
  return static_cast<int>((key * 0x9E3779B97F4A7C15ull) >> 58);
}

bool FillMemo::replay(Framebuffer& fb, int x, int y, std::uint8_t fill, std::uint8_t border) {
  for (Entry& e : sets_[setOf(x, y, fill, border)]) {
    if (!matches(e, x, y, fill, border)) continue;
    std::uint8_t* first = &fb.at(e.left, e.top);
    bool same = true;
    for (int row = 0; row < e.height && same; ++row) {
      same = std::memcmp(first + row * kScreenWidth, e.before.data() + row * e.width,
                         static_cast<std::size_t>(e.width)) == 0;
    }
    if (!same) continue;
    for (int row = 0; row < e.height; ++row) {
      std::memcpy(first + row * kScreenWidth, e.after.data() + row * e.width,
                  static_cast<std::size_t>(e.width));
    }
    e.lastUse = ++uses_;
    return true;
  }
  return false;
}

void FillMemo::remember(const Framebuffer& fb, int x, int y, std::uint8_t fill, std::uint8_t border,
                        const std::vector<FillRun>& runs, const std::vector<std::uint8_t>& before) {
  if (runs.empty()) return;
  int left = kScreenWidth, right = -1, top = kScreenHeight, bottom = -1;
  for (const FillRun& run : runs) {
    left = std::min(left, run.left), right = std::max(right, run.right);
    top = std::min(top, run.y), bottom = std::max(bottom, run.y);
  }
  // The four neighbours of the runs were read too.
  left = std::max(left - 1, 0), right = std::min(right + 1, kScreenWidth - 1);
  top = std::max(top - 1, 0), bottom = std::min(bottom + 1, kScreenHeight - 1);
  const int width = right - left + 1, height = bottom - top + 1;
  if (width * height > kMaxPixels) return;

  auto& set = sets_[setOf(x, y, fill, border)];
  Entry* slot = &set[0];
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
  e.left = left, e.top = top, e.width = width, e.height = height;
  e.after.resize(static_cast<std::size_t>(width) * height);
  for (int row = 0; row < height; ++row) {
    std::memcpy(e.after.data() + row * width, fb.pixels.data() + (top + row) * kScreenWidth + left,
                static_cast<std::size_t>(width));
  }
  // Outside the runs the fill changed nothing; inside them it overwrote what
  // the caller kept.
  e.before = e.after;
  const std::uint8_t* kept = before.data();
  for (const FillRun& run : runs) {
    const int length = run.right - run.left + 1;
    std::memcpy(e.before.data() + (run.y - top) * width + (run.left - left), kept,
                static_cast<std::size_t>(length));
    kept += length;
  }
  e.lastUse = ++uses_;
}

}  // namespace zok
