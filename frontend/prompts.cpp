#include "frontend/prompts.hpp"

#include "platform/cp437.hpp"

namespace zok {

std::string blinkPrompt(Game& g, int row, int column, std::string_view text, double shownSeconds,
                        double blankSeconds) {
  Screen& screen = g.p.screen;
  screen.locate(row, column);
  screen.setTextColor(14);
  screen.printText(text);
  screen.setTextColor(15);
  g.p.clock.waitSeconds(shownSeconds);
  screen.locate(row, column);
  screen.setTextColor(12);
  screen.printText(std::string(text.size(), ' '));
  g.p.clock.waitSeconds(blankSeconds);
  return g.p.keyboard.readKey();
}

void discardWaitingKeys(Game& g) {
  for (int n = 0; n < 50; ++n) g.p.keyboard.readKey();
}

void pressAnyKey(Game& g) {
  discardWaitingKeys(g);
  for (;;) {
    g.p.mouse.mousePoll();
    const bool buttonDown = g.p.mouse.mouseButtons != 0;
    const std::string key = blinkPrompt(g, 29, 30, "Drücke eine Taste !"_cp, 0.3, 0.3);
    if (!key.empty() || buttonDown) break;
  }
  g.p.screen.setTextColor(15);
}

}  // namespace zok
