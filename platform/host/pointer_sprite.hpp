#pragma once
// The mouse pointer as the hosts draw it above the picture: the classic arrow,
// white with a black outline, its tip at the pointer position.
#include "platform/framebuffer.hpp"

namespace zok {

inline constexpr int kPointerWidth = 11;
inline constexpr int kPointerHeight = 19;

// Draws the pointer into a copy of the picture (never into the game's own).
void drawPointer(Framebuffer& picture, int tipX, int tipY);

}  // namespace zok
