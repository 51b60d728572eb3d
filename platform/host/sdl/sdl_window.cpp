#include "platform/host/sdl/sdl_window.hpp"

#include <algorithm>
#include <string>

#include "platform/fatal.hpp"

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

void SdlWindow::open(int scale, bool fullscreen) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The first click on the window counts, as it would on the real screen.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) cannotOpen("video");
  videoStarted_ = true;
  if (scale <= 0) scale = fittingScale();
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("ZOK", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth * scale, kScreenHeight * scale, flags);
  if (!window_) cannotOpen("window");
  // No vertical sync: the host paces the presentation itself, and a present
  // that blocks until the next display frame would upset the game's waits.
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) cannotOpen("renderer");
  SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kScreenHeight);
  SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kScreenWidth, kScreenHeight);
  if (!texture_) cannotOpen("texture");
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    colours_[i] = 0xFF000000u | (kPalette[i].r << 16) | (kPalette[i].g << 8) | kPalette[i].b;
  }
  SDL_ShowCursor(SDL_DISABLE);  // the game draws its own pointer
  SDL_StartTextInput();
}

SdlWindow::~SdlWindow() {
  release();
}

void SdlWindow::release() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr, renderer_ = nullptr, window_ = nullptr;
  // The window goes last, after the audio device: SDL closes down whole.
  if (videoStarted_) SDL_Quit();
  videoStarted_ = false;
}

void SdlWindow::show(const Framebuffer& picture) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    for (int y = 0; y < kScreenHeight; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
      const std::uint8_t* source = &picture.pixels[y * kScreenWidth];
      for (int x = 0; x < kScreenWidth; ++x) row[x] = colours_[source[x] & 15];
    }
    SDL_UnlockTexture(texture_);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlWindow::toggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::hasMouseFocus() const {
  return SDL_GetMouseFocus() == window_;
}

SDL_Point SdlWindow::windowPoint(float x, float y) const {
  SDL_Point point{};
  SDL_RenderLogicalToWindow(renderer_, x, y, &point.x, &point.y);
  return point;
}

void SdlWindow::warpMouse(int x, int y) {
  // The middle of the picture pixel, so that mapping back gives the same pixel.
  const SDL_Point at = windowPoint(x + 0.5f, y + 0.5f);
  SDL_WarpMouseInWindow(window_, at.x, at.y);
}

void SdlWindow::confineMouse(const PointerRange* range) {
  if (!range) {
    SDL_SetWindowMouseRect(window_, nullptr);
    return;
  }
  const SDL_Point from =
      windowPoint(static_cast<float>(range->minX), static_cast<float>(range->minY));
  const SDL_Point to = windowPoint(range->maxX + 1.0f, range->maxY + 1.0f);
  const SDL_Rect rect{from.x, from.y, std::max(1, to.x - from.x), std::max(1, to.y - from.y)};
  SDL_SetWindowMouseRect(window_, &rect);
}

}  // namespace zok
