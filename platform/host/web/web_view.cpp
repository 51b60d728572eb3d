/*
 * Chooses the canvas size for a page view, maps canvas positions back to picture pixels, and turns
 * palette indices into canvas pixels. The three functions keep no state and do not call one
 * another. The size that the first one returns is in CSS pixels, the unit the second one expects.
 */
#include "platform/host/web/web_view.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace zok {

CanvasSize fitCanvas(double viewCssWidth, double viewCssHeight, double devicePixelRatio) {
  const double ratio =
      devicePixelRatio > 0 && std::isfinite(devicePixelRatio) ? devicePixelRatio : 1;
  const bool beside = viewCssWidth * kScreenHeight >= viewCssHeight * kScreenWidth;
  const double width = std::max(viewCssWidth - (beside ? kPanelCssPixels : 0), 1.0);
  const double height = std::max(viewCssHeight - (beside ? 0 : kPanelCssPixels), 1.0);
  const auto deviceWidth = static_cast<long>(std::floor(width * ratio + 1e-6));
  const auto deviceHeight = static_cast<long>(std::floor(height * ratio + 1e-6));
  const long factor = std::min(deviceWidth / kScreenWidth, deviceHeight / kScreenHeight);
  const double wholeWidth = static_cast<double>(kScreenWidth * factor) / ratio,
               wholeHeight = static_cast<double>(kScreenHeight * factor) / ratio;
  // A 1000 x 600 view at ratio 1 leaves 944 x 600 beside the panel and allows factor 1. That fills
  // at most 480 / 600 = 0.8, less than 0.85, so the picture is scaled by 1.25 to 800 x 600
  // instead.
  if (factor >= 1 &&
      std::max(wholeWidth / width, wholeHeight / height) >= kWholeFactorFill - 1e-9) {
    return {wholeWidth, wholeHeight, static_cast<int>(factor), beside};
  }
  const double scale = std::min(width / kScreenWidth, height / kScreenHeight);
  return {kScreenWidth * scale, kScreenHeight * scale, 0, beside};
}

PicturePoint pictureFromCanvas(double x, double y, double cssWidth, double cssHeight) {
  if (!(cssWidth > 0) || !(cssHeight > 0) || !std::isfinite(x) || !std::isfinite(y)) return {0, 0};
  // Far beside the canvas is as good as just beside it.
  x = std::clamp(x, -cssWidth, 2 * cssWidth);
  y = std::clamp(y, -cssHeight, 2 * cssHeight);
  // Rounding down takes -0.5 to -1, where a plain cast would give 0 and put a point beside the
  // canvas on the picture.
  const auto px = static_cast<int>(std::floor(x * kScreenWidth / cssWidth));
  const auto py = static_cast<int>(std::floor(y * kScreenHeight / cssHeight));
  return {px, py};
}

void expandToRgba(const Framebuffer& picture, std::span<std::uint32_t> rgba,
                  const PixelRect& part) {
  std::array<std::uint32_t, 16> colours{};
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    // Canvas pixels are bytes R, G, B, A; the wasm and x86 words are little-endian.
    colours[i] = 0xFF000000u | (kPalette[i].b << 16) | (kPalette[i].g << 8) | kPalette[i].r;
  }
  const int left = std::max(part.x, 0), right = std::min(part.x + part.width, kScreenWidth);
  const int top = std::max(part.y, 0), bottom = std::min(part.y + part.height, kScreenHeight);
  for (int y = top; y < bottom; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * kScreenWidth;
    // Stops at the first row whose part does not fit in the span.
    if (row + right > rgba.size()) return;
    for (int x = left; x < right; ++x) rgba[row + x] = colours[picture.pixels[row + x] & 15];
  }
}

}  // namespace zok
