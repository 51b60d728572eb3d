/*
 * Looks a block up in the single slot its address selects, and on a mismatch decodes into that
 * slot, replacing its former picture.
 */
#include "platform/recent_pictures.hpp"

#include <algorithm>

namespace zok {

const DecodedPicture& RecentPictures::decoded(std::span<const std::int16_t> block, int width,
                                              int height) {
  const std::size_t words = blockWords(width, height);
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): slot by the block's address
  Entry& entry = entries_[(reinterpret_cast<std::uintptr_t>(block.data()) >> 4) % entries_.size()];
  // The address alone proves nothing, since its memory may hold new words by now.
  if (entry.data == block.data() && entry.words.size() == words &&
      std::equal(entry.words.begin(), entry.words.end(), block.begin())) {
    return entry.picture;
  }
  entry.data = block.data();
  entry.words.assign(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(words));
  decodeBlock(block, width, height, entry.picture);
  // The reference points into the slot, so a later call landing there can overwrite the picture.
  return entry.picture;
}

}  // namespace zok
