#pragma once
// Where the 640 x 480 picture sits in a window: scaled by a whole factor,
// centred with black bars, and the mapping between window points, output
// pixels (more than points on a high-DPI screen) and picture pixels. Also
// the painting of changed parts of the picture into 32-bit output pixels for
// the window's framebuffer. Plain arithmetic, no SDL, so that it is tested
// without a display.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/framebuffer.hpp"
#include "platform/host/picture_changes.hpp"

namespace zok {

struct WindowGeometry {
  int windowWidth = kScreenWidth, windowHeight = kScreenHeight;  // points
  int outputWidth = kScreenWidth, outputHeight = kScreenHeight;  // pixels
  int scale = 1;                                                 // output pixels per picture pixel
  int left = 0, top = 0;  // the picture's corner in output pixels (negative: cut off)

  // The largest whole scale (at least 1) at which the picture fits the
  // output, centred.
  static WindowGeometry fit(int windowWidth, int windowHeight, int outputWidth, int outputHeight);
  // The same where the window really is smaller than SDL's idea of it (a
  // full screen that nobody granted): the picture goes into the part that
  // shows, from the top left corner. A real size of 0 is not known.
  static WindowGeometry fitShown(int windowWidth, int windowHeight, int outputWidth,
                                 int outputHeight, int realWidth, int realHeight);

  // The picture pixel under a window point, kept on the picture.
  void pictureFromWindow(double x, double y, int& pictureX, int& pictureY) const;
  // The window point at a picture position (fractions allowed: 0.5 is the
  // middle of a pixel).
  void windowFromPicture(double x, double y, int& windowX, int& windowY) const;
  // The output pixels a rectangle of the picture covers, cut to the output.
  PixelRect outputRect(const PixelRect& picture) const;
};

// 32-bit output pixels: rows of `pitch` bytes.
struct PixelTarget {
  std::uint8_t* pixels = nullptr;
  int pitch = 0;
  int width = 0, height = 0;
};

// Paints a rectangle of the picture into the target as the geometry places
// it, each palette index as its 32-bit colour; returns the output rectangle
// written (empty when it lies outside the output).
PixelRect paintScaled(const Framebuffer& picture, const PixelRect& part,
                      const WindowGeometry& geometry, const std::array<std::uint32_t, 16>& colours,
                      const PixelTarget& target);

}  // namespace zok
