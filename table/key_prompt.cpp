#include "table/key_prompt.hpp"

#include <string>

#include "platform/cp437.hpp"

namespace zok {
namespace {

constexpr int kPromptRow = 29, kPromptColumn = 30;
constexpr double kBlinkSeconds = 0.3;
constexpr int kKeysDiscarded = 50;

void printPrompt(Game& g, int colour, std::string_view text) {
  Screen& screen = g.p.screen;
  screen.locate(kPromptRow, kPromptColumn);
  screen.setTextColor(colour);
  screen.printText(text);
}

}  // namespace

void discardWaitingKeys(Game& g) {
  for (int i = 0; i < kKeysDiscarded; ++i) g.p.keyboard.readKey();
}

void blinkKeyPrompt(Game& g) {
  constexpr std::string_view kPrompt = "Drücke eine Taste !"_cp;
  const std::string blanks(kPrompt.size(), ' ');
  for (;;) {
    g.p.mouse.mousePoll();
    const bool buttonDown = g.p.mouse.mouseButtons != 0;
    printPrompt(g, 14, kPrompt);
    g.p.screen.setTextColor(15);
    g.p.clock.waitSeconds(kBlinkSeconds);
    printPrompt(g, 12, blanks);
    g.p.clock.waitSeconds(kBlinkSeconds);
    if (!g.p.keyboard.readKey().empty() || buttonDown) break;
  }
  g.p.screen.setTextColor(15);
}

}  // namespace zok
