#include "platform/cp437.hpp"

#include <array>

namespace zok {
namespace {

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The code point of each byte from 0x80 up, found from the one mapping the
// other way; 0 where no character maps to the byte.
const std::array<char32_t, 128>& upperHalf() {
  static const std::array<char32_t, 128> table = [] {
    std::array<char32_t, 128> codes{};
    for (char32_t c = 0x80; c < 0x2600; ++c) {
      const auto byte = static_cast<unsigned char>(cp437FromCodePoint(c));
      if (byte >= 0x80 && codes[byte - 0x80] == 0) codes[byte - 0x80] = c;
    }
    return codes;
  }();
  return table;
}

}  // namespace

std::string fromCp437(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char byte : cp437) {
    const auto b = static_cast<unsigned char>(byte);
    if (b < 0x80) {
      out += byte;
    } else {
      const char32_t c = upperHalf()[b - 0x80];
      appendUtf8(out, c == 0 ? U'?' : c);
    }
  }
  return out;
}

}  // namespace zok
