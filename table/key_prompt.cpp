#include "table/key_prompt.hpp"

#include "platform/cp437.hpp"

namespace zok {
namespace {

constexpr int kPromptRow = 29, kPromptColumn = 30;
constexpr double kBlinkSeconds = 0.3;
constexpr int kKeysDiscarded = 50;

void printAt(Game& g, int row, int column, int colour, std::string_view text) {
  Screen& screen = g.p.screen;
  screen.locate(row, column);
  screen.setTextColor(colour);
  screen.printText(text);
}

}  // namespace

void discardWaitingKeys(Game& g) {
  for (int i = 0; i < kKeysDiscarded; ++i) g.p.keyboard.readKey();
}

std::string blinkPrompt(Game& g, int row, int column, std::string_view text, double shownSeconds,
                        double blankSeconds) {
  printAt(g, row, column, 14, text);
  g.p.screen.setTextColor(15);
  g.p.clock.waitSeconds(shownSeconds);
  printAt(g, row, column, 12, std::string(text.size(), ' '));
  g.p.clock.waitSeconds(blankSeconds);
  return g.p.keyboard.readKey();
}

void blinkKeyPrompt(Game& g) {
  announce(g.p.speech, SpeechKind::Screen, Said::PressAnyKey);
  for (;;) {
    g.p.mouse.mousePoll();
    const bool buttonDown = g.p.mouse.mouseButtons != 0;
    const std::string key =
        blinkPrompt(g, kPromptRow, kPromptColumn, tr(g.p, "Drücke eine Taste !"_cp), kBlinkSeconds,
                    kBlinkSeconds);
    if (!key.empty() || buttonDown) break;
  }
  g.p.screen.setTextColor(15);
}

}  // namespace zok
