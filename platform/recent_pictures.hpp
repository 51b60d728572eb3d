#pragma once
// A speed cache for putBlock: pictures recently put by their words (not from
// a picture store, which keeps its slots decoded itself), kept decoded, so
// that a picture put again and again (the blinking button, the logo) is not
// decoded at each put. An entry counts only while the picture's words are
// still the same.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/image_block.hpp"

namespace zok {

class RecentPictures {
 public:
  // The block's picture (width x height): the one kept for these words, or
  // decoded anew and kept.
  const DecodedPicture& decoded(std::span<const std::int16_t> block, int width, int height);

 private:
  struct Entry {
    const std::int16_t* data = nullptr;
    std::vector<std::int16_t> words;  // the block as it was decoded
    DecodedPicture picture;
  };
  // One entry for each address, found by the address.
  std::array<Entry, 128> entries_;
};

}  // namespace zok
