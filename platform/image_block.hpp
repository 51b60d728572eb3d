#pragma once
// Planar picture blocks in 16-bit words: word 0 width, word 1 height, then per
// pixel row four plane rows (planes 0-3) of ceil(width / 8) bytes each, the
// leftmost pixel in the most significant bit, bytes little-endian in the words.
// This is also the file format of the graphics data.
#include <concepts>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/screen.hpp"

namespace zok {

enum class PutAction { Pset = 3, Xor = 4 };

// A picture decoded into one colour index a pixel, the form putBlock puts.
struct DecodedPicture {
  // Pixels a decoded row takes: the width rounded up to whole pieces of 16.
  static int strideFor(int width) { return (width + 15) / 16 * 16; }
  // Colour indices, row by row, strideFor(width) a row, zeros past the width.
  std::vector<std::uint8_t> pixels;
};

// Words a block of that size takes (header included).
std::size_t blockWords(int width, int height);

class PictureStore;

// A picture to put: its words, and the store slot they are, if they are one
// (the store then keeps them decoded, see PictureStore).
struct Picture {
  Picture() = default;
  Picture(std::span<const std::int16_t> pictureWords) : words(pictureWords) {}
  template <typename Words>
  requires std::convertible_to<const Words&, std::span<const std::int16_t>> Picture(
      const Words& pictureWords)
      : words(std::span<const std::int16_t>(pictureWords)) {}
  Picture(std::span<const std::int16_t> pictureWords, const PictureStore& from, int k)
      : words(pictureWords), store(&from), slot(k) {}

  std::span<const std::int16_t> words;
  const PictureStore* store = nullptr;
  int slot = 0;
};

// An array of same-sized slots, slot k beginning at word k * slotWords; the
// game numbers its slots from 1, so slot 0 is reserved and unused.
//
// The store keeps each slot's picture decoded from its first put on, so that
// a put need not look at the words again: handing a slot out for writing
// (the non-const slot) drops that, and the words are to be written then, not
// through a span kept from before a later put.
class PictureStore {
 public:
  PictureStore(int slotWords, int lastSlot)
      : slotWords_(slotWords),
        words_(static_cast<std::size_t>(slotWords) * (lastSlot + 1)),
        decoded_(static_cast<std::size_t>(lastSlot) + 1) {}
  std::span<std::int16_t> slot(int k) {
    if (k >= 0 && k <= lastSlot()) decoded_[static_cast<std::size_t>(k)].valid = false;
    return {words_.data() + static_cast<std::size_t>(k) * slotWords_,
            static_cast<std::size_t>(slotWords_)};
  }
  std::span<const std::int16_t> slot(int k) const {
    return {words_.data() + static_cast<std::size_t>(k) * slotWords_,
            static_cast<std::size_t>(slotWords_)};
  }
  // Slot k for putting (k from 0 to lastSlot).
  Picture picture(int k) const { return {slot(k), *this, k}; }
  int slotWords() const { return slotWords_; }
  int lastSlot() const { return static_cast<int>(words_.size() / slotWords_) - 1; }

  // Slot k's decoded picture (for putBlock).
  DecodedPicture& decodedSlot(int k) const { return decoded_[static_cast<std::size_t>(k)].picture; }
  bool slotDecoded(int k) const { return decoded_[static_cast<std::size_t>(k)].valid; }
  void markDecoded(int k) const { decoded_[static_cast<std::size_t>(k)].valid = true; }

 private:
  struct Decoded {
    bool valid = false;
    DecodedPicture picture;
  };
  int slotWords_;
  std::vector<std::int16_t> words_;
  mutable std::vector<Decoded> decoded_;
};

int blockWidth(std::span<const std::int16_t> block);
int blockHeight(std::span<const std::int16_t> block);
// Decodes the block, of that width and height, into the picture.
void decodeBlock(std::span<const std::int16_t> block, int width, int height, DecodedPicture& into);
// Colour of pixel (x, y) of a block (for tests and tools).
int blockPixel(std::span<const std::int16_t> block, int x, int y);

// Captures the rectangle (corners in either order) into the slot. Refused, with
// nothing captured, when the rectangle leaves the screen or the slot is too
// small. Returns whether it was done.
[[nodiscard]] bool getBlock(const Screen& screen, int x1, int y1, int x2, int y2,
                            std::span<std::int16_t> slot);
// Puts the block with its top-left corner at (x, y); the pen moves there.
// Refused, with nothing drawn, when the block would leave the screen. The
// picture comes by reference: the copy of it at every put of a logo tile
// waited on its own stores to the stack.
[[nodiscard]] bool putBlock(Screen& screen, int x, int y, const Picture& picture, PutAction action);

}  // namespace zok
