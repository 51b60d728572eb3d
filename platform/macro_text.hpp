#pragma once
// The reading side shared by the drawing and the music macro interpreters: a
// position in the command text, look-ahead in either case, and the abandon of
// a malformed string.
#include <cctype>
#include <string>
#include <string_view>

namespace zok {

// Why a macro string was abandoned; caught where the string was run.
struct MalformedMacro {
  std::string what;
};

class MacroText {
 protected:
  explicit MacroText(std::string_view text) : text_(text) {}

  bool atEnd() const { return pos_ >= text_.size(); }
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }
  char upperPeek() const {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(peek())));
  }
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  [[noreturn]] void fail(std::string what) const {
    throw MalformedMacro{std::move(what) + " at position " + std::to_string(pos_ + 1)};
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace zok
