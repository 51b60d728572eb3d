#include "platform/host/sdl/picture_scaling.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace zok {
namespace {

// Output pixels per window point (2 on a typical high-DPI screen).
double density(int output, int window) {
  return window > 0 ? static_cast<double>(output) / window : 1.0;
}

const std::uint8_t* row(const Framebuffer& picture, int y) {
  return &picture.pixels[static_cast<std::size_t>(y) * kScreenWidth];
}

}  // namespace

WindowGeometry WindowGeometry::fit(int windowWidth, int windowHeight, int outputWidth,
                                   int outputHeight) {
  WindowGeometry g;
  g.windowWidth = windowWidth, g.windowHeight = windowHeight;
  g.outputWidth = outputWidth, g.outputHeight = outputHeight;
  g.scale = std::max(1, std::min(outputWidth / kScreenWidth, outputHeight / kScreenHeight));
  g.left = (outputWidth - kScreenWidth * g.scale) / 2;
  g.top = (outputHeight - kScreenHeight * g.scale) / 2;
  return g;
}

void WindowGeometry::pictureFromWindow(double x, double y, int& pictureX, int& pictureY) const {
  const double outputX = x * density(outputWidth, windowWidth);
  const double outputY = y * density(outputHeight, windowHeight);
  pictureX =
      std::clamp(static_cast<int>(std::floor((outputX - left) / scale)), 0, kScreenWidth - 1);
  pictureY =
      std::clamp(static_cast<int>(std::floor((outputY - top) / scale)), 0, kScreenHeight - 1);
}

void WindowGeometry::windowFromPicture(double x, double y, int& windowX, int& windowY) const {
  windowX = static_cast<int>(std::floor((left + x * scale) / density(outputWidth, windowWidth)));
  windowY = static_cast<int>(std::floor((top + y * scale) / density(outputHeight, windowHeight)));
}

PixelRect WindowGeometry::outputRect(const PixelRect& picture) const {
  const int x1 = std::max(0, left + picture.x * scale);
  const int y1 = std::max(0, top + picture.y * scale);
  const int x2 = std::min(outputWidth, left + (picture.x + picture.width) * scale);
  const int y2 = std::min(outputHeight, top + (picture.y + picture.height) * scale);
  if (x2 <= x1 || y2 <= y1) return {};
  return {x1, y1, x2 - x1, y2 - y1};
}

PixelRect paintScaled(const Framebuffer& picture, const PixelRect& part,
                      const WindowGeometry& geometry, const std::array<std::uint32_t, 16>& colours,
                      const PixelTarget& target) {
  const PixelRect out = geometry.outputRect(part);
  if (out.empty()) return out;
  const int scale = geometry.scale;
  const std::size_t rowBytes = static_cast<std::size_t>(out.width) * sizeof(std::uint32_t);
  for (int y = part.y; y < part.y + part.height; ++y) {
    const int firstRow = std::max(out.y, geometry.top + y * scale);
    const int endRow = std::min(out.y + out.height, geometry.top + (y + 1) * scale);
    if (firstRow >= endRow) continue;
    std::uint8_t* first = target.pixels + static_cast<std::ptrdiff_t>(firstRow) * target.pitch;
    auto* line = reinterpret_cast<std::uint32_t*>(first) + out.x;
    const std::uint8_t* source = row(picture, y);
    // Each picture pixel becomes `scale` output pixels; the first and the
    // last may be cut by the output's edge.
    int pictureX = (out.x - geometry.left) / scale;
    int within = (out.x - geometry.left) % scale;
    for (int written = 0; written < out.width; ++pictureX, within = 0) {
      const std::uint32_t colour = colours[source[pictureX] & 15];
      const int count = std::min(scale - within, out.width - written);
      std::fill_n(line + written, count, colour);
      written += count;
    }
    for (int r = firstRow + 1; r < endRow; ++r) {
      std::memcpy(target.pixels + static_cast<std::ptrdiff_t>(r) * target.pitch + out.x * 4, line,
                  rowBytes);
    }
  }
  return out;
}

}  // namespace zok
