#pragma once
// The window: the 640 x 480 picture scaled by a whole factor with its aspect
// kept, and the system pointer mapped to picture pixels. The picture goes to
// the screen through a GPU renderer where the machine has one, otherwise
// straight into the window's framebuffer (a software OpenGL renderer would
// cost far more CPU time and memory than copying the changed pixels).
#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/framebuffer.hpp"
#include "platform/host/sdl/picture_scaling.hpp"
#include "platform/pointer_device.hpp"

namespace zok {

class X11Pixels;

class SdlWindow {
 public:
  // scale 0: the largest whole factor that fits the desktop. Throws
  // FatalError when no window can be opened, and when SDL could only offer a
  // stand-in without a screen that the user did not ask for.
  SdlWindow(int scale, bool fullscreen);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Puts the picture on the screen. whole: everything again (the window was
  // exposed or resized); otherwise only what differs from the last picture,
  // looked for only where `changes` says it changed since then, if given.
  void show(const Framebuffer& picture, bool whole, const ChangedArea* changes = nullptr);
  // Borderless full screen on the desktop, or back to the window.
  void toggleFullscreen();
  // Takes note of an event about the window (its size, mode, display,
  // being covered or seen); false for any other event.
  bool takeEvent(const SDL_Event& event);

  // "renderer NAME" or "window framebuffer".
  std::string presentation() const;

  bool hasMouseFocus() const;
  // Hidden, minimised or wholly covered: nothing of it can be seen.
  bool hidden() const;
  // The picture pixel under a point of the window, kept on the picture.
  void pictureFromWindow(int x, int y, int& pictureX, int& pictureY) const;
  // Moves the system pointer to the picture pixel (x, y).
  void warpMouse(int x, int y);
  // Keeps the system pointer inside the picture rectangle; nullptr releases it.
  void confineMouse(const PointerRange* range);
  // Sleeps until the display sends something (true) or `seconds` passed
  // (false), to the nanosecond; nothing where only SDL's wait can tell.
  std::optional<bool> waitForInput(double seconds) const;

 private:
  void open(int scale, bool fullscreen);
  void startVideo();
  [[noreturn]] static void cannotOpen(const std::string& what);
  void choosePresentation();
  void release();
  void measure();
  WindowGeometry placeIn(int outputWidth, int outputHeight) const;
  WindowGeometry geometry() const;
  void showWithRenderer(const Framebuffer& picture);
  void showOnSurface(const Framebuffer& picture, bool whole, const ChangedArea* changes);
  bool showOnOwnPixels(const Framebuffer& picture, bool whole, const ChangedArea* changes);
  const std::vector<PixelRect>& paintChanges(const Framebuffer& picture, const ChangedArea* changes,
                                             const WindowGeometry& g,
                                             const std::array<std::uint32_t, 16>& colours,
                                             const PixelTarget& target);

  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;  // nullptr: the window's framebuffer
  SDL_Texture* texture_ = nullptr;
  std::array<std::uint32_t, 16> colours_{};  // the palette as ARGB, for the texture
  // The window's size as the display server has it (0: not known), and
  // whether other windows cover it wholly.
  int realWidth_ = 0, realHeight_ = 0;
  bool covered_ = false;
  // The framebuffer path: the surface painted last (a new one after a resize
  // must be painted whole), its colours, and the picture it shows.
  SDL_Surface* surface_ = nullptr;
  int surfaceWidth_ = 0, surfaceHeight_ = 0;
  std::array<std::uint32_t, 16> surfaceColours_{};
  Framebuffer shown_;
  // The rectangles of the picture that changed and of the output painted,
  // kept so that a frame allocates nothing.
  std::vector<PixelRect> changed_, painted_;
  // On X11 the program's own pixels shared with the server, instead of
  // SDL's framebuffer (nullptr: none, or refused once and not asked again).
  std::unique_ptr<X11Pixels> ownPixels_;
  bool ownPixelsRefused_ = false;
  // Whether shown_ is what the last picture given was (a show that could
  // not paint leaves it older, and then a record of the newest changes is
  // not enough).
  bool shownIsLast_ = false;
};

}  // namespace zok
