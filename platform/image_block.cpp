/*
 * Captures screen rectangles into planar picture blocks and puts such blocks back, by overwriting
 * or by XOR. Capturing packs the framebuffer's colour indices into plane bits; putting goes the
 * other way, from words to one byte a pixel, and then combines the rows with the framebuffer. The
 * decoded pixels come from the picture's store, from the screen's recent pictures or from a fresh
 * decoding into a scratch buffer. Both operations check size and bounds before they write, and
 * report a refusal and return false. A put that succeeds also moves the pen and tells the screen
 * which area it touched.
 */
#include "platform/image_block.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/fatal.hpp"
#include "platform/pixel_rows.hpp"
#include "platform/recent_pictures.hpp"

namespace zok {
namespace {

int planeRowBytes(int width) {
  return (width + 7) / 8;
}

// Byte i of a block, the words read little-endian.
std::uint8_t blockByte(std::span<const std::int16_t> block, std::size_t i) {
  const auto word = static_cast<std::uint16_t>(block[i / 2]);
  return static_cast<std::uint8_t>(i % 2 == 0 ? word & 0xFF : word >> 8);
}

void setBlockByte(std::span<std::int16_t> block, std::size_t i, std::uint8_t value) {
  auto word = static_cast<std::uint16_t>(block[i / 2]);
  word = i % 2 == 0 ? (word & 0xFF00) | value : (word & 0x00FF) | (value << 8);
  block[i / 2] = static_cast<std::int16_t>(word);
}

// The corners are inclusive, so 639 and 479 are the last valid right and bottom.
bool rectangleOnScreen(int left, int top, int right, int bottom) {
  return left >= 0 && top >= 0 && right < kScreenWidth && bottom < kScreenHeight && left <= right &&
         top <= bottom;
}

// The header takes 4 bytes, so 10 x 3 pixels need 4 + 3 * 4 * 2 = 28 bytes, or 14 words.
std::size_t blockBytes(int width, int height) {
  return 4 + static_cast<std::size_t>(height) * 4 * planeRowBytes(width);
}

}  // namespace

std::size_t blockWords(int width, int height) {
  return (blockBytes(width, height) + 1) / 2;
}

// A span too short for the header reads as size 0, which putBlock refuses.
int blockWidth(std::span<const std::int16_t> block) {
  return block.empty() ? 0 : block[0];
}
int blockHeight(std::span<const std::int16_t> block) {
  return block.size() < 2 ? 0 : block[1];
}

// Gathers one bit from each of the four planes. With width 10, pixel (9, 1) in plane 2 lies in
// byte 4 + (1 * 4 + 2) * 2 + 1 = 17, under the mask 0x40. The position must lie inside the block.
int blockPixel(std::span<const std::int16_t> block, int x, int y) {
  const int rowBytes = planeRowBytes(blockWidth(block));
  int colour = 0;
  for (int plane = 0; plane < 4; ++plane) {
    const std::size_t at = 4 + static_cast<std::size_t>((y * 4 + plane) * rowBytes + x / 8);
    if (blockByte(block, at) & (0x80 >> (x % 8))) colour |= 1 << plane;
  }
  return colour;
}

bool getBlock(const Screen& screen, int x1, int y1, int x2, int y2, std::span<std::int16_t> slot) {
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  const int width = right - left + 1, height = bottom - top + 1;
  if (!rectangleOnScreen(left, top, right, bottom)) {
    reportIllegalCall("getBlock of a rectangle off the screen");
    return false;
  }
  if (blockWords(width, height) > slot.size()) {
    reportIllegalCall("getBlock into a slot too small for " + std::to_string(width) + " x " +
                      std::to_string(height));
    return false;
  }
  const Framebuffer& fb = screen.framebuffer();
  const int rowBytes = planeRowBytes(width);
  std::fill(slot.begin(), slot.begin() + blockWords(width, height), 0);
  slot[0] = static_cast<std::int16_t>(width);
  slot[1] = static_cast<std::int16_t>(height);
  for (int y = 0; y < height; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      const std::size_t rowStart = 4 + static_cast<std::size_t>((y * 4 + plane) * rowBytes);
      for (int byte = 0; byte < rowBytes; ++byte) {
        std::uint8_t bits = 0;
        // The second condition ends a partial last byte: with width 10 the second byte takes two
        // pixels and its other six bits stay 0.
        for (int bit = 0; bit < 8 && byte * 8 + bit < width; ++bit) {
          if (fb.at(left + byte * 8 + bit, top + y) & (1 << plane)) bits |= 0x80 >> bit;
        }
        setBlockByte(slot, rowStart + byte, bits);
      }
    }
  }
  return true;
}

namespace {

// One row of the block as colour indices, into colours[0 .. rowBytes * 8).
void decodeRow(std::span<const std::int16_t> block, int row, int rowBytes, std::uint8_t* colours) {
  std::fill(colours, colours + rowBytes * 8, 0);
  for (int plane = 0; plane < 4; ++plane) {
    const std::size_t rowStart = 4 + static_cast<std::size_t>((row * 4 + plane) * rowBytes);
    for (int byte = 0; byte < rowBytes; ++byte) {
      const std::uint8_t bits = blockByte(block, rowStart + byte);
      if (bits == 0) continue;
      // Eight pixels are updated in one word. On a little-endian machine its lowest byte is the
      // leftmost pixel, so the result matches the loop below, where bits 0x80 in plane 2 add 4 to
      // the first pixel.
      if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t eight;
        std::memcpy(&eight, colours + byte * 8, 8);
        eight |= kSpread[bits] << plane;
        std::memcpy(colours + byte * 8, &eight, 8);
      } else {
        for (int bit = 0; bit < 8; ++bit) {
          if (bits & (0x80 >> bit))
            colours[byte * 8 + bit] |= static_cast<std::uint8_t>(1 << plane);
        }
      }
    }
  }
}

// The block's pixels: from the recent pictures while they keep them,
// decoded anew otherwise.
const std::vector<std::uint8_t>& decoded(Screen& screen, std::span<const std::int16_t> block,
                                         int width, int height, DecodedPicture& scratch) {
  if (screen.recentPictures != nullptr) {
    return screen.recentPictures->decoded(block, width, height).pixels;
  }
  // The scratch belongs to the caller because the returned reference points into it.
  decodeBlock(block, width, height, scratch);
  return scratch.pixels;
}

// A store slot's pixels, decoded once after each write.
const std::vector<std::uint8_t>& decoded(const Picture& picture, int width, int height) {
  DecodedPicture& entry = picture.store->decodedSlot(picture.slot);
  if (!picture.store->slotDecoded(picture.slot)) {
    decodeBlock(picture.words, width, height, entry);
    // Marked after the decoding, so later puts skip it until the store hands the slot out for
    // writing again.
    picture.store->markDecoded(picture.slot);
  }
  return entry.pixels;
}

// Rows of `pieces` sixteens each, combined with a count the compiler knows,
// so that the short rows of a logo tile or a card go without a loop each.
template <int pieces>
void xorRowsOf(std::uint8_t* line, const std::uint8_t* colours, int height) {
  for (int row = 0; row < height; ++row, colours += pieces * 16, line += kScreenWidth) {
    for (int piece = 0; piece < pieces; ++piece)
      xorSixteen(line + piece * 16, colours + piece * 16);
  }
}

// Every row combined by whole pieces of sixteen (stride a multiple of 16).
void xorRowsInPieces(std::uint8_t* line, const std::uint8_t* colours, int stride, int height) {
  // Width 20 has stride 32 and takes the second case; widths above 64 take the general loop.
  switch (stride / 16) {
    case 1:
      return xorRowsOf<1>(line, colours, height);
    case 2:
      return xorRowsOf<2>(line, colours, height);
    case 3:
      return xorRowsOf<3>(line, colours, height);
    case 4:
      return xorRowsOf<4>(line, colours, height);
    default:
      for (int row = 0; row < height; ++row, colours += stride, line += kScreenWidth) {
        for (int px = 0; px < stride; px += 16) xorSixteen(line + px, colours + px);
      }
  }
}

}  // namespace

void decodeBlock(std::span<const std::int16_t> block, int width, int height, DecodedPicture& into) {
  const int stride = DecodedPicture::strideFor(width);
  into.pixels.assign(static_cast<std::size_t>(stride) * height, 0);
  // Bits past the width in a row's last byte are decoded too and left unused.
  const int rowBytes = planeRowBytes(width);
  // decodeRow fills whole bytes, up to seven pixels past the width, hence the 8 extra. The width
  // must not exceed kScreenWidth; putBlock refuses wider blocks before it decodes.
  std::uint8_t colours[kScreenWidth + 8];
  for (int row = 0; row < height; ++row) {
    decodeRow(block, row, rowBytes, colours);
    // Copying just the width keeps the zeros that assign left in the rest of the stride. The XOR
    // by whole pieces depends on them, since a stray bit there would change pixels beside the
    // picture.
    std::copy(colours, colours + width,
              into.pixels.begin() + static_cast<std::ptrdiff_t>(row) * stride);
  }
}

bool putBlock(Screen& screen, int x, int y, const Picture& picture, PutAction action) {
  const std::span<const std::int16_t> block = picture.words;
  const int width = blockWidth(block), height = blockHeight(block);
  // The decoding reads the words without checking their number, so a header that promises more
  // than the span holds must be refused first. Zero and negative sizes end here too.
  if (width < 1 || height < 1 || blockWords(width, height) > block.size()) {
    reportIllegalCall("putBlock of a block that is no picture");
    return false;
  }
  if (!rectangleOnScreen(x, y, x + width - 1, y + height - 1)) {
    reportIllegalCall("putBlock of a rectangle off the screen");
    return false;
  }
  Framebuffer& fb = screen.framebuffer();
  DecodedPicture scratch;
  const std::uint8_t* colours =
      (picture.store != nullptr ? decoded(picture, width, height)
                                : decoded(screen, block, width, height, scratch))
          .data();
  const int stride = DecodedPicture::strideFor(width);
  std::uint8_t* line = &fb.at(x, y);
  if (action == PutAction::Pset) {
    for (int row = 0; row < height; ++row, colours += stride, line += kScreenWidth) {
      copyRow(line, colours, width);
    }
  } else if (static_cast<std::size_t>((y + height - 1) * kScreenWidth + x + stride) <=
             fb.pixels.size()) {
    // Where the last row's whole pieces still lie inside the picture, every
    // row is combined by whole pieces of sixteen: past the width with zeros.
    xorRowsInPieces(line, colours, stride, height);
  } else {
    // Near the bottom right corner a whole piece could run past the framebuffer. Width 20 at x 620
    // on the last row would end at 479 * 640 + 620 + 32 = 307212, beyond 307200 pixels, so the
    // rows are combined with the true width.
    for (int row = 0; row < height; ++row, colours += stride, line += kScreenWidth) {
      xorRow(line, colours, width);
    }
  }
  screen.pen = {static_cast<double>(x), static_cast<double>(y)};
  screen.touch(x, y, x + width - 1, y + height - 1);
  return true;
}

}  // namespace zok
