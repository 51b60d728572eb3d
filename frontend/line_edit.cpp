#include "frontend/line_edit.hpp"

#include <algorithm>
#include <optional>

#include "game/cues.hpp"
#include "platform/keyboard.hpp"

namespace zok {
namespace {

constexpr char kBackspace = 8, kEnter = 13, kEscape = 27;
// The first character's codes: from "0" up to "ö"; below are the control
// characters, the blank and ! to /, above among others Ö, Ü and ß.
constexpr int kLowestFirstCode = 48, kHighestFirstCode = 148;

char capital(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isBlankOrHyphen(char c) {
  return c == ' ' || c == '-';
}

bool endsInBlankOrHyphen(const std::string& text) {
  return !text.empty() && isBlankOrHyphen(text.back());
}

bool isExtended(const std::string& key) {
  return key.size() == 2 && key[0] == '\0';
}

struct Field {
  std::string text;
  int maxLength = 0;
  int column = 0, row = 0;
  int p = 1;  // the insertion point, 1-based
  bool inserting = false;

  int length() const { return static_cast<int>(text.size()); }
};

// The text padded with "*" to the field's width, and the cursor mark at the
// insertion point: scan lines 0-7 while overwriting, 5-7 while inserting.
void showField(Screen& screen, const Field& f) {
  screen.locate(f.row, f.column, 0);
  std::string shown = f.text.substr(0, static_cast<std::size_t>(f.maxLength));
  shown.resize(static_cast<std::size_t>(f.maxLength), '*');
  screen.printText(shown);
  screen.locate(f.row, f.column + f.p - 1, 1, f.inserting ? 5 : 0, 7);
}

bool rejected(const Field& f, const std::string& key) {
  const auto code = static_cast<unsigned char>(key[0]);
  if (f.text.empty() && (code < kLowestFirstCode || code > kHighestFirstCode)) return true;
  return key.size() == 1 && isBlankOrHyphen(key[0]) && endsInBlankOrHyphen(f.text);
}

void applyExtendedKey(Field& f, int scanCode) {
  switch (scanCode) {
    case scan::kHome:
      f.p = 1;
      break;
    case scan::kEnd:
      f.p = f.length() + 1;
      break;
    case scan::kLeft:
      f.p = std::max(1, f.p - 1);
      break;
    case scan::kRight:
      f.p = std::min(f.length() + 1, f.p + 1);
      break;
    case scan::kInsert:
      f.inserting = !f.inserting;
      break;
    case scan::kDelete:
      if (f.p <= f.length()) f.text.erase(static_cast<std::size_t>(f.p - 1), 1);
      break;
    default:
      break;
  }
}

void removeBeforeCursor(Field& f) {
  if (f.p == 1) return;
  --f.p;
  f.text.erase(static_cast<std::size_t>(f.p - 1), 1);
}

// A character typed at the insertion point, in overwrite or insert mode; the
// text keeps at most maxLength characters.
void typeCharacter(Field& f, char c) {
  if (endsInBlankOrHyphen(f.text)) c = capital(c);
  const auto at = static_cast<std::size_t>(f.p - 1);
  if (f.inserting) {
    f.text.insert(at, 1, c);
  } else if (at < f.text.size()) {
    f.text[at] = c;
  } else {
    f.text.push_back(c);
  }
  if (f.length() > f.maxLength) f.text.resize(static_cast<std::size_t>(f.maxLength));
  ++f.p;
}

// Enter on a text: every letter after an inner blank or hyphen a capital.
std::string finishedText(std::string text) {
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (isBlankOrHyphen(text[i])) text[i + 1] = capital(text[i + 1]);
  }
  return text;
}

// The next key the editor takes: Escape and Enter on an empty text end the
// entry (empty), keys the filter rejects are dropped.
std::optional<std::string> nextAcceptedKey(Game& g, const Field& f) {
  for (;;) {
    std::string key = g.p.keyboard.waitKey(1);
    if ((f.text.empty() && key[0] == kEnter) || key[0] == kEscape) {
      g.p.sound.beep();
      return std::nullopt;
    }
    if (!rejected(f, key)) return key;
  }
}

}  // namespace

std::string lineEdit(Game& g, std::string text, int maxLength, int column, int row) {
  Field f{std::move(text), maxLength, column, row};
  for (;;) {
    if (f.p > f.maxLength) return f.text;
    showField(g.p.screen, f);
    const std::optional<std::string> key = nextAcceptedKey(g, f);
    if (!key) return "";
    if (isExtended(*key)) {
      applyExtendedKey(f, static_cast<unsigned char>((*key)[1]));
    } else if ((*key)[0] == kEnter) {
      beep(g);
      return finishedText(f.text);
    } else if ((*key)[0] == kBackspace) {
      removeBeforeCursor(f);
    } else {
      typeCharacter(f, (*key)[0]);
    }
    if (!f.text.empty()) f.text[0] = capital(f.text[0]);
  }
}

}  // namespace zok
