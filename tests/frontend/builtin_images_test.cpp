/*
 * Compares the logo and badge compiled into the program with what the art generator draws now,
 * then checks properties of the compiled copies themselves. These are their block sizes, the
 * squares the logo is cut into, its colours and the badge's outline. The blocks are read either
 * directly with blockPixel or by putting them on a virtual screen and reading that back.
 */
#include "frontend/builtin_images.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <utility>
#include <vector>

#include "platform/image_block.hpp"
#include "tests/support/test_host.hpp"
#include "tools/art/art_pictures.hpp"

namespace zok {
namespace {

// Turns the fixed-size array into a vector so that it compares with the generator's picture in
// length as well as content.
template <std::size_t N>
std::vector<std::int16_t> asVector(const std::array<std::int16_t, N>& words) {
  return {words.begin(), words.end()};
}

TEST(BuiltinImages, AreTheArtGeneratorsPicturesOfToday) {
  const art::PictureSet set = art::drawPictureSet();
  EXPECT_EQ(asVector(kBuiltinLogo), set.logo)
      << "the drawing changed: rewrite the sources with zok_art --builtin-dir frontend";
  EXPECT_EQ(asVector(kBuiltinBadge), set.badge)
      << "the drawing changed: rewrite the sources with zok_art --builtin-dir frontend";
}

TEST(BuiltinImages, DecodeToTheirSizesFollowedByEighteenZeroWords) {
  struct Case {
    std::span<const std::int16_t> words;
    int width, height;
    std::size_t blockWordCount;
  };
  // A block has two leading words, then four bit planes with rows rounded up to whole bytes. The
  // logo's 90 pixels need 12 bytes, so 12 * 4 * 40 = 1920 bytes or 960 words, 962 in all; the
  // badge gives 7 * 4 * 50 = 1400 bytes, 702 words.
  const Case cases[] = {{kBuiltinLogo, 90, 40, 962}, {kBuiltinBadge, 50, 50, 702}};
  for (const Case& c : cases) {
    EXPECT_EQ(blockWidth(c.words), c.width);
    EXPECT_EQ(blockHeight(c.words), c.height);
    EXPECT_EQ(blockWords(c.width, c.height), c.blockWordCount);
    ASSERT_EQ(c.words.size(), c.blockWordCount + 18);
    for (std::size_t k = c.blockWordCount; k < c.words.size(); ++k) EXPECT_EQ(c.words[k], 0);
  }
}

// The title screen's cut: 11 x 11 squares column by column from the logo's
// corner at (300, 220), those with a non-black pixel becoming tiles.
TEST(BuiltinImages, LogoCutsIntoThirtyTilesLeavingTheSixKnownSquaresEmpty) {
  test::TestRig rig;
  Screen& s = rig.platform.screen;
  s.clearScreen();
  // Xor on a black screen leaves the logo's own colours, hence the clearScreen before it.
  ASSERT_TRUE(putBlock(s, 300, 220, kBuiltinLogo, PutAction::Xor));
  std::vector<std::pair<int, int>> tiles;
  for (int tx = 0; tx <= 88; tx += 11) {
    for (int ty = 0; ty <= 33; ty += 11) {
      bool filled = false;
      // The logo ends at x 389 and y 259, so the last column and row of squares reach past it and
      // read black screen there.
      for (int x = 300 + tx; x <= 310 + tx && !filled; ++x) {
        for (int y = 220 + ty; y <= 230 + ty && !filled; ++y) filled = s.readPixel(x, y) != 0;
      }
      if (filled) tiles.emplace_back(tx, ty);
    }
  }
  std::vector<std::pair<int, int>> expected;
  // Nine columns of four squares make 36. The column at 88 holds just the logo's last two pixel
  // columns and is empty, which removes four; the two squares skipped below leave 30. The order
  // must match the scan, as the lists are compared in sequence.
  for (int tx = 0; tx <= 77; tx += 11) {
    for (int ty = 0; ty <= 33; ty += 11) {
      if (ty == 11 && (tx == 11 || tx == 66)) continue;
      expected.emplace_back(tx, ty);
    }
  }
  EXPECT_EQ(tiles, expected);
  EXPECT_EQ(tiles.size(), 30u);
}

TEST(BuiltinImages, LogoUsesOnlyItsFiveColours) {
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 90; ++x) {
      const int colour = blockPixel(kBuiltinLogo, x, y);
      // Colour 0 is accepted as the background beside the five.
      EXPECT_TRUE(colour == 0 || colour == 4 || colour == 1 || colour == 2 || colour == 14 ||
                  colour == 13)
          << x << "," << y << " has colour " << colour;
    }
  }
}

// Walking in from outside along any ray from the badge's middle, the first
// pixel that is not black belongs to the white outline.
TEST(BuiltinImages, BadgeIsRingedByAWhiteCircle) {
  for (int degrees = 0; degrees < 360; degrees += 3) {
    const double angle = degrees * 3.14159265358979 / 180;
    int first = -1;
    // Starts outside the circle and steps inward by a quarter pixel. A ray that meets nothing
    // leaves first at -1 and fails.
    for (double r = 26; r >= 0 && first < 0; r -= 0.25) {
      const int x = static_cast<int>(std::lround(24 + r * std::cos(angle)));
      const int y = static_cast<int>(std::lround(24 + r * std::sin(angle)));
      // The ray can start beyond the 50 x 50 block: at 0 degrees a radius of 26 gives x = 50.
      if (x < 0 || y < 0 || x > 49 || y > 49) continue;
      const int colour = blockPixel(kBuiltinBadge, x, y);
      if (colour != 0) first = colour;
    }
    EXPECT_EQ(first, 15) << "at " << degrees << " degrees";
  }
  // The outline's four outermost points, 24 pixels from the middle at (24, 24).
  EXPECT_EQ(blockPixel(kBuiltinBadge, 24, 0), 15);
  EXPECT_EQ(blockPixel(kBuiltinBadge, 0, 24), 15);
  EXPECT_EQ(blockPixel(kBuiltinBadge, 48, 24), 15);
  EXPECT_EQ(blockPixel(kBuiltinBadge, 24, 48), 15);
}

}  // namespace
}  // namespace zok
