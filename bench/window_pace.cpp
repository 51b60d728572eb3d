// The pace of the window host on the real clock: retrace waits, clock waits
// and how exactly a sleep ends, with the CPU time they cost. Needs a display
// (run it under Xvfb); prints one "figure<TAB>value" line per figure, judges
// nothing.
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/cpu_time.hpp"
#include "platform/clock.hpp"
#include "platform/fatal.hpp"
#include "platform/host/sdl/sdl_host.hpp"

namespace {

using zok::bench::cpuSeconds;

struct Span {
  double wallSeconds;
  double cpuSeconds;
};

template <typename Work>
Span measure(zok::Host& host, Work&& work) {
  const double wall = host.now(), cpu = cpuSeconds();
  work();
  return {host.now() - wall, cpuSeconds() - cpu};
}

void printSpan(const char* what, const Span& s, const char* expected) {
  std::printf("%s\t%.4f s (expected %s), CPU %.1f %% of one core\n", what, s.wallSeconds, expected,
              100 * s.cpuSeconds / s.wallSeconds);
}

void retraceWaits(zok::SdlHost& host, zok::Clock& clock, bool redraw) {
  clock.waitRetrace();  // start on a frame boundary
  const std::uint64_t presentedBefore = host.presentedFrames();
  const Span s = measure(host, [&] {
    for (int frame = 0; frame < 60; ++frame) {
      if (redraw) {
        // A card-sized change every frame, as an animation makes.
        zok::Framebuffer& picture = host.framebuffer();
        for (int y = 100; y < 200; ++y) {
          for (int x = 100 + frame * 4; x < 180 + frame * 4; ++x) picture.at(x, y) = frame % 16;
        }
        ++picture.version;
      }
      clock.waitRetrace();
    }
  });
  printSpan(
      redraw ? "60 waitRetrace, picture changed every frame" : "60 waitRetrace, still picture", s,
      "1.0000 +- 0.0167");
  std::printf("%s: frames presented\t%llu\n", redraw ? "picture changed" : "still picture",
              static_cast<unsigned long long>(host.presentedFrames() - presentedBefore));
}

void clockWaits(zok::SdlHost& host, zok::Clock& clock) {
  clock.waitSeconds(0.01);  // start just after a tick
  const float from = clock.clockSeconds();
  const Span s = measure(host, [&] {
    for (int i = 0; i < 18; ++i) clock.waitSeconds(0.01);
  });
  const double ticks = zok::Clock::elapsed(from, clock.clockSeconds()) / zok::kTickSeconds;
  printSpan("18 clock waits of 0.01 s", s, "18 ticks = 0.9886");
  std::printf("18 clock waits: ticks passed\t%.2f (expected 18 +- 1)\n", ticks);
}

// How late sleepUntil returns, over waits of assorted lengths.
void sleepAccuracy(zok::SdlHost& host) {
  std::vector<double> late;
  const Span s = measure(host, [&] {
    for (int i = 0; i < 300; ++i) {
      const double target = host.now() + 0.0005 + (i % 37) * 0.0007;
      host.sleepUntil(target);
      late.push_back(host.now() - target);
    }
  });
  std::sort(late.begin(), late.end());
  double sum = 0;
  for (double l : late) sum += l;
  std::printf(
      "sleepUntil lateness over 300 waits\tmean %.1f us, median %.1f us, max %.1f us, CPU %.1f "
      "%%\n",
      1e6 * sum / static_cast<double>(late.size()), 1e6 * late[late.size() / 2], 1e6 * late.back(),
      100 * s.cpuSeconds / s.wallSeconds);
}

// A loop of polls, as a key-waiting screen makes.
void pollLoop(zok::SdlHost& host) {
  long polls = 0;
  const Span s = measure(host, [&] {
    const double end = host.now() + 2.0;
    while (host.now() < end) {
      host.poll();
      ++polls;
    }
  });
  std::printf("polling loop for 2 s\t%.0f polls/s, CPU %.1f %% of one core\n",
              static_cast<double>(polls) / s.wallSeconds, 100 * s.cpuSeconds / s.wallSeconds);
}

}  // namespace

int main() {
  try {
    zok::SdlHostOptions options;
    options.scale = 1;
    zok::SdlHost host(options);
    zok::Clock clock(host);
    // The new window's first events (shown, exposed) and presents come
    // and go before anything is measured.
    host.sleepUntil(host.now() + 0.5);
    retraceWaits(host, clock, false);
    retraceWaits(host, clock, true);
    clockWaits(host, clock);
    sleepAccuracy(host);
    pollLoop(host);
  } catch (const zok::FatalError& error) {
    std::fprintf(stderr, "window_pace: %s\n", error.message.c_str());
    return 1;
  }
  return 0;
}
