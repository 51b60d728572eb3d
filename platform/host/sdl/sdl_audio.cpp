#include "platform/host/sdl/sdl_audio.hpp"

#include <algorithm>
#include <cstdio>
#include <span>

namespace zok {
namespace {

constexpr int kSampleRate = 48000;
// About 21 ms: short enough for a game's sounds, long enough not to stutter.
constexpr int kBufferFrames = 1024;
// A device with nothing to play for this long is closed: SDL's audio thread
// wakes at every buffer even while the device is paused.
constexpr double kQuietBeforeRestSeconds = 0.3;

double secondsSince(std::chrono::steady_clock::time_point epoch) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - epoch).count();
}

}  // namespace

SdlAudio::SdlAudio(std::chrono::steady_clock::time_point epoch) : epoch_(epoch) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "zok: no sound (%s); playing silently\n", SDL_GetError());
    return;
  }
  // The stream exists before the device can call back into it; its rate is
  // fixed here, and SDL converts if the device wants another format.
  stream_ = std::make_unique<ToneStream>(kSampleRate);
  if (!openDevice()) {
    std::fprintf(stderr, "zok: no sound device (%s); playing silently\n", SDL_GetError());
    stream_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // Nothing sounds before the first tone.
  rest();
}

SdlAudio::~SdlAudio() {
  if (!stream_) return;
  rest();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::openDevice() {
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlAudio::callback;
  wanted.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_, SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device_ == 0) return false;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::rest() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

// The stream went silent from idle and starts the next tone at once, from
// silence: the device comes back without a click.
void SdlAudio::wake() {
  if (device_ != 0 || !stream_) return;
  const double before = secondsSince(epoch_);
  if (!openDevice()) {
    std::fprintf(stderr, "zok: the sound device is gone (%s); playing silently\n", SDL_GetError());
    stream_.reset();
    return;
  }
  const double took = secondsSince(epoch_) - before;
  ++wakes_;
  maxWakeSeconds_ = std::max(maxWakeSeconds_, took);
}

void SdlAudio::restWhenQuiet() {
  if (device_ != 0 && stream_->quietSince(secondsSince(epoch_) - kQuietBeforeRestSeconds)) rest();
}

void SdlAudio::callback(void* self, Uint8* stream, int length) {
  auto& audio = *static_cast<SdlAudio*>(self);
  const double now = secondsSince(audio.epoch_);
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): SDL's float samples come as bytes
  std::span<float> out(reinterpret_cast<float*>(stream),
                       static_cast<std::size_t>(length) / sizeof(float));
  audio.stream_->render(out, now);
}

void SdlAudio::queueTone(double frequencyHz, double startSeconds, double durationSeconds,
                         double nowSeconds) {
  wake();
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
  f.running = device_ != 0;
  f.wakes = wakes_;
  f.maxWakeSeconds = maxWakeSeconds_;
  f.stream = stream_->figures();
  return f;
}

}  // namespace zok
