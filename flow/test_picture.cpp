/*
 * Draws one fixed picture, then polls keyboard and mouse in a loop and writes what arrives into
 * text rows 26 and 27. Escape is tested before the echo, so it leaves without being shown.
 */
#include "flow/test_picture.hpp"

#include <cstdio>
#include <string>

#include "platform/cp437.hpp"
#include "platform/image_block.hpp"

namespace zok {
namespace {

void drawShapes(Screen& screen) {
  screen.drawBox(0, 0, 639, 479, 15);
  for (int c = 1; c < 16; ++c) {
    screen.setTextColor(c);
    screen.locate(2 + c, 3);
    screen.printText("Farbe " + std::to_string(c) + ": " + "Drücke eine Taste ! äöüÄÖÜß"_cp.str());
  }
  for (int i = 0; i < 16; ++i) screen.drawLine(360, 40, 360 + i * 16, 200, i);
  screen.fillBox(400, 220, 480, 300, 1);
  screen.drawBox(400, 220, 480, 300, 14);
  screen.drawCircle(560, 260, 40, 15);
  // The fill spreads until it meets colour 15, so the closed circle in that colour has to be drawn
  // first.
  screen.paintRegion(560, 260, 4, 15);
  std::vector<std::int16_t> block(blockWords(81, 81));
  getBlock(screen, 400, 220, 480, 300, block);
  putBlock(screen, 400, 320, block, PutAction::Pset);
  // This copy overlaps the one above from x = 440 to 480 and y = 340 to 400; there Xor mixes the
  // two, and equal colours turn black.
  putBlock(screen, 440, 340, block, PutAction::Xor);
}

}  // namespace

void showTestPicture(Platform& p) {
  drawShapes(p.screen);
  p.screen.setTextColor(15);
  p.screen.locate(28, 3);
  p.screen.printText("Escape beendet.");
  p.mouse.mouseInit();
  int show = 1;
  p.mouse.mouseShow(show);
  int lastButtons = 0;
  for (;;) {
    const std::string key = p.keyboard.readKey();
    if (key == "\x1b") return;
    if (!key.empty()) {
      char text[40];
      // A key of one character shows 0 as its second number. The trailing blanks wipe out what a
      // longer text left there.
      std::snprintf(text, sizeof text, "Taste: %3d %3d   ", static_cast<unsigned char>(key[0]),
                    key.size() > 1 ? static_cast<unsigned char>(key[1]) : 0);
      p.screen.locate(26, 3);
      p.screen.printText(text);
    }
    p.mouse.mousePoll();
    // A held button is reported once, a release not at all; going from 1 to 3 reports again.
    if (p.mouse.mouseButtons != lastButtons && p.mouse.mouseButtons != 0) {
      char text[40];
      std::snprintf(text, sizeof text, "Klick %d bei %3d,%3d   ", p.mouse.mouseButtons,
                    p.mouse.mouseX, p.mouse.mouseY);
      p.screen.locate(27, 3);
      p.screen.printText(text);
    }
    lastButtons = p.mouse.mouseButtons;
  }
}

}  // namespace zok
