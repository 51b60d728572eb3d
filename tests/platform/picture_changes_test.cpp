// The changed parts of a picture, as the hosts send them to the screen.
#include "platform/host/picture_changes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace zok {
namespace {

TEST(ChangedRects, CellsOfChangesApartAreSentApart) {
  Framebuffer before, now;
  EXPECT_TRUE(changedRects(now, before).empty());
  now.at(100, 10) = 4;
  now.at(300, 12) = 4;  // the same band, cells apart
  now.at(50, 200) = 1;
  now.at(53, 203) = 1;  // the same cell
  const std::vector<PixelRect> rects = changedRects(now, before);
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(rects[0], (PixelRect{96, 10, 8, 1}));
  EXPECT_EQ(rects[1], (PixelRect{296, 12, 8, 1})) << "as high as its own rows";
  EXPECT_EQ(rects[2], (PixelRect{48, 200, 8, 4}));
  now.at(639, 479) = 2;
  EXPECT_EQ(changedRects(now, before).back(), (PixelRect{632, 479, 8, 1})) << "the last pixel";
  Framebuffer column;
  for (int y = 20; y < 100; ++y) column.at(70, y) = 3;
  EXPECT_EQ(changedRects(column, before), (std::vector<PixelRect>{{64, 20, 8, 80}}))
      << "a band's run under the same run above extends it";
}

// Thirty small pieces scattered over the picture: every changed pixel is
// sent, and not much else.
TEST(ChangedRects, ScatteredPiecesCoverEveryChangeAndLittleElse) {
  Framebuffer before, now;
  std::uint32_t seed = 7;
  for (int piece = 0; piece < 30; ++piece) {
    seed = seed * 1664525u + 1013904223u;
    const int x = static_cast<int>(seed % 620), y = static_cast<int>((seed >> 12) % 460);
    for (int dy = 0; dy < 11; ++dy) {
      for (int dx = 0; dx < 11; ++dx) now.at(x + dx, y + dy) = 9;
    }
  }
  const std::vector<PixelRect> rects = changedRects(now, before);
  long area = 0;
  for (const PixelRect& r : rects) area += static_cast<long>(r.width) * r.height;
  long changedPixels = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (now.at(x, y) == before.at(x, y)) continue;
      ++changedPixels;
      const bool covered = std::any_of(rects.begin(), rects.end(), [&](const PixelRect& r) {
        return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
      });
      ASSERT_TRUE(covered) << x << ", " << y;
    }
  }
  EXPECT_LT(area, 2 * changedPixels) << "the cells are a little wider than the pieces";
}

}  // namespace
}  // namespace zok
