// The idle effect of the human's turn: the logo bursts into pieces and
// gathers again until the player does something.
#include <array>
#include <cmath>

#include "table/animations.hpp"
#include "table/arithmetic.hpp"
#include "table/presentation.hpp"

namespace zok {
namespace {

constexpr int kLogoX = 280, kLogoY = 140;
constexpr int kPieceSize = 11;
constexpr int kMaxPieces = 30;
constexpr double kBurstSeconds = 10;
constexpr double kReturnSeconds = 9;

struct Piece {
  int slot = 0;
  int homeX = 0, homeY = 0;
  int x = 0, y = 0;
  int dx = 0, dy = 0;
};

struct Pieces {
  std::array<Piece, kMaxPieces> list{};
  int count = 0;
};

bool squareHasInk(const Screen& screen, int x0, int y0) {
  for (int x = x0; x < x0 + kPieceSize; ++x) {
    for (int y = y0; y < y0 + kPieceSize; ++y) {
      if (screen.readPixel(x, y) != 0) return true;
    }
  }
  return false;
}

// 1-12 pixels per move, towards the left or up with a chance of 0.6.
int burstSpeed(Random& random) {
  int speed = static_cast<int>(std::floor(random.randomUnit() * 12)) + 1;
  if (random.randomUnit() < 0.6f) speed = -speed;
  return speed;
}

// The logo on a cleared patch, taken apart into its non-empty squares, each
// with a random velocity. The game's logo gives exactly 30 pieces; the store
// has room for no more, so further squares of other art are left whole.
Pieces cutLogo(Game& g) {
  Screen& screen = g.p.screen;
  screen.fillBox(278, 138, 370, 182, 0);
  put(g, kLogoX, kLogoY, g.pics.logo, PutAction::Xor);
  g.p.random.reseedRandom();
  Pieces pieces;
  for (int tx = 0; tx <= 88; tx += kPieceSize) {
    for (int ty = 0; ty <= 33; ty += kPieceSize) {
      const int x = kLogoX + tx, y = kLogoY + ty;
      if (pieces.count == kMaxPieces || !squareHasInk(screen, x, y)) continue;
      Piece& piece = pieces.list[pieces.count++];
      piece.slot = pieces.count;
      getBlock(screen, x, y, x + kPieceSize - 1, y + kPieceSize - 1,
               g.pics.logoPieces.slot(piece.slot));
      piece.homeX = piece.x = x;
      piece.homeY = piece.y = y;
      piece.dx = burstSpeed(g.p.random);
      piece.dy = burstSpeed(g.p.random);
      g.p.random.reseedRandom();
    }
  }
  return pieces;
}

void whistle(Game& g) {
  tone(g, 1600, 0.5);
  for (int f = 1400; f >= 75; f -= 25) tone(g, f, 0.05);
}

void putPiece(Game& g, const Piece& piece) {
  put(g, piece.x, piece.y, g.pics.logoPieces.slot(piece.slot), PutAction::Xor);
}

// Erase, move, bounce off the limits, draw again.
void movePiece(Game& g, Piece& piece) {
  putPiece(g, piece);
  piece.x += piece.dx;
  if (piece.x > 610 || piece.x < 30) piece.dx = -piece.dx;
  piece.y += piece.dy;
  if (piece.y > 450 || piece.y < 30) piece.dy = -piece.dy;
  putPiece(g, piece);
}

// A ninth of the way home, rounded down, made odd so that it is never 0.
int homingStep(int home, int at) {
  return floorDiv(home - at, 9) | 1;
}

// A key (read, and so consumed) or a sideways move of the pointer.
bool playerIsBack(Game& g, int rememberedX) {
  if (!g.p.keyboard.readKey().empty()) return true;
  g.p.mouse.mousePoll();
  return g.p.mouse.mouseX != rememberedX;
}

// Runs passes over all pieces for the given time; true if stopped.
bool burst(Game& g, Pieces& pieces, int rememberedX) {
  const float start = g.p.clock.clockSeconds();
  while (Clock::elapsed(start, g.p.clock.clockSeconds()) < kBurstSeconds) {
    for (int k = 0; k < pieces.count; ++k) movePiece(g, pieces.list[k]);
    if (playerIsBack(g, rememberedX)) return true;
  }
  return false;
}

bool gather(Game& g, Pieces& pieces, int rememberedX) {
  const float start = g.p.clock.clockSeconds();
  while (Clock::elapsed(start, g.p.clock.clockSeconds()) < kReturnSeconds) {
    for (int k = 0; k < pieces.count; ++k) {
      Piece& piece = pieces.list[k];
      piece.dx = homingStep(piece.homeX, piece.x);
      piece.dy = homingStep(piece.homeY, piece.y);
      movePiece(g, piece);
    }
    g.p.clock.waitRetrace();
    if (playerIsBack(g, rememberedX)) return true;
  }
  return false;
}

}  // namespace

void logoShatter(Game& g) {
  g.p.mouse.mousePoll();
  const int rememberedX = g.p.mouse.mouseX;
  hidePointer(g);
  for (;;) {
    Pieces pieces = cutLogo(g);
    whistle(g);
    if (burst(g, pieces, rememberedX) || gather(g, pieces, rememberedX)) {
      for (int k = 0; k < pieces.count; ++k) putPiece(g, pieces.list[k]);
      break;
    }
    // A key that came after the last test ends the effect with the logo whole.
    if (!g.p.keyboard.readKey().empty()) break;
  }
  showPointer(g);
  g.s.idleSince = g.p.clock.clockSeconds();
}

}  // namespace zok
