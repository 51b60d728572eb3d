// The changed parts of a picture, as the hosts send them to the screen.
#include "platform/host/picture_changes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/image_block.hpp"
#include "platform/screen.hpp"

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
  EXPECT_EQ(rects[0], (PixelRect{100, 10, 1, 1}));
  EXPECT_EQ(rects[1], (PixelRect{300, 12, 1, 1})) << "as high as its own rows";
  EXPECT_EQ(rects[2], (PixelRect{50, 200, 4, 4})) << "as wide as its own columns";
  now.at(639, 479) = 2;
  EXPECT_EQ(changedRects(now, before).back(), (PixelRect{639, 479, 1, 1})) << "the last pixel";
  Framebuffer column;
  for (int y = 20; y < 100; ++y) column.at(70, y) = 3;
  column.at(66, 60) = 3;
  column.at(71, 99) = 3;
  EXPECT_EQ(changedRects(column, before), (std::vector<PixelRect>{{66, 20, 6, 80}}))
      << "a band's run under the same cells above extends it, as wide as both";
  Framebuffer across;
  for (int x = 13; x < 43; ++x) across.at(x, 5) = 7;
  EXPECT_EQ(changedRects(across, before), (std::vector<PixelRect>{{13, 5, 30, 1}}))
      << "a run of cells from its first changed column to its last";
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

// The drawing operations' record of where they drew, through frames of
// pieces moved as the idle effect moves them (put off and on again with
// exclusive or, some moved back where they were) and boxes filled: each
// frame compared only where it was drawn gives the rectangles of the whole
// comparison, and the shown copy kept by them ends as the picture.
TEST(ChangedArea, ComparedOnlyWhereDrawnGivesTheRectanglesOfTheWholeComparison) {
  Framebuffer picture;
  Screen screen(picture);
  screen.fillBox(0, 0, 10, 10, 9);
  screen.drawBox(0, 0, 10, 10, 14);  // ink to its very edges
  std::vector<std::int16_t> piece(blockWords(11, 11));
  ASSERT_TRUE(getBlock(screen, 0, 0, 10, 10, piece));
  for (int i = 0; i < 40; ++i) screen.fillBox(i * 16, i * 12, i * 16 + 9, i * 12 + 5, i % 15 + 1);
  Framebuffer shown = picture;
  picture.changed.clear(picture.version);
  std::array<int, 12> x{}, y{};
  for (int k = 0; k < 12; ++k) x[k] = 20 + 47 * k, y[k] = 30 + 31 * k;
  std::size_t rectsSeen = 0;
  for (int frame = 0; frame < 30; ++frame) {
    for (int k = 0; k < 12; ++k) {
      ASSERT_TRUE(putBlock(screen, x[k], y[k], piece, PutAction::Xor));
      if (k % 3 != 0) x[k] = (x[k] + 5 * k + 3) % 620, y[k] = (y[k] + 3 * k + 1) % 460;
      ASSERT_TRUE(putBlock(screen, x[k], y[k], piece, PutAction::Xor));
    }
    if (frame % 4 == 0) screen.fillBox(frame * 20, 470, frame * 20 + 30, 479, frame % 16);
    ASSERT_TRUE(picture.changesKnown()) << "frame " << frame;
    const std::vector<PixelRect> whole = changedRects(picture, shown);
    ASSERT_EQ(changedRects(picture, shown, &picture.changed), whole) << "frame " << frame;
    rectsSeen += whole.size();
    for (const PixelRect& r : whole) {
      for (int row = r.y; row < r.y + r.height; ++row) {
        std::memcpy(&shown.at(r.x, row), &picture.at(r.x, row), static_cast<std::size_t>(r.width));
      }
    }
    picture.changed.clear(picture.version);
  }
  EXPECT_GT(rectsSeen, 30u) << "every frame changed somewhere";
  EXPECT_EQ(shown.pixels, picture.pixels);
}

TEST(ChangedArea, AChangeAtTheEdgeIsSeenAndOneItWasNotToldOfMakesItUnknown) {
  Framebuffer picture, shown;
  Screen screen(picture);
  picture.changed.clear(picture.version);
  screen.fillBox(639, 479, 700, 500, 12);  // cut to the picture's last pixel
  ASSERT_TRUE(picture.changesKnown());
  EXPECT_EQ(changedRects(picture, shown, &picture.changed),
            (std::vector<PixelRect>{{639, 479, 1, 1}}));

  screen.setPixel(5, 5, 3);  // an operation that keeps no record
  EXPECT_FALSE(picture.changesKnown());
  screen.fillBox(0, 0, 1, 1, 2);
  EXPECT_FALSE(picture.changesKnown()) << "a recorded change after it does not make up for it";
  ++picture.version;  // a change that only says the picture changed
  picture.changed.clear(picture.version - 1);
  EXPECT_FALSE(picture.changesKnown());
}

// Pixels changed and cells the record names besides them (changed or
// not): the rectangles, with the record and without, and into a list that
// held others.
struct RecordCase {
  const char* name;
  std::vector<std::pair<int, int>> changed;
  std::vector<PixelRect> alsoMarked;  // picture areas, whole cells marked
  std::vector<PixelRect> expected;
};

TEST(ChangedRects, AreTheSameWhereverTheRecordSaysItDrew) {
  const RecordCase cases[] = {
      {"a run across the record's two words (cells 63 and 64)",
       {{511, 10}, {512, 12}},
       {{480, 8, 64, 8}},
       {{511, 10, 2, 3}}},
      {"marked cells that did not change part the runs",
       {{504, 10}, {520, 11}},
       {{504, 8, 24, 8}},
       {{504, 10, 1, 1}, {520, 11, 1, 1}}},
      {"a column down the seam of the words goes through the bands",
       {{512, 4}, {512, 5}, {512, 6}, {512, 7}, {512, 8}, {512, 15}, {512, 16}, {512, 20}},
       {},
       {{512, 4, 1, 17}}},
      {"a run under a wider one stands alone",
       {{80, 7}, {88, 7}, {80, 8}},
       {{0, 0, 640, 16}},
       {{80, 7, 9, 1}, {80, 8, 1, 1}}},
      {"a run under the same cells that does not start at the band's top stands alone",
       {{80, 7}, {83, 9}},
       {},
       {{80, 7, 1, 1}, {83, 9, 1, 1}}},
      {"the very last pixel", {{639, 479}}, {{632, 472, 8, 8}}, {{639, 479, 1, 1}}},
      {"marked everywhere, nothing changed", {}, {{0, 0, kScreenWidth, kScreenHeight}}, {}},
  };
  for (const RecordCase& c : cases) {
    Framebuffer before, now;
    ChangedArea record;
    record.clear(0);
    for (const auto& [x, y] : c.changed) {
      now.at(x, y) = 5;
      record.add(x, y, x, y);
    }
    for (const PixelRect& r : c.alsoMarked)
      record.add(r.x, r.y, r.x + r.width - 1, r.y + r.height - 1);
    record.bands.back().back() |= std::uint64_t{1} << 40;  // a bit past the picture's cells
    EXPECT_EQ(changedRects(now, before), c.expected) << c.name << ", the whole picture";
    std::vector<PixelRect> reused{{1, 2, 3, 4}};
    changedRects(now, before, &record, reused);
    EXPECT_EQ(reused, c.expected) << c.name << ", where the record says";
  }
}

// Random changes and a record that names each changed cell and random
// others: the same rectangles as the whole comparison, frame after frame.
TEST(ChangedRects, ARecordWithCellsThatDidNotChangeGivesTheRectanglesOfTheWholeComparison) {
  Framebuffer before, now;
  std::uint32_t seed = 3;
  const auto next = [&seed](std::uint32_t below) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % below;
  };
  for (int frame = 0; frame < 200; ++frame) {
    ChangedArea record;
    record.clear(0);
    for (int k = static_cast<int>(next(40)); k > 0; --k) {
      const int x = static_cast<int>(next(kScreenWidth)), y = static_cast<int>(next(kScreenHeight));
      const int right = std::min(kScreenWidth - 1, x + static_cast<int>(next(20)));
      const int bottom = std::min(kScreenHeight - 1, y + static_cast<int>(next(12)));
      const auto colour = static_cast<std::uint8_t>(next(16));
      for (int row = y; row <= bottom; ++row)
        std::fill(&now.at(x, row), &now.at(right, row) + 1, colour);
      record.add(x, y, right, bottom);
    }
    for (int k = static_cast<int>(next(30)); k > 0; --k) {
      const int x = static_cast<int>(next(kScreenWidth)), y = static_cast<int>(next(kScreenHeight));
      record.add(x, y, x + static_cast<int>(next(30)), y + static_cast<int>(next(30)));
    }
    const std::vector<PixelRect> whole = changedRects(now, before);
    ASSERT_EQ(changedRects(now, before, &record), whole) << "frame " << frame;
    for (const PixelRect& r : whole) copyRect(now, r, before);
    ASSERT_EQ(before.pixels, now.pixels) << "frame " << frame;
  }
}

}  // namespace
}  // namespace zok
