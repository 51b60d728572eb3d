#pragma once
// Reading the screen as a person does: what colour a place shows. The
// built-in player recognises the screens of the program this way, with
// textCellsShow for the texts.
#include "platform/framebuffer.hpp"

namespace zok {

// How many pixels of the rectangle (both corners included) have that colour.
int pixelsOfColour(const Framebuffer& picture, int x1, int y1, int x2, int y2, int colour);

// Whether every pixel outside the rectangle is black.
bool onlyBlackOutside(const Framebuffer& picture, int x1, int y1, int x2, int y2);

}  // namespace zok
