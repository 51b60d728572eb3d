#pragma once
// Rows of one-byte pixels filled, copied, combined by exclusive or and
// compared in wide pieces, without a library call: the rows the drawing
// operations touch are mostly short (a 2 x 2 box of the magnifier, an 11-pixel
// logo tile, a 40-pixel card), where a call's set-up costs more than the work.
// Only the given pixels are read or written.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace zok {

// Sixteen pixels as one value.
using Pixels16 = std::uint8_t __attribute__((vector_size(16)));

namespace pixel_rows_detail {

template <typename T>
inline T load(const std::uint8_t* p) {
  T value;
  std::memcpy(&value, p, sizeof value);
  return value;
}
template <typename T>
inline void store(std::uint8_t* p, T value) {
  std::memcpy(p, &value, sizeof value);
}

// row[0 .. width) = op(row[...], byte), for an op that gives the same when
// applied twice (| and &), so that pieces may overlap.
template <typename Op>
inline void combineRow(std::uint8_t* row, int width, std::uint8_t byte, Op op) {
  if (width >= 16) {
    Pixels16 sixteen;
    for (int i = 0; i < 16; ++i) sixteen[i] = byte;
    int px = 0;
    for (; px + 16 <= width; px += 16) store(row + px, op(load<Pixels16>(row + px), sixteen));
    if (px < width) store(row + width - 16, op(load<Pixels16>(row + width - 16), sixteen));
  } else if (width >= 8) {
    const std::uint64_t eight = 0x0101010101010101ull * byte;
    store(row, op(load<std::uint64_t>(row), eight));
    store(row + width - 8, op(load<std::uint64_t>(row + width - 8), eight));
  } else {
    for (int px = 0; px < width; ++px) row[px] = static_cast<std::uint8_t>(op(row[px], byte));
  }
}

// Rows this long go to the C library, whose fill uses the widest stores the
// processor has (kept out of line, where the compiler knows no bound of the
// length and so leaves the call as it is).
inline constexpr int kLibraryFillWidth = 128;
void fillWideRow(std::uint8_t* row, int width, std::uint8_t colour);

}  // namespace pixel_rows_detail

// row[0 .. width) = colour. Pieces may overlap, as a fill and a copy allow.
inline void fillRow(std::uint8_t* row, int width, std::uint8_t colour) {
  using namespace pixel_rows_detail;
  if (width >= kLibraryFillWidth) {
    fillWideRow(row, width, colour);
  } else if (width >= 16) {
    Pixels16 sixteen;
    for (int i = 0; i < 16; ++i) sixteen[i] = colour;
    int px = 0;
    for (; px + 16 <= width; px += 16) store(row + px, sixteen);
    if (px < width) store(row + width - 16, sixteen);
  } else if (width >= 8) {
    const std::uint64_t eight = 0x0101010101010101ull * colour;
    store(row, eight);
    store(row + width - 8, eight);
  } else if (width >= 4) {
    const std::uint32_t four = 0x01010101u * colour;
    store(row, four);
    store(row + width - 4, four);
  } else {
    for (int px = 0; px < width; ++px) row[px] = colour;
  }
}

// row[0 .. width) |= bits.
inline void orRow(std::uint8_t* row, int width, std::uint8_t bits) {
  pixel_rows_detail::combineRow(row, width, bits, [](auto a, auto b) { return a | b; });
}

// row[0 .. width) &= bits.
inline void andRow(std::uint8_t* row, int width, std::uint8_t bits) {
  pixel_rows_detail::combineRow(row, width, bits, [](auto a, auto b) { return a & b; });
}

// to[0 .. width) = from[0 .. width); the rows do not overlap.
inline void copyRow(std::uint8_t* to, const std::uint8_t* from, int width) {
  using namespace pixel_rows_detail;
  if (width >= 16) {
    int px = 0;
    for (; px + 16 <= width; px += 16) store(to + px, load<Pixels16>(from + px));
    if (px < width) store(to + width - 16, load<Pixels16>(from + width - 16));
  } else if (width >= 8) {
    const auto head = load<std::uint64_t>(from), tail = load<std::uint64_t>(from + width - 8);
    store(to, head);
    store(to + width - 8, tail);
  } else if (width >= 4) {
    const auto head = load<std::uint32_t>(from), tail = load<std::uint32_t>(from + width - 4);
    store(to, head);
    store(to + width - 4, tail);
  } else {
    for (int px = 0; px < width; ++px) to[px] = from[px];
  }
}

// Whether a[0 .. width) and b[0 .. width) hold the same pixels.
inline bool rowsEqual(const std::uint8_t* a, const std::uint8_t* b, int width) {
  using namespace pixel_rows_detail;
  int px = 0;
  for (; px + 16 <= width; px += 16) {
    const Pixels16 differ = load<Pixels16>(a + px) ^ load<Pixels16>(b + px);
    std::uint64_t halves[2];
    std::memcpy(halves, &differ, 16);
    if ((halves[0] | halves[1]) != 0) return false;
  }
  for (; px + 8 <= width; px += 8) {
    if (load<std::uint64_t>(a + px) != load<std::uint64_t>(b + px)) return false;
  }
  for (; px < width; ++px) {
    if (a[px] != b[px]) return false;
  }
  return true;
}

// The eight pixels of a byte of bits (the leftmost pixel, bit 7, first in
// memory), one byte each, as 0 or 1: bit rows become pixels eight at a time.
constexpr std::array<std::uint64_t, 256> spreadTable() {
  std::array<std::uint64_t, 256> table{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int pixel = 0; pixel < 8; ++pixel) {
      if ((bits & (0x80 >> pixel)) != 0) table[bits] |= std::uint64_t{1} << (8 * pixel);
    }
  }
  return table;
}
inline constexpr std::array<std::uint64_t, 256> kSpread = spreadTable();

// line[0 .. 8) = colour where the byte's bit is set, 0 elsewhere (bit 7 first).
inline void putBits(std::uint8_t* line, std::uint8_t bits, std::uint8_t colour) {
  if constexpr (std::endian::native == std::endian::little) {
    // Bytes of 0 or 1 times a colour below 256 carry nothing into their neighbours.
    pixel_rows_detail::store(line, kSpread[bits] * colour);
  } else {
    for (int px = 0; px < 8; ++px) line[px] = (bits & (0x80 >> px)) != 0 ? colour : 0;
  }
}

// Which of the eight pixels are not 0, as kSpread gives bits: 1 or 0 a byte.
inline std::uint64_t inkOf(const std::uint8_t* pixels) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    const auto eight = pixel_rows_detail::load<std::uint64_t>(pixels);
    // A byte's top bit after adding 0x7F to its low bits is set unless they
    // are 0; the byte's own top bit counts as well.
    return ((((eight & kLow7) + kLow7) | eight) >> 7) & 0x0101010101010101ull;
  } else {
    std::uint8_t bits = 0;
    for (int px = 0; px < 8; ++px) {
      if (pixels[px] != 0) bits |= static_cast<std::uint8_t>(0x80 >> px);
    }
    return kSpread[bits];
  }
}

// The first pixel where a[0 .. width) and b[0 .. width) differ, width if none.
inline int firstDifference(const std::uint8_t* a, const std::uint8_t* b, int width) {
  using namespace pixel_rows_detail;
  int px = 0;
  while (px + 8 <= width && load<std::uint64_t>(a + px) == load<std::uint64_t>(b + px)) px += 8;
  while (px < width && a[px] == b[px]) ++px;
  return px;
}

// The last pixel where a[0 .. width) and b[0 .. width) differ, -1 if none.
inline int lastDifference(const std::uint8_t* a, const std::uint8_t* b, int width) {
  using namespace pixel_rows_detail;
  int end = width;
  while (end >= 8 && load<std::uint64_t>(a + end - 8) == load<std::uint64_t>(b + end - 8)) end -= 8;
  while (end > 0 && a[end - 1] == b[end - 1]) --end;
  return end - 1;
}

// line[0 .. 16) ^= colours[0 .. 16).
inline void xorSixteen(std::uint8_t* line, const std::uint8_t* colours) {
  using namespace pixel_rows_detail;
  store(line, load<Pixels16>(line) ^ load<Pixels16>(colours));
}

// line[0 .. width) ^= colours[0 .. width).
inline void xorRow(std::uint8_t* line, const std::uint8_t* colours, int width) {
  using namespace pixel_rows_detail;
  int px = 0;
  for (; px + 16 <= width; px += 16) xorSixteen(line + px, colours + px);
  for (; px + 8 <= width; px += 8) {
    store(line + px, load<std::uint64_t>(line + px) ^ load<std::uint64_t>(colours + px));
  }
  for (; px < width; ++px) line[px] ^= colours[px];
}

}  // namespace zok
