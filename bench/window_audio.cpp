// The window host's sound: the audio buffer, the latency from handing a tone
// over to the callback that first renders it, and underruns over a loop of
// the game's melodies while the screen is redrawn every frame and the game
// thread now and then stays busy without polling. Needs a display (run it
// under Xvfb); without a sound card SDL's dummy device stands in, which
// consumes samples on its own timer just as a card would.
//
//   bench_window_audio [SECONDS]     the melody loop's length, default 60
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/fatal.hpp"
#include "platform/host/sdl/sdl_host.hpp"
#include "platform/platform.hpp"

namespace {

// Melodies of the game; each begins in background mode.
constexpr const char* kMelodies[] = {
    "MBt160o4l4el2co3l4gao4l2cl4fel1cl4el2co3l4gao4l2cl4fl1d",
    "mbt220l64o4bagfedcl32o3bagfedcl16o2bagfedco1bagfedc l8dedcdedcdedcdefedcc.",
    "mbt240o3l2gl8al4gfecl2cl4do2gl4go3l2c",
    "MBt180o3l8a#o4cl2dl8dl4dl8co3l2a#",
};
// The loop keeps this much queued ahead; SDL's dummy device runs on a
// millisecond timer and gets ahead of the real clock by about 1 %.
constexpr double kLookAheadSeconds = 2.0;

void printLatency(const zok::AudioFigures& f) {
  const double buffer = static_cast<double>(f.bufferFrames) / f.sampleRate;
  std::printf("audio device: %d Hz, buffer %d frames = %.1f ms\n", f.sampleRate, f.bufferFrames,
              1e3 * buffer);
  const auto& s = f.stream;
  std::printf("queueTone -> first rendered, %llu tones from idle: mean %.1f ms, max %.1f ms\n",
              static_cast<unsigned long long>(s.startsFromIdle),
              1e3 * s.totalStartLatencySeconds / static_cast<double>(s.startsFromIdle),
              1e3 * s.maxStartLatencySeconds);
  std::printf("  (then one buffer, %.1f ms, until the device plays it)\n", 1e3 * buffer);
}

void measureLatency(zok::SdlHost& host) {
  for (int i = 0; i < 100; ++i) {
    // Hand tones over at times unrelated to the callback's period.
    host.sleepUntil(host.now() + 0.03 + (i % 7) * 0.0031);
    host.queueTone(880, host.now(), 0.004);
    host.sleepUntil(host.now() + 0.03);
  }
}

// Melodies one after another without a gap, while every frame is redrawn;
// every 5 s the game thread is busy for 0.2 s without polling.
void melodyLoop(zok::SdlHost& host, zok::Platform& p, double seconds) {
  const zok::ToneStreamFigures before = host.audioFigures().stream;
  const double start = host.now();
  int melodies = 0, frames = 0;
  double nextBusy = start + 5;
  while (host.now() - start < seconds) {
    if (p.sound.queueEndSeconds() - host.now() < kLookAheadSeconds) {
      p.music.play(kMelodies[melodies++ % 4]);
    }
    p.screen.fillBox(0, 0, 639, 479, frames % 16);
    p.screen.locate(15, 30);
    p.screen.printText("frame " + std::to_string(frames++));
    p.clock.waitRetrace();
    if (host.now() >= nextBusy) {
      const double busyUntil = host.now() + 0.2;
      while (host.now() < busyUntil) {
      }
      nextBusy += 5;
    }
  }
  const double wall = host.now() - start;
  const zok::AudioFigures f = host.audioFigures();
  const double rendered =
      static_cast<double>(f.stream.renderedFrames - before.renderedFrames) / f.sampleRate;
  std::printf("melody loop: %.1f s, %d melodies, %d frames drawn (%.1f per second)\n", wall,
              melodies, frames, frames / wall);
  std::printf("  underruns %llu, entries dropped %llu, %llu callbacks, %.2f s of sound rendered\n",
              static_cast<unsigned long long>(f.stream.underruns - before.underruns),
              static_cast<unsigned long long>(f.stream.dropped - before.dropped),
              static_cast<unsigned long long>(f.stream.callbacks - before.callbacks), rendered);
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // an explicit choice wins
  try {
    zok::SdlHostOptions options;
    options.scale = 1;
    zok::SdlHost host(options);
    zok::Platform platform(host, zok::DriveC::standard());
    platform.screen.setUp();
    if (!host.audioFigures().open) {
      std::fprintf(stderr, "window_audio: no audio device could be opened\n");
      return 1;
    }
    measureLatency(host);
    printLatency(host.audioFigures());
    melodyLoop(host, platform, seconds);
  } catch (const zok::FatalError& error) {
    std::fprintf(stderr, "window_audio: %s\n", error.message.c_str());
    return 1;
  }
  return 0;
}
