#pragma once
// The 640 x 480 picture in palette indices 0-15, drawn into directly by every
// drawing operation and shown by the host.
#include <algorithm>
#include <array>
#include <cstdint>

namespace zok {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

struct Rgb {
  std::uint8_t r, g, b;
};

// The standard VGA default colours; the game never changes the palette.
inline constexpr std::array<Rgb, 16> kPalette = {{{0, 0, 0},
                                                  {0, 0, 170},
                                                  {0, 170, 0},
                                                  {0, 170, 170},
                                                  {170, 0, 0},
                                                  {170, 0, 170},
                                                  {170, 85, 0},
                                                  {170, 170, 170},
                                                  {85, 85, 85},
                                                  {85, 85, 255},
                                                  {85, 255, 85},
                                                  {85, 255, 255},
                                                  {255, 85, 85},
                                                  {255, 85, 255},
                                                  {255, 255, 85},
                                                  {255, 255, 255}}};

// Where the picture changed since a host last looked, in cells of 8 x 8
// pixels. It is only good while it has seen every change (its version is the
// picture's): a change that bumps the version alone may lie anywhere.
struct ChangedArea {
  static constexpr int kCellSize = 8;
  static constexpr int kBands = kScreenHeight / kCellSize;
  static constexpr int kCellsAcross = kScreenWidth / kCellSize;
  // A bit per cell of each band of 8 rows.
  using BandCells = std::array<std::uint64_t, (kCellsAcross + 63) / 64>;

  std::array<BandCells, kBands> bands{};
  std::uint64_t version = ~std::uint64_t{0};  // the picture's version it knows up to

  bool bandChanged(int band) const {
    return std::any_of(bands[band].begin(), bands[band].end(),
                       [](std::uint64_t w) { return w != 0; });
  }
  // Both corners included; cut to the picture.
  void add(int left, int top, int right, int bottom) {
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, kScreenWidth - 1), bottom = std::min(bottom, kScreenHeight - 1);
    for (int band = top / kCellSize; left <= right && band <= bottom / kCellSize; ++band) {
      for (int cell = left / kCellSize; cell <= right / kCellSize; ++cell) {
        bands[band][cell / 64] |= std::uint64_t{1} << (cell % 64);
      }
    }
  }
  // Nothing changed since the picture's version `now`.
  void clear(std::uint64_t now) {
    for (BandCells& band : bands) band.fill(0);
    version = now;
  }
};

struct Framebuffer {
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels{};
  // Bumped by every change, so that a host presents only a changed picture.
  std::uint64_t version = 0;
  // Where it changed, for a host that compares only there.
  ChangedArea changed;

  // Whether `changed` holds every change since it was last cleared.
  bool changesKnown() const { return changed.version == version; }

  std::uint8_t at(int x, int y) const { return pixels[y * kScreenWidth + x]; }
  std::uint8_t& at(int x, int y) { return pixels[y * kScreenWidth + x]; }
  static bool onScreen(int x, int y) {
    return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
  }
};

}  // namespace zok
