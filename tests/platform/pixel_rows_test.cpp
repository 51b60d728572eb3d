#include "platform/pixel_rows.hpp"

#include <gtest/gtest.h>

#include <array>

namespace zok {
namespace {

// Every byte of bits in two colours: a set bit gives the colour, bit 7 the
// leftmost pixel; nothing past the eight pixels is written.
TEST(PutBits, SetBitsTakeTheColourLeftmostFirst) {
  for (const std::uint8_t colour : {std::uint8_t{1}, std::uint8_t{15}}) {
    for (int bits = 0; bits < 256; ++bits) {
      std::array<std::uint8_t, 9> line;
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
    std::array<std::uint8_t, 8> pixels;
    std::uint8_t expected = 0;
    for (int px = 0; px < 8; ++px) {
      pixels[px] = kValues[(seed / (px % 3 == 0 ? 1 : px % 3 == 1 ? 6 : 36) + px) % 6];
      if (pixels[px] != 0) expected |= static_cast<std::uint8_t>(0x80 >> px);
    }
    EXPECT_EQ(inkOf(pixels.data()), kSpread[expected]) << seed;
  }
}

}  // namespace
}  // namespace zok
