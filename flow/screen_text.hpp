#pragma once
// Reading the screen as a person does: whether a text stands in the text
// cells, and what colour a place shows. The built-in player recognises the
// screens of the program this way.
#include <string_view>

#include "platform/framebuffer.hpp"

namespace zok {

// Whether the code-page-437 text is shown from text row `row`, column
// `column` on: every cell's ink (any non-black pixel) is the character's
// glyph, whatever its colour. A blank cell must be empty.
bool textShown(const Framebuffer& picture, int row, int column, std::string_view cp437);

// How many pixels of the rectangle (both corners included) have that colour.
int pixelsOfColour(const Framebuffer& picture, int x1, int y1, int x2, int y2, int colour);

// Whether every pixel outside the rectangle is black.
bool onlyBlackOutside(const Framebuffer& picture, int x1, int y1, int x2, int y2);

}  // namespace zok
