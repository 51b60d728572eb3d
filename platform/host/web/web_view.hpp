#pragma once
// The picture in a web page: the canvas's size on the page, page positions
// mapped back to picture pixels, and the picture as canvas pixels.
#include <cstdint>
#include <span>

#include "platform/framebuffer.hpp"

namespace zok {

struct CanvasSize {
  double cssWidth = kScreenWidth;
  double cssHeight = kScreenHeight;
  // Device pixels per picture pixel; 0 when even 1 does not fit and the
  // picture is shrunk to the page (a small phone).
  int factor = 1;
};

// The largest whole factor of device pixels per picture pixel that fits the
// page's view (in CSS pixels, with devicePixelRatio device pixels each), so
// that every picture pixel is a crisp square; the aspect is kept.
CanvasSize fitCanvas(double viewCssWidth, double viewCssHeight, double devicePixelRatio);

struct PicturePoint {
  int x, y;
};

// The picture pixel under a page position given relative to the canvas's top
// left corner, in CSS pixels, for a canvas shown that size. Positions beside
// the canvas give pixels off the picture; the pointer device confines them.
PicturePoint pictureFromCanvas(double x, double y, double cssWidth, double cssHeight);

// The picture expanded through the palette into canvas pixels (RGBA bytes,
// opaque), one 32-bit word per pixel.
void expandToRgba(const Framebuffer& picture, std::span<std::uint32_t> rgba);

}  // namespace zok
