/*
 * Checks how the logo is cut into square tiles and how these move and find their way home.
 * cutLogoTiles reads the logo from the screen, so a test has to put it there first; each tile then
 * refers to its picture by a slot in logoPieces. moveTile and aimTileHome work on one tile's place
 * and step, and putTile draws with a reversible action, which lets a second put undo the first.
 */
#include "table/logo_tiles.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "table/presentation.hpp"
#include "tests/table/table_test_support.hpp"

namespace zok {
namespace {

class LogoTilesTest : public test::TableTest {};

TEST_F(LogoTilesTest, TheInkedSquaresBecomeTilesColumnByColumnWithTheirHomesAndSteps) {
  put(g, 300, 220, g.pics.logo, PutAction::Xor);
  const LogoTiles tiles = cutLogoTiles(g, {.logoX = 300,
                                           .logoY = 220,
                                           .homeShiftX = -30,
                                           .homeShiftY = -50,
                                           .slowestStep = 2,
                                           .stepChoices = 11});
  // Eight columns of four squares make 32, less the two without ink.
  ASSERT_EQ(tiles.count, 30);
  int n = 0;
  for (int tx = 0; tx <= 77; tx += 11) {
    for (int ty = 0; ty <= 33; ty += 11) {
      // Like the game's logo, the squares at (11, 11) and (66, 11) and the
      // last column hold no ink.
      if ((tx == 11 || tx == 66) && ty == 11) continue;
      const LogoTile& tile = tiles.list[n++];
      SCOPED_TRACE(testing::Message() << "square " << tx << "," << ty);
      // n has already been increased, so slots are numbered from 1 while the list starts at 0.
      EXPECT_EQ(tile.slot, n);
      EXPECT_EQ(tile.x, 300 + tx);
      EXPECT_EQ(tile.y, 220 + ty);
      EXPECT_EQ(tile.homeX, 270 + tx);
      EXPECT_EQ(tile.homeY, 170 + ty);
      for (int step : {tile.stepX, tile.stepY}) {
        // Eleven choices from 2 upward give sizes 2 to 12, with either sign.
        EXPECT_GE(std::abs(step), 2);
        EXPECT_LE(std::abs(step), 12);
      }
      const auto piece = g.pics.logoPieces.slot(tile.slot);
      EXPECT_EQ(blockPixel(piece, 5, 5), screen().readPixel(300 + tx + 5, 220 + ty + 5));
    }
  }
}

TEST_F(LogoTilesTest, ATileBeyondALimitHasItsStepReversed) {
  // moveTile draws the tile, so slot 1 needs a picture even though only the numbers are checked.
  ASSERT_TRUE(getBlock(screen(), 0, 0, 10, 10, g.pics.logoPieces.slot(1)));
  LogoTile tile{.slot = 1, .x = 609, .y = 100, .stepX = 12, .stepY = -3};
  moveTile(g, tile);
  EXPECT_EQ(tile.x, 621);
  EXPECT_EQ(tile.stepX, -12);
  EXPECT_EQ(tile.y, 97);
  moveTile(g, tile);
  EXPECT_EQ(tile.x, 609);
  // Reversing again at 609 would send the tile back out; the step turns only when the new place is
  // beyond the limit.
  EXPECT_EQ(tile.stepX, -12) << "back inside, the step stays";
  LogoTile high{.slot = 1, .x = 100, .y = 31, .stepX = 1, .stepY = -5};
  moveTile(g, high);
  EXPECT_EQ(high.y, 26);
  EXPECT_EQ(high.stepY, 5);
}

TEST_F(LogoTilesTest, AimingHomeTakesANinthRoundedDownAndMadeOdd) {
  struct Case {
    // The distance is divided by 9, rounded down, and an even result is raised by one. -100 gives
    // -12 and then -11; 18 gives 2 and then 3; 0 gives 1, so the step is not zero even at home.
    int homeMinusAt;
    int step;
  } cases[] = {{-100, -11}, {4, 1}, {0, 1}, {-1, -1}, {9, 1}, {18, 3}, {-9, -1}, {-10, -1}};
  for (const Case& c : cases) {
    LogoTile tile{.homeX = 300, .homeY = 200, .x = 300 - c.homeMinusAt, .y = 200 - c.homeMinusAt};
    aimTileHome(tile);
    EXPECT_EQ(tile.stepX, c.step) << c.homeMinusAt;
    EXPECT_EQ(tile.stepY, c.step) << c.homeMinusAt;
  }
}

TEST_F(LogoTilesTest, MovingATileTwiceOverTheSameSpotLeavesThePictureAsItWas) {
  put(g, 300, 220, g.pics.logo, PutAction::Xor);
  LogoTiles tiles = cutLogoTiles(g, {.logoX = 300, .logoY = 220});
  const Framebuffer before = picture();
  for (int k = 0; k < tiles.count; ++k) putTile(g, tiles.list[k]);
  // With Xor, putting a piece over its own picture gives 0, so the whole 90 by 40 area is blank;
  // the second round of puts brings it back.
  EXPECT_EQ(test::countColour(picture(), 300, 220, 389, 259, 0), 90 * 40)
      << "erased square by square";
  for (int k = 0; k < tiles.count; ++k) putTile(g, tiles.list[k]);
  EXPECT_EQ(test::countDifferences(picture(), before), 0);
}

}  // namespace
}  // namespace zok
