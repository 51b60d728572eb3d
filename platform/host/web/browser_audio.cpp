#include "platform/host/web/browser_audio.hpp"

#include <emscripten.h>

#include <algorithm>
#include <span>

// The page's side of the audio (page.js): an audio context asked for 48 kHz,
// an audio worklet that asks for the samples when its queue runs low,
// whether the browser lets it play yet, and when the speaker falls silent.
EM_JS(int, zokAudioOpen, (), { return Module.zokPage.audio.open(); });
EM_JS(void, zokAudioConnect, (void* audio, float* buffer, int frames),
      { Module.zokPage.audio.connect(audio, buffer, frames); });
EM_JS(int, zokAudioPlaying, (), { return Module.zokPage.audio.playing() ? 1 : 0; });
EM_JS(void, zokAudioClose, (), { Module.zokPage.audio.close(); });
EM_JS(void, zokAudioToneQueued, (double ms), { Module.zokPage.audio.toneQueued(ms); });

extern "C" {
EMSCRIPTEN_KEEPALIVE void zok_web_render_audio(zok::BrowserAudio* audio, int frames) {
  audio->render(frames);
}
}

namespace zok {

BrowserAudio::BrowserAudio(double epochRealSeconds) : epochRealSeconds_(epochRealSeconds) {
  const int sampleRate = zokAudioOpen();
  if (sampleRate <= 0) return;
  stream_ = std::make_unique<ToneStream>(sampleRate);
  // Sized before its address is handed over, and not resized later, since that could move the
  // samples away from the pointer the page holds.
  buffer_.assign(kBufferFrames * 4, 0.0f);
  zokAudioConnect(this, buffer_.data(), kBufferFrames);
}

BrowserAudio::~BrowserAudio() {
  if (stream_) zokAudioClose();
}

void BrowserAudio::queueTone(double frequencyHz, double startSeconds, double durationSeconds,
                             double nowSeconds) {
  if (stream_ && zokAudioPlaying()) {
    stream_->push(frequencyHz, startSeconds, durationSeconds, nowSeconds);
    zokAudioToneQueued((std::max(startSeconds, nowSeconds) + durationSeconds - nowSeconds) * 1000);
  }
}

void BrowserAudio::stop() {
  if (stream_) stream_->stop();
}

void BrowserAudio::render(int frames) {
  // The count is held to the buffer's 4096 samples, or to 0 when no audio was opened.
  const auto count = static_cast<std::size_t>(std::clamp(frames, 0, int(buffer_.size())));
  if (!stream_) {
    std::fill_n(buffer_.begin(), count, 0.0f);
    return;
  }
  // Page milliseconds become host seconds: a reading of 12500 with an epoch of 2.5 gives 10.
  stream_->render(std::span<float>(buffer_.data(), count),
                  emscripten_get_now() / 1000 - epochRealSeconds_);
}

}  // namespace zok
