#include "platform/host/sdl/picture_scaling.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zok {
namespace {

// Output pixels per window point (2 on a typical high-DPI screen).
double density(int output, int window) {
  // A window of zero size counts as density 1, which avoids a division by zero.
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
  // The division rounds down: a 1920 x 1080 output allows 3 across and 2 down, so the scale is 2,
  // left is 320 and top is 60. An output smaller than the picture would give 0, which is raised to
  // 1, and the corner then turns negative.
  g.scale = std::max(1, std::min(outputWidth / kScreenWidth, outputHeight / kScreenHeight));
  g.left = (outputWidth - kScreenWidth * g.scale) / 2;
  g.top = (outputHeight - kScreenHeight * g.scale) / 2;
  return g;
}

WindowGeometry WindowGeometry::fitShown(int windowWidth, int windowHeight, int outputWidth,
                                        int outputHeight, int realWidth, int realHeight) {
  if (windowWidth <= 0 || windowHeight <= 0) {
    return fit(windowWidth, windowHeight, outputWidth, outputHeight);
  }
  const int shownWidth = realWidth > 0 ? std::min(realWidth, windowWidth) : windowWidth;
  const int shownHeight = realHeight > 0 ? std::min(realHeight, windowHeight) : windowHeight;
  return fit(shownWidth, shownHeight, outputWidth * shownWidth / windowWidth,
             outputHeight * shownHeight / windowHeight);
}

void WindowGeometry::pictureFromWindow(double x, double y, int& pictureX, int& pictureY) const {
  const double outputX = x * density(outputWidth, windowWidth);
  const double outputY = y * density(outputHeight, windowHeight);
  // With that output on a 960 x 540 window, point x 200 is output pixel 400 and picture column
  // (400 - 320) / 2 = 40. Points on the black bars clamp to the nearest edge of the picture.
  pictureX =
      std::clamp(static_cast<int>(std::floor((outputX - left) / scale)), 0, kScreenWidth - 1);
  pictureY =
      std::clamp(static_cast<int>(std::floor((outputY - top) / scale)), 0, kScreenHeight - 1);
}

void WindowGeometry::windowFromPicture(double x, double y, int& windowX, int& windowY) const {
  // The reverse way, picture x 40.5 gives (320 + 81) / 2 = 200.5, rounded down to point 200, which
  // maps back to column 40.
  windowX = static_cast<int>(std::floor((left + x * scale) / density(outputWidth, windowWidth)));
  windowY = static_cast<int>(std::floor((top + y * scale) / density(outputHeight, windowHeight)));
}

PixelRect WindowGeometry::outputRect(const PixelRect& picture) const {
  const int x1 = std::max(0, left + picture.x * scale);
  const int y1 = std::max(0, top + picture.y * scale);
  const int x2 = std::min(outputWidth, left + (picture.x + picture.width) * scale);
  const int y2 = std::min(outputHeight, top + (picture.y + picture.height) * scale);
  // A part wholly outside the output comes back as the all-zero rectangle, which empty()
  // recognises.
  if (x2 <= x1 || y2 <= y1) return {};
  return {x1, y1, x2 - x1, y2 - y1};
}

namespace {

// A run of whole picture pixels, each `Scale` output pixels wide; the scale
// known when compiling makes the inner loop a few plain stores.
// The window's pixels go past the cache: the display server reads them from
// another process, and a store that waited for the line to come back from
// there first would cost more than the whole row.
inline void storeAround(std::uint32_t* at, std::uint32_t colour) {
#if defined(__SSE2__)
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the streaming store takes an int*
  _mm_stream_si32(reinterpret_cast<int*>(at), static_cast<int>(colour));
#else
  *at = colour;
#endif
}

template <int Scale>
void scaleWhole(const std::uint8_t* source, int count, const std::array<std::uint32_t, 16>& colours,
                std::uint32_t* line) {
  for (int i = 0; i < count; ++i) {
    const std::uint32_t colour = colours[source[i] & 15];
    for (int k = 0; k < Scale; ++k) storeAround(line + i * Scale + k, colour);
  }
}

void scaleWhole(int scale, const std::uint8_t* source, int count,
                const std::array<std::uint32_t, 16>& colours, std::uint32_t* line) {
  switch (scale) {
    case 1:
      return scaleWhole<1>(source, count, colours, line);
    case 2:
      return scaleWhole<2>(source, count, colours, line);
    case 3:
      return scaleWhole<3>(source, count, colours, line);
    case 4:
      return scaleWhole<4>(source, count, colours, line);
    default:
      for (int i = 0; i < count; ++i) {
        std::fill_n(line + i * scale, scale, colours[source[i] & 15]);
      }
  }
}

// One output row of a picture row, `width` output pixels from picture
// column `pictureX`, of whose pixel `within` output pixels are cut off: the
// first and the last pixel may be cut by the output's edge.
void scaleRow(const std::uint8_t* source, int pictureX, int within, int width, int scale,
              const std::array<std::uint32_t, 16>& colours, std::uint32_t* line) {
  int written = 0;
  if (within > 0) {
    written = std::min(scale - within, width);
    std::fill_n(line, written, colours[source[pictureX++] & 15]);
  }
  const int whole = (width - written) / scale;
  scaleWhole(scale, source + pictureX, whole, colours, line + written);
  written += whole * scale;
  if (written < width)
    std::fill_n(line + written, width - written, colours[source[pictureX + whole] & 15]);
}

// At scale 2 a picture pixel is two output pixels alike: one 64-bit word.
using PixelPairs = std::array<std::uint64_t, 16>;

PixelPairs pairsOf(const std::array<std::uint32_t, 16>& colours) {
  PixelPairs pairs{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    pairs[i] = (std::uint64_t{colours[i]} << 32) | colours[i];
  }
  return pairs;
}

// Past the cache too, as storeAround above. In the window these cost about
// as much as the narrower ones (the memory's speed sets the pace), and less
// than plain stores; on a warm cache they are faster than the narrower ones.
inline void storeAround(std::uint64_t* at, std::uint64_t pair) {
#if defined(__SSE2__) && defined(__x86_64__)
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the streaming store takes a long long*
  _mm_stream_si64(reinterpret_cast<long long*>(at), static_cast<long long>(pair));
#else
  std::memcpy(at, &pair, sizeof pair);
#endif
}

// A picture row at scale 2 into both of its output rows, each colour looked
// up once.
void doubleRow(const std::uint8_t* source, int count, const PixelPairs& pairs, std::uint64_t* upper,
               std::uint64_t* lower) {
  for (int i = 0; i < count; ++i) {
    const std::uint64_t pair = pairs[source[i] & 15];
    storeAround(upper + i, pair);
    storeAround(lower + i, pair);
  }
}

bool wordAligned(const void* at) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): an address as a number
  return reinterpret_cast<std::uintptr_t>(at) % alignof(std::uint64_t) == 0;
}

// Whether the rows of a rectangle at scale 2 start on whole words: two
// output pixels of whole picture pixels each.
bool pairsFit(const WindowGeometry& geometry, const PixelRect& out, const PixelTarget& target) {
  return geometry.scale == 2 && (out.x - geometry.left) % 2 == 0 && out.width % 2 == 0 &&
         target.pitch % 8 == 0 && wordAligned(target.pixels + out.x * 4);
}

std::uint32_t* outputLine(const PixelTarget& target, int row, int x) {
  std::uint8_t* start = target.pixels + static_cast<std::ptrdiff_t>(row) * target.pitch;
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): rows of bytes, pixels of words
  return reinterpret_cast<std::uint32_t*>(start) + x;
}

}  // namespace

PixelRect paintScaled(const Framebuffer& picture, const PixelRect& part,
                      const WindowGeometry& geometry, const std::array<std::uint32_t, 16>& colours,
                      const PixelTarget& target) {
  const PixelRect out = geometry.outputRect(part);
  if (out.empty()) return out;
  const int scale = geometry.scale;
  const int pictureX = (out.x - geometry.left) / scale;
  const int within = (out.x - geometry.left) % scale;
  const bool pairs = pairsFit(geometry, out, target);
  const PixelPairs pairColours = pairs ? pairsOf(colours) : PixelPairs{};
  for (int y = part.y; y < part.y + part.height; ++y) {
    const int firstRow = std::max(out.y, geometry.top + y * scale);
    const int endRow = std::min(out.y + out.height, geometry.top + (y + 1) * scale);
    if (pairs && endRow - firstRow == 2) {
      // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast): two pixels a word, aligned
      doubleRow(row(picture, y) + pictureX, out.width / 2, pairColours,
                reinterpret_cast<std::uint64_t*>(outputLine(target, firstRow, out.x)),
                reinterpret_cast<std::uint64_t*>(outputLine(target, firstRow + 1, out.x)));
      // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
      continue;
    }
    // Each output row painted anew: for the short rows of small changes that
    // is cheaper than copying the first (a copy's start-up costs more than
    // its few bytes), and it never reads back from the display's memory.
    for (int r = firstRow; r < endRow; ++r) {
      scaleRow(row(picture, y), pictureX, within, out.width, scale, colours,
               outputLine(target, r, out.x));
    }
  }
#if defined(__SSE2__)
  _mm_sfence();  // every store done before the display server is told
#endif
  return out;
}

}  // namespace zok
