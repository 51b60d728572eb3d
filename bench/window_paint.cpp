// What the window's framebuffer path costs a frame of the idle effect, on
// the CPU alone (no display): the game's own drawing of the frame, the
// search for what changed (the whole picture compared, or only where the
// drawing operations say they drew) and the painting of the changes at
// scale 2 into 32-bit pixels the size of the window's. The frames are the
// effect's own: the logo cut on the virtual host, its tiles moved as many
// times a frame as the burst does in the window, then brought home one
// move a frame. Also with the frame's memory out of the caches when a frame
// begins, as on a busy machine. Prints one "figure<TAB>value" line per figure.
//
//   bench_window_paint [FRAMES]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "bench/fresh_folder.hpp"
#include "frontend/graphics_loader.hpp"
#include "platform/host/sdl/picture_scaling.hpp"
#include "platform/host/virtual/virtual_host.hpp"
#include "table/logo_tiles.hpp"

namespace {

using Steady = std::chrono::steady_clock;

// Moves of every tile per displayed frame in the window: about 496 passes a
// second during the burst, 60 frames.
constexpr int kBurstMovesPerFrame = 8;

struct Figures {
  double drawSeconds = 0, compareSeconds = 0, paintSeconds = 0;
  long rects = 0, pixels = 0;
};

double since(Steady::time_point start) {
  return std::chrono::duration<double>(Steady::now() - start).count();
}

// The window's side of a frame: what changed since `shown`, painted and
// copied into it, as SdlWindow::paintChanges does (into a list of
// rectangles kept from frame to frame).
void showFrame(zok::Framebuffer& picture, zok::Framebuffer& shown, bool useRecord,
               const zok::WindowGeometry& geometry, const std::array<std::uint32_t, 16>& colours,
               const zok::PixelTarget& target, std::vector<zok::PixelRect>& rects,
               Figures& figures) {
  Steady::time_point start = Steady::now();
  const bool known = useRecord && picture.changesKnown();
  zok::changedRects(picture, shown, known ? &picture.changed : nullptr, rects);
  figures.compareSeconds += since(start);
  start = Steady::now();
  for (const zok::PixelRect& r : rects) {
    zok::paintScaled(picture, r, geometry, colours, target);
    zok::copyRect(picture, r, shown);
    figures.pixels += static_cast<long>(r.width) * r.height;
  }
  figures.paintSeconds += since(start);
  figures.rects += static_cast<long>(rects.size());
  picture.changed.clear(picture.version);
}

// Between frames the window sleeps and other programs run: on a busy
// machine the frame's memory has left the caches when it wakes. Here its
// lines are flushed to memory.
void flushFromTheCaches(const void* start, std::size_t bytes) {
#if defined(__SSE2__)
  const auto* at = static_cast<const char*>(start);
  for (std::size_t i = 0; i < bytes; i += 64) _mm_clflush(at + i);
  _mm_mfence();
#else
  static_cast<void>(start), static_cast<void>(bytes);
#endif
}

Figures run(int frames, bool useRecord, bool coldCaches) {
  static const zok::bench::FreshFolder folder("zok-window-paint-bench");
  zok::VirtualHost host;
  zok::Platform platform{host, zok::DriveC(ZOK_DATA_DIR, folder.path())};
  zok::Game g{platform};
  platform.screen.setUp();
  zok::loadGraphics(g);
  platform.screen.clearScreen();
  static_cast<void>(zok::putBlock(platform.screen, 280, 140, g.pics.logo, zok::PutAction::Xor));
  zok::LogoTiles tiles =
      zok::cutLogoTiles(g, {.logoX = 280, .logoY = 140, .slowestStep = 1, .stepChoices = 12});

  const zok::WindowGeometry geometry = zok::WindowGeometry::fit(
      2 * zok::kScreenWidth, 2 * zok::kScreenHeight, 2 * zok::kScreenWidth, 2 * zok::kScreenHeight);
  std::array<std::uint32_t, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours[i] = (zok::kPalette[i].r << 16) | (zok::kPalette[i].g << 8) | zok::kPalette[i].b;
  }
  std::vector<std::uint32_t> output(static_cast<std::size_t>(geometry.outputWidth) *
                                    geometry.outputHeight);
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the output's words as bytes
  const zok::PixelTarget target{reinterpret_cast<std::uint8_t*>(output.data()),
                                geometry.outputWidth * 4, geometry.outputWidth,
                                geometry.outputHeight};
  zok::Framebuffer& picture = host.framebuffer();
  zok::Framebuffer shown = picture;
  picture.changed.clear(picture.version);

  Figures figures;
  std::vector<zok::PixelRect> rects;
  for (int frame = 0; frame < frames; ++frame) {
    if (coldCaches) {
      flushFromTheCaches(picture.pixels.data(), picture.pixels.size());
      flushFromTheCaches(shown.pixels.data(), shown.pixels.size());
      flushFromTheCaches(output.data(), output.size() * sizeof output[0]);
    }
    const Steady::time_point start = Steady::now();
    // The first half bursts, the second gathers.
    if (frame < frames / 2) {
      for (int k = 0; k < kBurstMovesPerFrame; ++k) zok::moveTiles(g, tiles);
    } else {
      zok::homeTiles(g, tiles);
    }
    figures.drawSeconds += since(start);
    showFrame(picture, shown, useRecord, geometry, colours, target, rects, figures);
  }
  if (std::memcmp(shown.pixels.data(), picture.pixels.data(), picture.pixels.size()) != 0) {
    std::printf("window_paint: the shown copy differs from the picture\n");
    std::exit(1);
  }
  return figures;
}

void print(const char* how, const Figures& f, int frames) {
  const double us = 1e6 / frames;
  std::printf("%s: the game's drawing\t%.1f us a frame\n", how, f.drawSeconds * us);
  std::printf("%s: finding the changes\t%.1f us a frame\n", how, f.compareSeconds * us);
  std::printf("%s: painting them at scale 2\t%.1f us a frame\n", how, f.paintSeconds * us);
  std::printf("%s: rectangles, picture pixels\t%.1f, %.0f a frame\n", how,
              static_cast<double>(f.rects) / frames, static_cast<double>(f.pixels) / frames);
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(2, std::atoi(argv[1])) : 2000;
  for (int round = 0; round < 2; ++round) {  // the first round warms up
    const Figures whole = run(frames, false, false);
    const Figures recorded = run(frames, true, false);
    const Figures cold = run(frames, true, true);
    if (round == 0) continue;
    print("idle effect, whole picture compared", whole, frames);
    print("idle effect, compared where drawn", recorded, frames);
    print("idle effect, compared where drawn, caches cold", cold, frames);
  }
  return 0;
}
