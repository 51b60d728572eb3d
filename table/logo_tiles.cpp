/*
 * Cuts a logo already drawn on the screen into square tiles and moves them about by Xor puts.
 * Cutting only reads the screen, so the logo stays visible, and a tile's first move erases it from
 * the spot where it was cut. The pictures live in the game's shared slots, so a new cut overwrites
 * those of the one before.
 */
#include "table/logo_tiles.hpp"

#include <cmath>

#include "table/arithmetic.hpp"
#include "table/presentation.hpp"

namespace zok {
namespace {

constexpr int kLastTileColumn = 88, kLastTileRow = 33;
constexpr int kLeftLimit = 30, kRightLimit = 610, kTopLimit = 30, kBottomLimit = 450;
constexpr int kHomingDivisor = 9;

bool squareHasInk(const Screen& screen, int x0, int y0) {
  for (int x = x0; x < x0 + kTileSize; ++x) {
    for (int y = y0; y < y0 + kTileSize; ++y) {
      if (screen.readPixel(x, y) != 0) return true;
    }
  }
  return false;
}

int randomStep(Random& random, const TileCut& cut) {
  int step =
      static_cast<int>(std::floor(random.randomUnit() * static_cast<float>(cut.stepChoices))) +
      cut.slowestStep;
  // With 12 choices and a slowest step of 1, a first number of 0.5 gives 6 + 1 = 7, and a second
  // of 0.3 makes it -7.
  if (random.randomUnit() < 0.6f) step = -step;
  return step;
}

}  // namespace

LogoTiles cutLogoTiles(Game& g, const TileCut& cut) {
  Screen& screen = g.p.screen;
  LogoTiles tiles;
  for (int tx = 0; tx <= kLastTileColumn; tx += kTileSize) {
    for (int ty = 0; ty <= kLastTileRow; ty += kTileSize) {
      const int x = cut.logoX + tx, y = cut.logoY + ty;
      // The grid has 9 columns of 4 squares, 36 in all, for 30 slots; the count is tested first so
      // that neither list nor slots overrun.
      if (tiles.count == kMaxTiles || !squareHasInk(screen, x, y)) continue;
      LogoTile& tile = tiles.list[tiles.count++];
      // Taken after the increment, so list index 0 owns slot 1.
      tile.slot = tiles.count;
      // A refused capture is the platform's report; the cut goes on, as it did.
      static_cast<void>(getBlock(screen, x, y, x + kTileSize - 1, y + kTileSize - 1,
                                 g.pics.logoPieces.slot(tile.slot)));
      tile.x = x;
      tile.y = y;
      tile.homeX = x + cut.homeShiftX;
      tile.homeY = y + cut.homeShiftY;
      tile.stepX = randomStep(g.p.random, cut);
      tile.stepY = randomStep(g.p.random, cut);
      g.p.random.reseedRandom();
    }
  }
  return tiles;
}

void putTile(Game& g, const LogoTile& tile) {
  put(g, tile.x, tile.y, g.pics.logoPieces.picture(tile.slot), PutAction::Xor);
}

void moveTile(Game& g, LogoTile& tile) {
  // Xor erases only at the very position of the last put, so this must come before x or y changes.
  putTile(g, tile);
  tile.x += tile.stepX;
  // The tile is not pulled back to the limit: from 605 with step 8 it is drawn once at 613, then
  // returns to 605.
  if (tile.x > kRightLimit || tile.x < kLeftLimit) tile.stepX = -tile.stepX;
  tile.y += tile.stepY;
  if (tile.y > kBottomLimit || tile.y < kTopLimit) tile.stepY = -tile.stepY;
  putTile(g, tile);
}

void aimTileHome(LogoTile& tile) {
  // A distance of 20 gives 2, made 3 by the lowest bit; -5 gives -1. The step is never 0, and near
  // home it may overshoot, which the next aim corrects.
  tile.stepX = floorDiv(tile.homeX - tile.x, kHomingDivisor) | 1;
  tile.stepY = floorDiv(tile.homeY - tile.y, kHomingDivisor) | 1;
}

void moveTiles(Game& g, LogoTiles& tiles) {
  for (int k = 0; k < tiles.count; ++k) moveTile(g, tiles.list[k]);
}

void homeTiles(Game& g, LogoTiles& tiles) {
  for (int k = 0; k < tiles.count; ++k) {
    aimTileHome(tiles.list[k]);
    moveTile(g, tiles.list[k]);
  }
}

}  // namespace zok
