#include "platform/host/sdl/sdl_audio.hpp"

#include <cstdio>
#include <span>

namespace zok {
namespace {

constexpr int kSampleRate = 48000;
// About 21 ms: short enough for a game's sounds, long enough not to stutter.
constexpr int kBufferFrames = 1024;

}  // namespace

SdlAudio::SdlAudio(std::chrono::steady_clock::time_point epoch) : epoch_(epoch) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "zok: no sound (%s); playing silently\n", SDL_GetError());
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlAudio::callback;
  wanted.userdata = this;
  // The stream exists before the device can call back into it; its rate is
  // fixed here, and SDL converts if the device wants another format.
  stream_ = std::make_unique<ToneStream>(kSampleRate);
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device_ == 0) {
    std::fprintf(stderr, "zok: no sound device (%s); playing silently\n", SDL_GetError());
    stream_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::callback(void* self, Uint8* stream, int length) {
  auto& audio = *static_cast<SdlAudio*>(self);
  const double now =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - audio.epoch_).count();
  std::span<float> out(reinterpret_cast<float*>(stream),
                       static_cast<std::size_t>(length) / sizeof(float));
  audio.stream_->render(out, now);
}

void SdlAudio::queueTone(double frequencyHz, double startSeconds, double durationSeconds,
                         double nowSeconds) {
  if (stream_) stream_->push(frequencyHz, startSeconds, durationSeconds, nowSeconds);
}

void SdlAudio::stop() {
  if (stream_) stream_->stop();
}

AudioFigures SdlAudio::figures() const {
  AudioFigures f;
  f.open = open();
  if (!open()) return f;
  f.sampleRate = spec_.freq;
  f.bufferFrames = spec_.samples;
  f.stream = stream_->figures();
  return f;
}

}  // namespace zok
