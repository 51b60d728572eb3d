#include "platform/host/sdl/sdl_window.hpp"

#include <SDL_opengl.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fatal.hpp"
#include "platform/host/sdl/late_wakeups.hpp"
#include "platform/host/sdl/x11_pixels.hpp"
#include "platform/host/sdl/x11_window.hpp"

namespace zok {
namespace {

// Room left for the title bar and frame that the window manager adds.
constexpr int kDecorationPixels = 48;

int fittingScale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  const int byWidth = usable.w / kScreenWidth;
  const int byHeight = (usable.h - kDecorationPixels) / kScreenHeight;
  return std::max(1, std::min(byWidth, byHeight));
}

bool hintGiven(const char* name) {
  const char* value = SDL_GetHint(name);
  return value != nullptr && *value != '\0';
}

// Whether a Wayland compositor could be reached at all: its library looks
// for the socket in XDG_RUNTIME_DIR unless WAYLAND_DISPLAY is a whole path,
// and where that folder is missing it complains on standard error.
bool waylandReachable() {
  const char* display = std::getenv("WAYLAND_DISPLAY");
  if (display != nullptr && display[0] == '/') return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code error;
  return runtime != nullptr && runtime[0] == '/' && std::filesystem::is_directory(runtime, error);
}

// SDL's video drivers, in its order, without the one named.
std::string videoDriversBut(std::string_view left) {
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (name == nullptr || left == name) continue;
    list += (list.empty() ? "" : ",") + std::string(name);
  }
  return list;
}

// SDL's stand-ins for a screen: they open no window anybody could see.
bool isStandInDriver(const std::string& driver) {
  return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// Whether a GPU could be reached at all. On Linux a GPU shows as a render
// node; without one OpenGL can only be software, and starting it just to
// find that out would cost tens of megabytes for the rest of the run.
bool gpuReachable() {
#ifdef __linux__
  std::error_code error;
  return std::ranges::any_of(std::filesystem::directory_iterator("/dev/dri", error),
                             [](const std::filesystem::directory_entry& entry) {
                               return entry.path().filename().string().starts_with("renderD");
                             });
#else
  return true;
#endif
}

// An OpenGL renderer whose driver draws on the CPU (Mesa's llvmpipe and
// softpipe, Windows' GDI fallback, ...).
bool rasterisesInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
  if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): a GL function comes as void*
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): GL's strings are unsigned bytes
  const auto* name = reinterpret_cast<const char*>(getString(GL_RENDERER));
  if (!name) return false;
  constexpr std::array kSoftware{"llvmpipe", "softpipe", "Software Rasterizer",
                                 "SWR",      "lavapipe", "GDI Generic"};
  return std::ranges::any_of(
      kSoftware, [name](const char* software) { return std::strstr(name, software) != nullptr; });
}

// The GPU's renderer, or nullptr when there is none (or only a software one).
SDL_Renderer* gpuRenderer(SDL_Window* window) {
  if (!gpuReachable()) return nullptr;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (renderer && rasterisesInSoftware(renderer)) {
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
  }
  return renderer;
}

std::array<std::uint32_t, 16> paletteAs(const SDL_PixelFormat* format) {
  std::array<std::uint32_t, 16> colours{};
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    colours[i] = SDL_MapRGB(format, kPalette[i].r, kPalette[i].g, kPalette[i].b);
  }
  return colours;
}

SDL_Rect sdlRect(const PixelRect& r) {
  return {r.x, r.y, r.width, r.height};
}

}  // namespace

SdlWindow::SdlWindow(int scale, bool fullscreen) {
  try {
    open(scale, fullscreen);
  } catch (...) {
    release();
    throw;
  }
}

void SdlWindow::cannotOpen(const std::string& what) {
  throw FatalError{"cannot open a window (" + what + "): " + SDL_GetError(), ""};
}

void SdlWindow::startVideo() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The first click on the window counts, as it would on the real screen.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Otherwise SDL starts OpenGL to decide how to back the window's
  // framebuffer; this window decides that itself (choosePresentation).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const bool driverNamed = hintGiven(SDL_HINT_VIDEODRIVER);
  if (!driverNamed && !waylandReachable()) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, videoDriversBut("wayland").c_str());
  }
  forgiveLateWakeups();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) cannotOpen("video");
  videoStarted_ = true;
  // Without a display SDL falls back to a driver that draws into memory: the
  // game would run for ever in a window nobody sees. Only on request.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (isStandInDriver(driver) && !driverNamed) {
    throw FatalError{"there is no display to open a window on (SDL offers only its \"" + driver +
                         "\" video driver); run zok --headless to play without a window",
                     ""};
  }
}

void SdlWindow::open(int scale, bool fullscreen) {
  startVideo();
  if (scale <= 0) scale = fittingScale();
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("ZOK", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth * scale, kScreenHeight * scale, flags);
  if (!window_) cannotOpen("window");
  noteWakeupWindow(window_);
  watchCovering(window_);
  SDL_SetWindowMinimumSize(window_, kScreenWidth, kScreenHeight);
  choosePresentation();
  measure();
  SDL_ShowCursor(SDL_DISABLE);  // the game draws its own pointer
  SDL_StartTextInput();
}

// A renderer the user named (SDL_RENDER_DRIVER) or the GPU's; otherwise the
// window's framebuffer, or SDL's software renderer where the framebuffer's
// pixels are not 32 bits wide.
void SdlWindow::choosePresentation() {
  // No vertical sync: the host paces the presentation itself, and a present
  // that blocks until the next display frame would upset the game's waits.
  renderer_ =
      hintGiven(SDL_HINT_RENDER_DRIVER) ? SDL_CreateRenderer(window_, -1, 0) : gpuRenderer(window_);
  if (!renderer_) {
    // Asked first: SDL's framebuffer, once made, would stay beside them.
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    ownPixels_ = X11Pixels::open(window_, width, height);
    if (ownPixels_) return;
    ownPixelsRefused_ = true;
    const SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface && surface->format->BytesPerPixel == 4) return;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) cannotOpen("renderer");
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kScreenWidth, kScreenHeight);
  if (!texture_) cannotOpen("texture");
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    colours_[i] = 0xFF000000u | (kPalette[i].r << 16) | (kPalette[i].g << 8) | kPalette[i].b;
  }
}

SdlWindow::~SdlWindow() {
  release();
}

void SdlWindow::release() {
  ownPixels_.reset();  // before the window they are put on
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr, renderer_ = nullptr, window_ = nullptr;
  // The window goes last, after the audio device: SDL closes down whole.
  if (videoStarted_) SDL_Quit();
  videoStarted_ = false;
}

std::string SdlWindow::presentation() const {
  if (!renderer_) return "window framebuffer";
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  return std::string("renderer ") + (info.name ? info.name : "?");
}

void SdlWindow::measure() {
  if (!realWindowSize(window_, realWidth_, realHeight_)) realWidth_ = realHeight_ = 0;
}

bool SdlWindow::takeEvent(const SDL_Event& event) {
  if (const std::optional<bool> covered = coveringChange(event, window_)) {
    covered_ = *covered;
    return true;
  }
  if (event.type == SDL_DISPLAYEVENT) {
    measure();
    return true;
  }
  if (event.type != SDL_WINDOWEVENT) return false;
  measure();
  // Only a window that is seen in part gets its picture drawn again.
  if (event.window.event == SDL_WINDOWEVENT_EXPOSED) covered_ = false;
  return true;
}

WindowGeometry SdlWindow::placeIn(int outputWidth, int outputHeight) const {
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  return WindowGeometry::fitShown(windowWidth, windowHeight, outputWidth, outputHeight, realWidth_,
                                  realHeight_);
}

WindowGeometry SdlWindow::geometry() const {
  int outputWidth = 0, outputHeight = 0;
  if (renderer_) {
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  } else {
    SDL_GetWindowSizeInPixels(window_, &outputWidth, &outputHeight);
  }
  return placeIn(outputWidth, outputHeight);
}

void SdlWindow::show(const Framebuffer& picture, bool whole, const ChangedArea* changes) {
  if (renderer_) {
    showWithRenderer(picture);
  } else {
    showOnSurface(picture, whole, changes);
  }
}

void SdlWindow::showWithRenderer(const Framebuffer& picture) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    for (int y = 0; y < kScreenHeight; ++y) {
      // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): rows of bytes, pixels of words
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
      const std::uint8_t* source = &picture.pixels[y * kScreenWidth];
      for (int x = 0; x < kScreenWidth; ++x) row[x] = colours_[source[x] & 15];
    }
    SDL_UnlockTexture(texture_);
  }
  const SDL_Rect target = sdlRect(geometry().outputRect({0, 0, kScreenWidth, kScreenHeight}));
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

// What changed since the picture shown (looked for only where `changes`
// says, if given) painted into the target and copied into shown_; returns
// the output rectangles painted.
const std::vector<PixelRect>& SdlWindow::paintChanges(const Framebuffer& picture,
                                                      const ChangedArea* changes,
                                                      const WindowGeometry& g,
                                                      const std::array<std::uint32_t, 16>& colours,
                                                      const PixelTarget& target) {
  changedRects(picture, shown_, changes, changed_);
  painted_.clear();
  for (const PixelRect& part : changed_) {
    const PixelRect out = paintScaled(picture, part, g, colours, target);
    if (!out.empty()) painted_.push_back(out);
    copyRect(picture, part, shown_);
  }
  return painted_;
}

// Only the rectangles that changed are converted and sent to the display; a
// new surface (after a resize) or an exposed window gets everything, with
// black bars around the picture.
void SdlWindow::showOnSurface(const Framebuffer& picture, bool whole, const ChangedArea* changes) {
  if (!shownIsLast_) changes = nullptr;
  shownIsLast_ = false;
  if (showOnOwnPixels(picture, whole, changes)) {
    shownIsLast_ = true;
    return;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || surface->format->BytesPerPixel != 4) return;
  if (surface != surface_ || surface->w != surfaceWidth_ || surface->h != surfaceHeight_) {
    surface_ = surface;
    surfaceWidth_ = surface->w, surfaceHeight_ = surface->h;
    surfaceColours_ = paletteAs(surface->format);
    whole = true;
  }
  const WindowGeometry g = placeIn(surface->w, surface->h);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  const PixelTarget target{static_cast<std::uint8_t*>(surface->pixels), surface->pitch, surface->w,
                           surface->h};
  if (whole) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    paintScaled(picture, {0, 0, kScreenWidth, kScreenHeight}, g, surfaceColours_, target);
    shown_ = picture;
  } else {
    paintChanges(picture, changes, g, surfaceColours_, target);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else if (!painted_.empty()) {
    std::vector<SDL_Rect> updated;
    updated.reserve(painted_.size());
    for (const PixelRect& r : painted_) updated.push_back(sdlRect(r));
    SDL_UpdateWindowSurfaceRects(window_, updated.data(), static_cast<int>(updated.size()));
  }
  shownIsLast_ = true;
}

// On X11, the same into the program's own pixels shared with the server
// (made again for every new size of the window); false where there are none
// or the server stopped taking them, and SDL's framebuffer is used instead.
bool SdlWindow::showOnOwnPixels(const Framebuffer& picture, bool whole,
                                const ChangedArea* changes) {
  if (ownPixelsRefused_) return false;
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(window_, &width, &height);
  if (!ownPixels_ || ownPixels_->failed() || ownPixels_->width() != width ||
      ownPixels_->height() != height) {
    ownPixels_.reset();
    ownPixels_ = X11Pixels::open(window_, width, height);
    if (!ownPixels_) {
      ownPixelsRefused_ = true;
      return false;
    }
    whole = true;
  }
  const WindowGeometry g = placeIn(width, height);
  const PixelTarget target = ownPixels_->pixels();
  if (whole) {
    for (int y = 0; y < target.height; ++y) {
      std::memset(target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch, 0,
                  static_cast<std::size_t>(target.width) * 4);
    }
    paintScaled(picture, {0, 0, kScreenWidth, kScreenHeight}, g, ownPixels_->colours(), target);
    shown_ = picture;
    ownPixels_->put({{0, 0, width, height}});
    return true;
  }
  ownPixels_->put(paintChanges(picture, changes, g, ownPixels_->colours(), target));
  return true;
}

void SdlWindow::toggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  measure();
}

bool SdlWindow::hidden() const {
  return covered_ ||
         (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

bool SdlWindow::hasMouseFocus() const {
  return SDL_GetMouseFocus() == window_;
}

void SdlWindow::pictureFromWindow(int x, int y, int& pictureX, int& pictureY) const {
  // The middle of the window point, so that a point of a high-DPI window
  // lands in the picture pixel it covers most.
  geometry().pictureFromWindow(x + 0.5, y + 0.5, pictureX, pictureY);
}

void SdlWindow::warpMouse(int x, int y) {
  // The middle of the picture pixel, so that mapping back gives the same pixel.
  int windowX = 0, windowY = 0;
  geometry().windowFromPicture(x + 0.5, y + 0.5, windowX, windowY);
  SDL_WarpMouseInWindow(window_, windowX, windowY);
}

void SdlWindow::confineMouse(const PointerRange* range) {
  if (!range) {
    SDL_SetWindowMouseRect(window_, nullptr);
    return;
  }
  const WindowGeometry g = geometry();
  int fromX = 0, fromY = 0, toX = 0, toY = 0;
  g.windowFromPicture(range->minX, range->minY, fromX, fromY);
  g.windowFromPicture(range->maxX + 1.0, range->maxY + 1.0, toX, toY);
  const SDL_Rect rect{fromX, fromY, std::max(1, toX - fromX), std::max(1, toY - fromY)};
  SDL_SetWindowMouseRect(window_, &rect);
}

std::optional<bool> SdlWindow::waitForInput(double seconds) const {
  return waitForDisplay(window_, seconds);
}

}  // namespace zok
