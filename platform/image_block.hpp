#pragma once
// Planar picture blocks in 16-bit words: word 0 width, word 1 height, then per
// pixel row four plane rows (planes 0-3) of ceil(width / 8) bytes each, the
// leftmost pixel in the most significant bit, bytes little-endian in the words.
// This is also the file format of the graphics data.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/screen.hpp"

namespace zok {

enum class PutAction { Pset = 3, Xor = 4 };

// Words a block of that size takes (header included).
std::size_t blockWords(int width, int height);

// An array of same-sized slots, slot k beginning at word k * slotWords; the
// game numbers its slots from 1, so slot 0 is reserved and unused.
class PictureStore {
 public:
  PictureStore(int slotWords, int lastSlot)
      : slotWords_(slotWords), words_(static_cast<std::size_t>(slotWords) * (lastSlot + 1)) {}
  std::span<std::int16_t> slot(int k) {
    return {words_.data() + static_cast<std::size_t>(k) * slotWords_,
            static_cast<std::size_t>(slotWords_)};
  }
  std::span<const std::int16_t> slot(int k) const {
    return {words_.data() + static_cast<std::size_t>(k) * slotWords_,
            static_cast<std::size_t>(slotWords_)};
  }
  int slotWords() const { return slotWords_; }
  int lastSlot() const { return static_cast<int>(words_.size() / slotWords_) - 1; }

 private:
  int slotWords_;
  std::vector<std::int16_t> words_;
};

int blockWidth(std::span<const std::int16_t> block);
int blockHeight(std::span<const std::int16_t> block);
// Colour of pixel (x, y) of a block (for tests and tools).
int blockPixel(std::span<const std::int16_t> block, int x, int y);

// Captures the rectangle (corners in either order) into the slot. Refused, with
// nothing captured, when the rectangle leaves the screen or the slot is too
// small. Returns whether it was done.
bool getBlock(const Screen& screen, int x1, int y1, int x2, int y2, std::span<std::int16_t> slot);
// Puts the block with its top-left corner at (x, y); the pen moves there.
// Refused, with nothing drawn, when the block would leave the screen.
bool putBlock(Screen& screen, int x, int y, std::span<const std::int16_t> block, PutAction action);

}  // namespace zok
