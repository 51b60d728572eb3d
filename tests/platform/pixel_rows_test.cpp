#include "platform/pixel_rows.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace zok {
namespace {

// Every byte of bits in two colours: a set bit gives the colour, bit 7 the
// leftmost pixel; nothing past the eight pixels is written.
TEST(PutBits, SetBitsTakeTheColourLeftmostFirst) {
  for (const std::uint8_t colour : {std::uint8_t{1}, std::uint8_t{15}}) {
    for (int bits = 0; bits < 256; ++bits) {
      std::array<std::uint8_t, 9> line{};
      line.fill(0xEE);
      putBits(line.data(), static_cast<std::uint8_t>(bits), colour);
      for (int px = 0; px < 8; ++px) {
        ASSERT_EQ(line[px], (bits & (0x80 >> px)) ? colour : 0) << bits << " pixel " << px;
      }
      EXPECT_EQ(line[8], 0xEE);
    }
  }
}

// Ink is any pixel not 0, whatever its value (also the top bit alone).
TEST(InkOf, MarksEveryPixelThatIsNotZero) {
  constexpr std::array<std::uint8_t, 6> kValues{0, 1, 7, 15, 0x80, 0xFF};
  for (std::size_t seed = 0; seed < 6 * 6 * 6; ++seed) {
    std::array<std::uint8_t, 8> pixels{};
    std::uint8_t expected = 0;
    for (int px = 0; px < 8; ++px) {
      pixels[px] = kValues[(seed / (px % 3 == 0 ? 1 : px % 3 == 1 ? 6 : 36) + px) % 6];
      if (pixels[px] != 0) expected |= static_cast<std::uint8_t>(0x80 >> px);
    }
    EXPECT_EQ(inkOf(pixels.data()), kSpread[expected]) << seed;
  }
}

// Rows of several widths with differences at chosen pixels: none, one at
// either end, within or across pieces of eight.
TEST(RowDifferences, FindTheFirstAndLastDifferingPixel) {
  struct Case {
    int width;
    std::vector<int> differing;
    int first, last;
  } cases[] = {
      {0, {}, 0, -1},    {1, {}, 1, -1},     {1, {0}, 0, 0},       {7, {3}, 3, 3},
      {8, {0, 7}, 0, 7}, {9, {8}, 8, 8},     {17, {2, 12}, 2, 12}, {24, {9, 10}, 9, 10},
      {40, {}, 40, -1},  {40, {39}, 39, 39}, {40, {0}, 0, 0},      {33, {16, 17, 31}, 16, 31},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> a(static_cast<std::size_t>(c.width), 5), b = a;
    for (int px : c.differing) b[static_cast<std::size_t>(px)] = 6;
    EXPECT_EQ(firstDifference(a.data(), b.data(), c.width), c.first) << c.width;
    EXPECT_EQ(lastDifference(a.data(), b.data(), c.width), c.last) << c.width;
  }
}

// The fill's marks: every width up to beyond two pieces of sixteen, from any
// start, each pixel combined once (pieces that overlap give the same) and
// nothing beside the row touched.
TEST(CombineRow, OrAndAndTouchEachPixelOfTheRowAlone) {
  for (int width = 0; width <= 40; ++width) {
    for (int start = 0; start < 3; ++start) {
      std::array<std::uint8_t, 48> row{};
      for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<std::uint8_t>(i % 16);
      const std::array<std::uint8_t, 48> before = row;
      orRow(row.data() + start, width, 0x10);
      for (int i = 0; i < 48; ++i) {
        const bool inside = i >= start && i < start + width;
        ASSERT_EQ(row[i], inside ? before[i] | 0x10 : before[i]) << width << " at " << i;
      }
      andRow(row.data() + start, width, 0x0F);
      ASSERT_EQ(row, before) << width;
    }
  }
}

}  // namespace
}  // namespace zok
