#pragma once
// A rectangle of screen pixels, both corners included, and copies of what
// the screen holds there.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/framebuffer.hpp"
#include "platform/pixel_rows.hpp"

namespace zok {

struct PixelArea {
  int left = 0, top = 0, right = -1, bottom = -1;  // empty while right < left

  bool operator==(const PixelArea&) const = default;

  bool empty() const { return right < left || bottom < top; }
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  int pixels() const { return empty() ? 0 : width() * height(); }
  bool contains(const PixelArea& other) const {
    return other.empty() || (!empty() && other.left >= left && other.right <= right &&
                             other.top >= top && other.bottom <= bottom);
  }
  // Grows to cover the other area too.
  void add(const PixelArea& other) {
    if (other.empty()) return;
    if (empty()) {
      *this = other;
      return;
    }
    left = std::min(left, other.left), right = std::max(right, other.right);
    top = std::min(top, other.top), bottom = std::max(bottom, other.bottom);
  }
  // The part on the screen.
  PixelArea onScreen() const {
    return {std::max(left, 0), std::max(top, 0), std::min(right, kScreenWidth - 1),
            std::min(bottom, kScreenHeight - 1)};
  }
};

// The pixels of the area (on the screen), row by row.
inline void copyArea(const Framebuffer& fb, const PixelArea& area,
                     std::vector<std::uint8_t>& into) {
  into.resize(static_cast<std::size_t>(area.pixels()));
  for (int row = 0; row < area.height(); ++row) {
    copyRow(into.data() + row * area.width(),
            &fb.pixels[(area.top + row) * kScreenWidth + area.left], area.width());
  }
}

// Whether the area of the screen holds exactly those pixels.
inline bool areaHolds(const Framebuffer& fb, const PixelArea& area,
                      const std::vector<std::uint8_t>& pixels) {
  for (int row = 0; row < area.height(); ++row) {
    if (!rowsEqual(pixels.data() + row * area.width(),
                   &fb.pixels[(area.top + row) * kScreenWidth + area.left], area.width())) {
      return false;
    }
  }
  return true;
}

// Puts the pixels into the area of the screen.
inline void restoreArea(Framebuffer& fb, const PixelArea& area,
                        const std::vector<std::uint8_t>& pixels) {
  for (int row = 0; row < area.height(); ++row) {
    copyRow(&fb.pixels[(area.top + row) * kScreenWidth + area.left],
            pixels.data() + row * area.width(), area.width());
  }
}

}  // namespace zok
