#include "platform/host/web/web_keys.hpp"

#include "platform/cp437.hpp"

namespace zok {
namespace {

std::string scanCode(int code) {
  return std::string(1, '\0') + static_cast<char>(code);
}

struct NamedKey {
  std::string_view name;
  std::string_view code;  // the character, or empty for a scan code
  int scan;
};

// The number pad without Num Lock sends these names too.
constexpr NamedKey kNamedKeys[] = {
    {"Enter", "\r", 0},     {"Escape", "\x1b", 0}, {"Backspace", "\b", 0}, {"Tab", "\t", 0},
    {"Home", "", 71},       {"ArrowUp", "", 72},   {"PageUp", "", 73},     {"ArrowLeft", "", 75},
    {"ArrowRight", "", 77}, {"End", "", 79},       {"ArrowDown", "", 80},  {"PageDown", "", 81},
    {"Insert", "", 82},     {"Delete", "", 83},
};

// The number of the function key named "F1" ... "F10", or 0.
int functionKeyNumber(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
  int n = 0;
  for (char c : key.substr(1)) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n >= 1 && n <= 10 ? n : 0;
}

// One character of text (a UTF-8 sequence of one code point).
bool singleCharacter(std::string_view key) {
  if (key.empty()) return false;
  const auto lead = static_cast<unsigned char>(key[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return key.size() == length;
}

}  // namespace

std::string keyForPage(const PageKey& press) {
  for (const NamedKey& k : kNamedKeys) {
    if (press.key == k.name) return k.code.empty() ? scanCode(k.scan) : std::string(k.code);
  }
  if (const int n = functionKeyNumber(press.key)) return scanCode(58 + n);
  // Ctrl or Cmd with a letter is the browser's shortcut; Ctrl+Alt is AltGr.
  if (press.meta || (press.ctrl && !press.alt) || !singleCharacter(press.key)) return "";
  // A character outside the code page becomes "?", as in the window.
  return toCp437(press.key);
}

std::string pageKeyFor(std::string_view gameKey) {
  for (const NamedKey& k : kNamedKeys) {
    if (!k.code.empty() && gameKey == k.code) return std::string(k.name);
  }
  const bool printable = gameKey.size() == 1 && gameKey[0] >= ' ' && gameKey[0] <= '~';
  return printable ? std::string(gameKey) : "";
}

bool browserKeepsKey(std::string_view key) {
  return functionKeyNumber(key) != 0 || key == "F11" || key == "F12";
}

}  // namespace zok
