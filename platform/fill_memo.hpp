#pragma once
// Flood fills remembered with the part of the picture they read, so that a
// fill made again at the same place on the same picture (the turn arrow,
// filled and emptied at the same angles over and over) is copied instead of
// searched anew.
//
// A fill reads only the pixels it fills and their four neighbours, all of
// them inside the filled runs' bounding rectangle grown by one pixel. When
// that rectangle holds exactly what it held before an earlier fill from the
// same point with the same colours, the search would go the same way pixel by
// pixel, so the rectangle as that fill left it is the fill's whole result.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/framebuffer.hpp"
#include "platform/pixel_area.hpp"
#include "platform/screen.hpp"

namespace zok {

// Screen::paintRegion asks it first and tells it every fill it keeps.
class FillMemo {
 public:
  // Repeats a remembered fill from (x, y) if the picture around it is as it
  // was then; returns whether it did, and the area it read.
  bool replay(Framebuffer& fb, int x, int y, std::uint8_t fill, std::uint8_t border,
              PixelArea& read);
  // Whether a fill that read that area is remembered.
  static bool keeps(const PixelArea& read) { return !read.empty() && read.pixels() <= kMaxPixels; }
  // Remembers the fill about to be made from (x, y): the runs it fills and
  // the area it read (one it keeps). The picture is still as it was before
  // the fill.
  void remember(const Framebuffer& fb, int x, int y, std::uint8_t fill, std::uint8_t border,
                const std::vector<FillRun>& runs, const PixelArea& read);

 private:
  // Larger fills are rare (whole screens) and not worth the copies.
  static constexpr int kMaxPixels = 128 * 128;
  static constexpr int kSets = 64;  // setOf keeps the top 6 bits
  static constexpr int kWays = 4;

  struct Entry {
    bool used = false;
    int x = 0, y = 0;
    std::uint8_t fill = 0, border = 0;
    PixelArea area;
    std::vector<std::uint8_t> before, after;  // the area's pixels, row by row
    std::uint64_t lastUse = 0;
  };

  static int setOf(int x, int y, std::uint8_t fill, std::uint8_t border);
  static bool matches(const Entry& e, int x, int y, std::uint8_t fill, std::uint8_t border) {
    return e.used && e.x == x && e.y == y && e.fill == fill && e.border == border;
  }

  std::array<std::array<Entry, kWays>, kSets> sets_;
  std::uint64_t uses_ = 0;
};

}  // namespace zok
