#pragma once
// The 640 x 480 picture in palette indices 0-15, drawn into directly by every
// drawing operation and shown by the host.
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

struct Framebuffer {
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels{};
  // Bumped by every change, so that a host presents only a changed picture.
  std::uint64_t version = 0;

  std::uint8_t at(int x, int y) const { return pixels[y * kScreenWidth + x]; }
  std::uint8_t& at(int x, int y) { return pixels[y * kScreenWidth + x]; }
  static bool onScreen(int x, int y) {
    return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
  }
};

}  // namespace zok
