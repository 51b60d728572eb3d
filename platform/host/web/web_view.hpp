#pragma once
// The picture in a web page: the canvas's size on the page, page positions
// mapped back to picture pixels, and the picture as canvas pixels.
#include <cstdint>
#include <span>

#include "platform/framebuffer.hpp"
#include "platform/host/picture_changes.hpp"

namespace zok {

// The strip of the view (CSS pixels) kept beside or below the picture for
// the page's controls and messages, so that they never cover it.
inline constexpr double kPanelCssPixels = 56;
// A whole factor is taken when the picture then fills at least this part of
// the width or the height it may take.
inline constexpr double kWholeFactorFill = 0.85;

struct CanvasSize {
  double cssWidth = kScreenWidth;
  double cssHeight = kScreenHeight;
  // Device pixels per picture pixel; 0 when no whole factor fills enough of
  // the page and the picture is scaled to fit (nearest neighbour).
  int factor = 1;
  // The panel goes beside the picture (a view wider than 4:3) or below it.
  bool panelBeside = true;
};

// The picture's size in a page's view (CSS pixels, devicePixelRatio device
// pixels each) less the panel's strip: the largest whole factor of device
// pixels per picture pixel, so that every picture pixel is a crisp square,
// when it fills enough of the space; otherwise the largest size that fits.
// The aspect is kept.
CanvasSize fitCanvas(double viewCssWidth, double viewCssHeight, double devicePixelRatio);

struct PicturePoint {
  int x, y;
};

// The picture pixel under a page position given relative to the canvas's top
// left corner, in CSS pixels, for a canvas shown that size. Positions beside
// the canvas give pixels off the picture; the pointer device confines them.
PicturePoint pictureFromCanvas(double x, double y, double cssWidth, double cssHeight);

// A part of the picture (all of it by default) expanded through the palette
// into canvas pixels (RGBA bytes, opaque), one 32-bit word per pixel, rows of
// 640 words.
void expandToRgba(const Framebuffer& picture, std::span<std::uint32_t> rgba,
                  const PixelRect& part = {0, 0, kScreenWidth, kScreenHeight});

}  // namespace zok
