#pragma once
// The mouse pointer as the hosts draw it above the picture: the classic arrow,
// white with a black outline, its tip at the pointer position.
#include <cstdint>

#include "platform/framebuffer.hpp"
#include "platform/pointer_device.hpp"

namespace zok {

inline constexpr int kPointerWidth = 11;
inline constexpr int kPointerHeight = 19;

// Draws the pointer into a copy of the picture (never into the game's own).
void drawPointer(Framebuffer& picture, int tipX, int tipY);

// The picture as a host shows it: a copy with the pointer drawn where it is
// shown.
void composePicture(const Framebuffer& picture, const PointerDevice& pointer, Framebuffer& out);

// What a host showed last: the picture's version and the pointer on it, so
// that it shows the picture again only when one of them changed.
struct ShownPicture {
  std::uint64_t version = ~std::uint64_t{0};
  int x = -1, y = -1;  // -1 while the pointer is hidden
  bool visible = false;
  bool operator==(const ShownPicture&) const = default;

  static ShownPicture of(const Framebuffer& picture, const PointerDevice& pointer);
};

}  // namespace zok
