#pragma once
// The speaker: an SDL audio device whose callback renders the tone queue.
// Without a sound device the host stays silent and everything else keeps
// its pace.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/host/sdl/sdl_host.hpp"
#include "platform/host/tone_stream.hpp"

namespace zok {

class SdlAudio {
 public:
  // epoch: the host's time 0, so that the callback reads the host's clock.
  explicit SdlAudio(std::chrono::steady_clock::time_point epoch);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Whether there is sound at all; the device itself is open only while
  // there is something to play, and shortly after.
  bool open() const { return stream_ != nullptr; }
  // Both are ignored while silent. A tone opens the device again first.
  void queueTone(double frequencyHz, double startSeconds, double durationSeconds,
                 double nowSeconds);
  void stop();
  // Closes the device once nothing has sounded for a while.
  void restWhenQuiet();
  AudioFigures figures() const;

 private:
  static void callback(void* self, Uint8* stream, int length);
  bool openDevice();
  void rest();
  void wake();

  std::chrono::steady_clock::time_point epoch_;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  std::unique_ptr<ToneStream> stream_;
  std::uint64_t wakes_ = 0;
  double maxWakeSeconds_ = 0;
};

}  // namespace zok
