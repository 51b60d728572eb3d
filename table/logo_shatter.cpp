// The idle effect of the human's turn: the logo bursts into pieces and
// gathers again until the player does something.
#include "table/animations.hpp"
#include "table/logo_tiles.hpp"
#include "table/presentation.hpp"

namespace zok {
namespace {

constexpr int kLogoX = 280, kLogoY = 140;
constexpr double kBurstSeconds = 10;
constexpr double kReturnSeconds = 9;

// The logo on a cleared patch, taken apart where it lies, each tile flying
// off 1-12 pixels a move and at home where it was cut.
LogoTiles cutLogo(Game& g) {
  g.p.screen.fillBox(278, 138, 370, 182, 0);
  put(g, kLogoX, kLogoY, g.pics.logo, PutAction::Xor);
  g.p.random.reseedRandom();
  return cutLogoTiles(g, {.logoX = kLogoX, .logoY = kLogoY, .slowestStep = 1, .stepChoices = 12});
}

void whistle(Game& g) {
  tone(g, 1600, 0.5);
  for (int f = 1400; f >= 75; f -= 25) tone(g, f, 0.05);
}

// A key (read, and so consumed) or a sideways move of the pointer.
bool playerIsBack(Game& g, int rememberedX) {
  if (!g.p.keyboard.readKey().empty()) return true;
  g.p.mouse.mousePoll();
  return g.p.mouse.mouseX != rememberedX;
}

// Runs passes over all tiles for the given time; true if stopped.
bool burst(Game& g, LogoTiles& tiles, int rememberedX) {
  const float start = g.p.clock.clockSeconds();
  while (Clock::elapsed(start, g.p.clock.clockSeconds()) < kBurstSeconds) {
    moveTiles(g, tiles);
    if (playerIsBack(g, rememberedX)) return true;
  }
  return false;
}

bool gather(Game& g, LogoTiles& tiles, int rememberedX) {
  const float start = g.p.clock.clockSeconds();
  while (Clock::elapsed(start, g.p.clock.clockSeconds()) < kReturnSeconds) {
    homeTiles(g, tiles);
    g.p.clock.waitRetrace();
    if (playerIsBack(g, rememberedX)) return true;
  }
  return false;
}

}  // namespace

void logoShatter(Game& g) {
  g.p.mouse.mousePoll();
  const int rememberedX = g.p.mouse.mouseX;
  const PointerHidden hidden(g);
  for (;;) {
    LogoTiles tiles = cutLogo(g);
    whistle(g);
    if (burst(g, tiles, rememberedX) || gather(g, tiles, rememberedX)) {
      for (int k = 0; k < tiles.count; ++k) putTile(g, tiles.list[k]);
      break;
    }
    // A key that came after the last test ends the effect with the logo whole.
    if (!g.p.keyboard.readKey().empty()) break;
  }
}

}  // namespace zok
