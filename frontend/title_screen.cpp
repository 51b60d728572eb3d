#include "frontend/title_screen.hpp"

#include "frontend/big_font.hpp"
#include "platform/cp437.hpp"
#include "table/logo_tiles.hpp"

namespace zok {
namespace {

constexpr int kLogoX = 300, kLogoY = 220;
constexpr double kScatterSeconds = 6;
constexpr double kGatherSeconds = 5;

// R I X - M O L from column 34, each letter in a colour of its own.
void printMakersLabel(Game& g) {
  constexpr char kLetters[] = "RIX-MOL";
  constexpr int kColours[] = {10, 14, 12, 11, 12, 14, 10};
  Screen& screen = g.p.screen;
  screen.locate(6, 34);
  for (int i = 0; i < 7; ++i) {
    screen.setTextColor(kColours[i]);
    screen.printText(std::string_view(&kLetters[i], 1));
    if (i < 6) screen.printText(" ");
  }
}

void drawTitleLines(Game& g) {
  drawShadowedBigText(g, tr(g.p, "V e r s i o n  3.1"), 8, 12, 233, 303);
  g.p.screen.setTextColor(15);
  drawShadowedBigText(g, tr(g.p, "Wer zuerst 300 Punkte erreicht, hat verloren."), 8, 15, 101, 336);
}

// Frames of the tiles for the given time, one retrace each.
template <typename Frame>
void runTileFrames(Game& g, double seconds, Frame frame) {
  const float start = g.p.clock.clockSeconds();
  while (Clock::elapsed(start, g.p.clock.clockSeconds()) < seconds) {
    frame();
    g.p.clock.waitRetrace();
  }
}

}  // namespace

void titleScreen(Game& g) {
  printMakersLabel(g);
  drawTitleLines(g);
  g.p.random.reseedRandom();
  // The tiles set off 2-12 pixels a frame and belong 30 left and 50 up.
  LogoTiles tiles = cutLogoTiles(g, {.logoX = kLogoX,
                                     .logoY = kLogoY,
                                     .homeShiftX = -30,
                                     .homeShiftY = -50,
                                     .slowestStep = 2,
                                     .stepChoices = 11});
  runTileFrames(g, kScatterSeconds, [&] { moveTiles(g, tiles); });
  runTileFrames(g, kGatherSeconds, [&] { homeTiles(g, tiles); });
  g.p.screen.clearScreen();
}

}  // namespace zok
