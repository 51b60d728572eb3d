#include "frontend/settings.hpp"

#include <vector>

#include "frontend/big_font.hpp"
#include "frontend/line_edit.hpp"
#include "frontend/prompts.hpp"
#include "game/deck.hpp"
#include "platform/cp437.hpp"
#include "table/presentation.hpp"
#include "table/stack_table.hpp"

namespace zok {
namespace {

constexpr std::size_t kNameLength = 17;

std::string capitalsAtoZ(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// Each row is tested against what the rows before made of the name; the
// titles are not in capitals, so none of them matches a later row.
struct SpecialName {
  std::string_view prefix;
  std::string_view title;
};
constexpr SpecialName kSpecialNames[] = {
    {"FENO", "Mein Chef"}, {"LURA", "Meine Chefin"}, {"ZILKA", "Zuckerpuppe"}};

std::string withSpecialName(std::string name) {
  for (const SpecialName& special : kSpecialNames) {
    if (name.starts_with(special.prefix)) name = special.title;
  }
  return name;
}

// The stack filled in table order, unmixed, shown as four rows of 27
// overlapping cards, one colour group each.
void showAllCards(Game& g) {
  fillStackFromTables(g.s);
  for (int position = 1; position <= 108; ++position) {
    // Position 28 gives row 1 and j 1, so the point (15, 64); position 108 gives row 3 and j 27,
    // so (587, 172).
    const int row = (position - 1) / 27, j = (position - 1) % 27 + 1;
    put(g, 15 + 22 * (j - 1), 10 + 54 * row, cardPicture(g, g.s.deck[position].image),
        PutAction::Pset);
  }
}

// A and P; English names B for its Beginner, and takes A as well.
bool isBeginnerKey(Language language, const std::string& key) {
  return key == "A" || key == "a" || (language == Language::English && (key == "B" || key == "b"));
}

bool isLevelKey(Language language, const std::string& key) {
  return isBeginnerKey(language, key) || key == "P" || key == "p";
}

// One key, offered as the answers named.
std::string waitForAnswer(Game& g, std::vector<std::string> named) {
  const AnswersOffered offered(g, AnswerKind::Choice, std::move(named));
  return g.p.keyboard.waitKey(1);
}

// The name as typed into the field (which starts with startText), which
// Enter ends.
std::string typedName(Game& g, const std::string& startText) {
  const AnswersOffered offered(g, AnswerKind::Text, {"\r"});
  return lineEdit(g, startText, static_cast<int>(kNameLength), 41, 18);
}

}  // namespace

std::string playerNameFrom(std::string_view typed) {
  std::string name = typed.empty() ? std::string("Nobody") : std::string(typed);
  if (name.size() > kNameLength) name.resize(kNameLength);
  // The special prefixes are in capitals, so the name is capitalised before the comparison:
  // "zilka7" becomes "ZILKA7" and then "Zuckerpuppe".
  return withSpecialName(capitalsAtoZ(std::move(name)));
}

std::string_view shownName(Language language, std::string_view playerName) {
  for (const SpecialName& special : kSpecialNames) {
    if (playerName == special.title) return tr(language, playerName);
  }
  return playerName;
}

void askMelody(Game& g) {
  Screen& screen = g.p.screen;
  screen.clearScreen();
  const std::string_view question = tr(g.p, "Mit Melodie  j / n");
  drawShadowedBigText(g, question, 8, 14, 241, 191);
  announce(g.p.speech, SpeechKind::Screen, Said::MelodyQuestion);
  const std::string key = waitForAnswer(g, keysNamedIn(question));
  if (key == "N" || key == "n") g.s.melodyOff = true;
  screen.setTextColor(15);
  screen.clearScreen();
}

std::string askName(Game& g, const std::string& startText) {
  Screen& screen = g.p.screen;
  screen.clearScreen();
  showAllCards(g);
  screen.setTextColor(15);
  screen.locate(18, 20);
  screen.printText(tr(g.p, "Deinen Namen bitte :"));
  screen.setTextColor(12);
  announce(g.p.speech, SpeechKind::Screen, Said::NameQuestion);
  std::string typed = typedName(g, startText);
  screen.setTextColor(15);
  g.s.playerName = playerNameFrom(typed);
  screen.clearScreen();
  screen.locate(15, 19);
  screen.setTextColor(12);
  screen.printText(tr(g.p, "Bei ANFÄNGER spiele ich mit offenen Karten"_cp), true);
  return typed;
}

void askLevel(Game& g) {
  std::string key;
  announce(g.p.speech, SpeechKind::Screen, Said::LevelQuestion);
  const std::string_view question = tr(g.p, "Welcher LEVEL (Anfänger oder Profi)  [ A / P ]"_cp);
  {
    const AnswersOffered offered(g, AnswerKind::Choice, keysNamedIn(question));
    while (!isLevelKey(g.p.language, key)) key = blinkPrompt(g, 13, 17, question, 0.5, 0.2);
  }
  g.p.screen.setTextColor(15);
  chooseLevel(g, isBeginnerKey(g.p.language, key));
}

void chooseLevel(Game& g, bool beginner) {
  g.s.openCards = beginner;
  g.s.levelName = beginner ? "Beginner" : "Profi";
  g.s.startTime = g.p.clock.timeText().substr(0, 5);
  TableStackPresenter table;
  buildDeck(g, table);
}

}  // namespace zok
