#pragma once
// The window and its renderer: the 640 x 480 picture scaled by a whole factor
// with its aspect kept, and the system pointer mapped to picture pixels.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/framebuffer.hpp"
#include "platform/pointer_device.hpp"

namespace zok {

class SdlWindow {
 public:
  // scale 0: the largest whole factor that fits the desktop. Throws
  // FatalError when no window can be opened.
  SdlWindow(int scale, bool fullscreen);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Converts the picture through the palette and puts it on the screen.
  void show(const Framebuffer& picture);
  // Borderless full screen on the desktop, or back to the window.
  void toggleFullscreen();

  bool hasMouseFocus() const;
  // Moves the system pointer to the picture pixel (x, y).
  void warpMouse(int x, int y);
  // Keeps the system pointer inside the picture rectangle; nullptr releases it.
  void confineMouse(const PointerRange* range);

 private:
  void open(int scale, bool fullscreen);
  [[noreturn]] void cannotOpen(const std::string& what);
  void release();
  SDL_Point windowPoint(float x, float y) const;

  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::array<std::uint32_t, 16> colours_{};  // the palette as ARGB
};

}  // namespace zok
