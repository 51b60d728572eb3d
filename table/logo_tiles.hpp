#pragma once
// The logo taken apart into its 11 x 11 squares that hold ink: each becomes a
// tile with a picture, a home, a position and a step per frame. The title
// screen scatters and gathers them, the idle effect of the table bursts and
// returns them; both cut, move and home the tiles in the same way.
#include <array>

#include "game/game.hpp"

namespace zok {

inline constexpr int kTileSize = 11;
inline constexpr int kMaxTiles = 30;

struct LogoTile {
  int slot = 0;  // picture slot 1-30 of the logo pieces
  int homeX = 0, homeY = 0;
  int x = 0, y = 0;
  int stepX = 0, stepY = 0;
};

struct LogoTiles {
  std::array<LogoTile, kMaxTiles> list{};
  int count = 0;
};

// Where the logo lies, where its tiles belong and how fast they set off.
struct TileCut {
  int logoX = 0, logoY = 0;            // top-left corner of the logo on the screen
  int homeShiftX = 0, homeShiftY = 0;  // home = the square's corner + shift
  int slowestStep = 1;                 // step magnitudes slowestStep ...
  int stepChoices = 12;                // ... slowestStep + stepChoices - 1
};

// Cuts the logo on the screen into tiles: the squares column by column
// (tx = 0, 11, ... 88), top to bottom within a column (ty = 0, 11, 22, 33);
// a square with a pixel other than 0 takes the next picture slot, is captured
// there and gets its home and a random step on each axis, ⌊r × stepChoices⌋ +
// slowestStep, negative when a further random number is below 0.6; then the
// generator is reseeded from the clock. The game's logo gives exactly 30
// tiles; further squares of other art stay whole.
LogoTiles cutLogoTiles(Game& g, const TileCut& cut);

// Puts the tile at its position with Xor (drawing or erasing it).
void putTile(Game& g, const LogoTile& tile);
// Erases the tile, moves it by its step, reverses a step that took it beyond
// x 30-610 or y 30-450, and draws it at the new place.
void moveTile(Game& g, LogoTile& tile);
// Aims the tile at its home: a ninth of the way, rounded down and made odd,
// so that a tile at home steps back and forth by one pixel.
void aimTileHome(LogoTile& tile);

// One frame of every tile: moved on, or aimed home and moved.
void moveTiles(Game& g, LogoTiles& tiles);
void homeTiles(Game& g, LogoTiles& tiles);

}  // namespace zok
