#pragma once
// Every text the game shows is code page 437. Sources keep readable UTF-8
// literals and convert them at compile time:  "Drücke eine Taste !"_cp
#include <cstddef>
#include <string>
#include <string_view>

namespace zok {

// The code page's byte for a Unicode code point, or '?' where it has none.
constexpr char cp437FromCodePoint(char32_t c) {
  if (c < 0x80) return static_cast<char>(c);
  switch (c) {
    case U'Ç':
      return '\x80';
    case U'ü':
      return '\x81';
    case U'é':
      return '\x82';
    case U'â':
      return '\x83';
    case U'ä':
      return '\x84';
    case U'à':
      return '\x85';
    case U'å':
      return '\x86';
    case U'ç':
      return '\x87';
    case U'ê':
      return '\x88';
    case U'ë':
      return '\x89';
    case U'è':
      return '\x8A';
    case U'ï':
      return '\x8B';
    case U'î':
      return '\x8C';
    case U'ì':
      return '\x8D';
    case U'Ä':
      return '\x8E';
    case U'Å':
      return '\x8F';
    case U'É':
      return '\x90';
    case U'ö':
      return '\x94';
    case U'ò':
      return '\x95';
    case U'û':
      return '\x96';
    case U'ù':
      return '\x97';
    case U'Ö':
      return '\x99';
    case U'Ü':
      return '\x9A';
    case U'á':
      return '\xA0';
    case U'í':
      return '\xA1';
    case U'ó':
      return '\xA2';
    case U'ú':
      return '\xA3';
    case U'ñ':
      return '\xA4';
    case U'Ñ':
      return '\xA5';
    case U'¿':
      return '\xA8';
    case U'¡':
      return '\xAD';
    case U'«':
      return '\xAE';
    case U'»':
      return '\xAF';
    case U'ß':
      return '\xE1';
    case U'µ':
      return '\xE6';
    case U'°':
      return '\xF8';
    case U'·':
      return '\xFA';
    case U'²':
      return '\xFD';
    case U'■':
      return '\xFE';
    case U'█':
      return '\xDB';
    case U'▀':
      return '\xDF';
    case U'▄':
      return '\xDC';
    case U'─':
      return '\xC4';
    case U'│':
      return '\xB3';
    case U'═':
      return '\xCD';
    case U'║':
      return '\xBA';
    default:
      return '?';
  }
}

// Decodes the UTF-8 character that starts at text[at] into c. Returns its
// length in bytes, or 0 when the bytes there are no well-formed character (a
// stray continuation byte, an overlong form, a surrogate, a code point past
// U+10FFFF, or a sequence cut off).
constexpr std::size_t decodeUtf8(const char* text, std::size_t length, std::size_t at,
                                 char32_t& c) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t extra = 0;
  char32_t lowest = 0;
  if (lead < 0x80) {
    c = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    c = lead & 0x1F, extra = 1, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    c = lead & 0x0F, extra = 2, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    c = lead & 0x07, extra = 3, lowest = 0x10000;
  } else {
    return 0;
  }
  if (length - at <= extra) return 0;
  for (std::size_t k = 1; k <= extra; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(at + k) & 0x3F);
  }
  if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return extra + 1;
}

// Decodes UTF-8 into code page 437; used by the literal below and by the
// few places that convert text at run time (command-line input). A byte that
// starts no well-formed character becomes '?', as does a character the code
// page lacks.
constexpr std::size_t utf8ToCp437(const char* in, std::size_t length, char* out) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < length;) {
    char32_t c = 0;
    const std::size_t size = decodeUtf8(in, length, i, c);
    out[n++] = size == 0 ? '?' : cp437FromCodePoint(c);
    i += size == 0 ? 1 : size;
  }
  return n;
}

template <std::size_t N>
struct Cp437Text {
  char bytes[N]{};
  std::size_t size = 0;
  // The bytes are declared first, so they are there when the size is reckoned.
  consteval Cp437Text(const char (&utf8)[N]) : size(utf8ToCp437(utf8, N - 1, bytes)) {}
  constexpr std::string_view view() const { return {bytes, size}; }
  constexpr operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }
};

template <Cp437Text Text>
constexpr const auto& operator""_cp() {
  return Text;
}

inline std::string toCp437(std::string_view utf8) {
  std::string out(utf8.size(), '\0');
  out.resize(utf8ToCp437(utf8.data(), utf8.size(), out.data()));
  return out;
}

// The code page's bytes as UTF-8, for what leaves the program as text of
// today (the spoken announcements): a byte the code page maps from no
// character of cp437FromCodePoint becomes '?'.
std::string fromCp437(std::string_view cp437);

}  // namespace zok
