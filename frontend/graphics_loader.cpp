/*
 * Fills the picture stores in g.pics in two steps that share no data. loadGraphics reads the three
 * number files one after another, drawing the progress bar as the card pictures arrive, and takes
 * the logo from the program itself. loadBadge does the same for the badge and wipes the logo off
 * the screen, so it belongs after loadGraphics.
 */
#include "frontend/graphics_loader.hpp"

#include <algorithm>

#include "frontend/big_font.hpp"
#include "frontend/builtin_images.hpp"
#include "game/game.hpp"
#include "platform/cp437.hpp"
#include "platform/number_file.hpp"

namespace zok {
namespace {

constexpr int kCardPictures = 61;
constexpr int kTurnFrames = 5;
constexpr int kProgressLeft = 75, kProgressStep = 8;

void drawLoadingScreen(Game& g) {
  const std::string_view message = tr(g.p, "Lese Grafik-Daten ein .....");
  // The shadow must come first, as the white text is drawn over it.
  drawBigText(g, message, 8, 4, 171, 145);
  drawBigText(g, message, 15, 4, 170, 144);
  Screen& s = g.p.screen;
  s.drawBox(69, 74, 566, 116, 15);
  for (int i = 1; i <= 4; ++i) s.drawBox(70 + i, 75 + i, 565 - i, 115 - i, 1);
}

// The card pictures, one tick and one red block of the bar each; then the
// turn frames without progress.
void readCardPictures(Game& g, NumberFile& file) {
  int x = kProgressLeft;
  for (int n = 1; n <= kCardPictures; ++n) {
    file.readWords(g.pics.cards.slot(n));
    g.p.clock.waitSeconds(0.01);
    // The last block starts at 75 + 60 * 8 = 555 and ends at 561, the right side of the innermost
    // frame box (565 - 4), so picture count, step and frame must change together.
    g.p.screen.fillBox(x, 80, x + 6, 110, 4);
    x += kProgressStep;
  }
  for (int k = 1; k <= kTurnFrames; ++k) file.readWords(g.pics.turnFrames.slot(k));
}

template <std::size_t N>
void copyBuiltin(const std::array<std::int16_t, N>& words, std::vector<std::int16_t>& store) {
  store.assign(words.begin(), words.end());
}

}  // namespace

void loadGraphics(Game& g) {
  g.p.mouse.mouseInit();
  // Opened before anything is drawn, so that a missing file is reported without a loading screen.
  NumberFile cards = NumberFile::open(g.p.files, kCardPicturesFile);
  drawLoadingScreen(g);
  g.p.clock.sleepSeconds(1);
  readCardPictures(g, cards);
  cards.close();

  NumberFile buttons = NumberFile::open(g.p.files, kButtonPicturesFile);
  buttons.readWords(g.pics.weiterButton);
  buttons.readWords(g.pics.zokButton);
  buttons.readWords(g.pics.colorBox);
  buttons.close();

  NumberFile plusFour = NumberFile::open(g.p.files, kPlusFourPictureFile);
  plusFour.readWords(g.pics.plusFour);
  plusFour.close();

  g.p.screen.clearScreen();
  copyBuiltin(kBuiltinLogo, g.pics.logo);
  // A refused put is the platform's report; the loading goes on, as it did.
  static_cast<void>(putBlock(g.p.screen, 300, 220, g.pics.logo, PutAction::Xor));
}

void loadBadge(Game& g) {
  copyBuiltin(kBuiltinBadge, g.pics.badge);
  g.p.screen.clearScreen();
}

}  // namespace zok
