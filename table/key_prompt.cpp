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

// The first non-blank character from `from` on, stepping by `step`.
std::string nonBlankFrom(std::string_view text, std::ptrdiff_t from, std::ptrdiff_t step) {
  for (std::ptrdiff_t i = from; i >= 0 && i < std::ssize(text); i += step) {
    const char c = text[static_cast<std::size_t>(i)];
    if (c != ' ') return std::string{c};
  }
  return "";
}

}  // namespace

AnswersOffered::AnswersOffered(Game& g, AnswerKind kind, std::vector<std::string> keys) : g_(g) {
  g.p.keyboard.offerAnswers({kind, std::move(keys), g.p.language});
}

AnswersOffered::~AnswersOffered() {
  g_.p.keyboard.offerAnswers({AnswerKind::None, {}, g_.p.language});
}

std::vector<std::string> keysNamedIn(std::string_view question) {
  std::vector<std::string> keys;
  for (std::size_t slash = question.find('/'); slash != std::string_view::npos;
       slash = question.find('/', slash + 1)) {
    const auto at = static_cast<std::ptrdiff_t>(slash);
    for (std::string key :
         {nonBlankFrom(question, at - 1, -1), nonBlankFrom(question, at + 1, 1)}) {
      if (!key.empty() && (keys.empty() || keys.back() != key)) keys.push_back(std::move(key));
    }
  }
  return keys;
}

void discardWaitingKeys(Game& g) {
  for (int i = 0; i < kKeysDiscarded; ++i) g.p.keyboard.discardKey();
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
  const AnswersOffered offered(g, AnswerKind::AnyKey);
  announce(g.p.speech, SpeechKind::Screen, Said::PressAnyKey);
  // Departure: a press of a button during a blink ends the prompt after that
  // blink too (the driver's press counter), not only a button that is down
  // at the blink's start: clicks shorter than the blink were missed, a tap
  // in a web page always. A press from before the prompt does not count.
  g.p.mouse.mousePressedSince();
  for (;;) {
    g.p.mouse.mousePoll();
    const bool buttonDown = g.p.mouse.mouseButtons != 0;
    const std::string key =
        blinkPrompt(g, kPromptRow, kPromptColumn, tr(g.p, "Drücke eine Taste !"_cp), kBlinkSeconds,
                    kBlinkSeconds);
    if (!key.empty() || buttonDown || g.p.mouse.mousePressedSince()) break;
  }
  g.p.screen.setTextColor(15);
}

}  // namespace zok
