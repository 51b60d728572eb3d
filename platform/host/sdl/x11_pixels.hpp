#pragma once
// The window's pixels in memory shared with the X server, put on the window
// over a connection of the program's own. SDL's framebuffer waits for the
// server's answer after every update (a round trip and a wake-up each
// frame); here a put is only sent, the server tells on the program's own
// connection when it has read the pixels, and nobody waits for that unless
// the next frame is to be painted before it came. Nothing on that
// connection wakes the program: it is read only when painting begins.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/host/sdl/picture_scaling.hpp"

namespace zok {

class X11Pixels {
 public:
  // nullptr off X11, without the server's shared memory, or when the
  // server refuses it (a display on another machine).
  static std::unique_ptr<X11Pixels> open(SDL_Window* window, int width, int height);
  ~X11Pixels();
  X11Pixels(const X11Pixels&) = delete;
  X11Pixels& operator=(const X11Pixels&) = delete;

  int width() const;
  int height() const;
  // The palette in the pixels' format.
  const std::array<std::uint32_t, 16>& colours() const { return colours_; }
  // The pixels to paint into, once the server has read what was put last.
  PixelTarget pixels();
  // Puts these rectangles of the pixels on the window, at the same place.
  void put(const std::vector<PixelRect>& rects);
  // Whether the server refused something since (the window is gone, ...):
  // then nothing more is put.
  bool failed() const;

 private:
  struct Connection;
  explicit X11Pixels(std::unique_ptr<Connection> connection);
  void waitUntilRead();

  std::unique_ptr<Connection> x_;
  std::array<std::uint32_t, 16> colours_{};
};

}  // namespace zok
