#include "frontend/end_dialogs.hpp"

#include "frontend/big_font.hpp"
#include "frontend/prompts.hpp"
#include "frontend/settings.hpp"
#include "game/cues.hpp"
#include "platform/cp437.hpp"
#include "table/presentation.hpp"

namespace zok {
namespace {

constexpr int kScoreLimit = 300;

// J; English asks for Y and takes J as well.
bool answersNewGame(Language language, const std::string& key) {
  return key == "J" || key == "j" || (language == Language::English && (key == "Y" || key == "y"));
}

void showEndResult(Game& g) {
  Screen& screen = g.p.screen;
  screen.setTextColor(15);
  for (int x : {125, 225, 325, 425}) put(g, x, 30, g.pics.plusFour, PutAction::Pset);
  put(g, 295, 350, g.pics.badge, PutAction::Xor);
  screen.locate(17, 25);
  screen.printText(tr(g.p, "Endstand:         "));
  screen.printNumber(g.s.humanPoints);
  screen.printText(" : ");
  screen.printNumber(g.s.compPoints);
  screen.locate(19, 25);
  screen.printText(tr(g.p, "Gewonnene Spiele:  "));
  screen.printNumber(g.s.humanGamesWon);
  screen.printText(" : ");
  screen.printNumber(g.s.compGamesWon);
}

// The remark of the farewell, 4 s long; after "J" the computer's own line
// has two blanks before "mehr", after "N" one.
void remark(Game& g, bool newGame) {
  Screen& screen = g.p.screen;
  if (g.s.compPoints >= kScoreLimit) {
    beep(g);
    screen.locate(17, 24);
    const std::string_view twoBlanks = "Nächstes mal habe I C H  mehr Glück."_cp;
    const std::string_view oneBlank = "Nächstes mal habe I C H mehr Glück."_cp;
    screen.printText(tr(g.p, newGame ? twoBlanks : oneBlank));
    g.p.clock.sleepSeconds(4);
  }
  if (g.s.humanPoints >= kScoreLimit) {
    beep(g);
    screen.locate(17, 24);
    screen.printText(tr(g.p, "War gar nicht schwer zu gewinnen."));
    g.p.clock.sleepSeconds(4);
  }
}

// The first line stands at column 24 after "J" and at 25 after "N".
void farewell(Game& g, bool newGame) {
  Screen& screen = g.p.screen;
  screen.locate(15, newGame ? 24 : 25);
  screen.printText(std::string(tr(g.p, "Hat mich sehr gefreut ")) +
                       std::string(shownName(g.p.language, g.s.playerName)),
                   true);
  announce(g.p.speech, SpeechKind::Screen, Said::Farewell,
           fromCp437(shownName(g.p.language, g.s.playerName)));
  remark(g, newGame);
}

}  // namespace

void betterPlayerScreen(Game& g) {
  Screen& screen = g.p.screen;
  screen.setTextColor(14);
  discardWaitingKeys(g);
  // The light red shadow lies left of and above the white text here.
  const std::string_view teasing = tr(g.p, "Ist kein besserer Spieler da ?");
  drawBigText(g, teasing, 12, 4, 160, 160);
  drawBigText(g, teasing, 15, 4, 161, 161);
  screen.locate(29, 31);
  screen.printText(tr(g.p, "Drücke eine Taste !"_cp));
  announce(g.p.speech, SpeechKind::Screen, Said::BetterPlayer);
  melody(g, "mbt240o3l2gl8al4gfecl2cl4do2gl4go3l2c");
  const AnswersOffered offered(g, AnswerKind::AnyKey);
  // Departure: a press between two polls counts too (the driver's press
  // counter), not only a button down at a poll; one from before does not.
  g.p.mouse.mousePressedSince();
  for (;;) {
    g.p.mouse.mousePoll();
    if (!g.p.keyboard.readKey().empty() || g.p.mouse.mouseButtons != 0 ||
        g.p.mouse.mousePressedSince()) {
      break;
    }
  }
  screen.setTextColor(15);
}

FinalAnswer finalScreen(Game& g) {
  showEndResult(g);
  announce(g.p.speech, SpeechKind::Screen, Said::FinalQuestion, std::to_string(g.s.humanPoints),
           std::to_string(g.s.compPoints), std::to_string(g.s.humanGamesWon),
           std::to_string(g.s.compGamesWon));
  std::string key;
  const std::string_view question = tr(g.p, "Neues Spiel [ J / N ]");
  {
    const AnswersOffered offered(g, AnswerKind::Choice, keysNamedIn(question));
    while (!answersNewGame(g.p.language, key) && key != "N" && key != "n") {
      key = blinkPrompt(g, 13, 30, question, 0.3, 0.3);
    }
  }
  g.p.screen.setTextColor(15);
  g.p.screen.clearScreen();
  const bool newGame = answersNewGame(g.p.language, key);
  farewell(g, newGame);
  return newGame ? FinalAnswer::NewGame : FinalAnswer::End;
}

}  // namespace zok
