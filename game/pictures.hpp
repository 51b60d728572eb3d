#pragma once
// The picture stores, reserved at program start and filled once by the
// graphics loader; every drawing procedure reads them.
#include <cstdint>
#include <vector>

#include "platform/image_block.hpp"

namespace zok {

struct Pictures {
  static constexpr int kCardBackImage = 61;

  PictureStore cards{520, 61};      // slots 1-61, 61 the card back
  PictureStore turnFrames{520, 5};  // slots 1-5
  std::vector<std::int16_t> weiterButton = std::vector<std::int16_t>(1220);
  std::vector<std::int16_t> zokButton = std::vector<std::int16_t>(1220);
  std::vector<std::int16_t> colorBox = std::vector<std::int16_t>(500);
  std::vector<std::int16_t> plusFour = std::vector<std::int16_t>(2220);
  std::vector<std::int16_t> logo = std::vector<std::int16_t>(980);
  std::vector<std::int16_t> badge = std::vector<std::int16_t>(720);
  PictureStore logoPieces{46, 30};  // slots 1-30, cut from the logo on screen
};

}  // namespace zok
