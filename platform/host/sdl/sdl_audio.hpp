#pragma once
// The speaker: an SDL audio device whose callback renders the tone queue.
// Without a sound device the host stays silent and everything else keeps
// its pace.
#include <SDL.h>

#include <chrono>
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

  bool open() const { return device_ != 0; }
  // Both are ignored while silent.
  void queueTone(double frequencyHz, double startSeconds, double durationSeconds,
                 double nowSeconds);
  void stop();
  AudioFigures figures() const;

 private:
  static void callback(void* self, Uint8* stream, int length);

  std::chrono::steady_clock::time_point epoch_;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  std::unique_ptr<ToneStream> stream_;
};

}  // namespace zok
