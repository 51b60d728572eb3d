#pragma once
// The speaker in a web page: the square-wave synthesiser's tone stream fed
// into Web Audio through an audio worklet. Browsers hold sound until the user first clicks, touches
// or types; until then (and where there is no Web Audio at all) tones are dropped and the game goes
// on silent at the same pace.
#include <memory>
#include <vector>

#include "platform/host/tone_stream.hpp"

namespace zok {

class BrowserAudio {
 public:
  // Frames rendered at a time for the audio worklet: about 11 ms at 48 kHz.
  static constexpr int kBufferFrames = 512;

  // epochRealSeconds: the page clock's reading at host time 0.
  explicit BrowserAudio(double epochRealSeconds);
  ~BrowserAudio();
  BrowserAudio(const BrowserAudio&) = delete;
  BrowserAudio& operator=(const BrowserAudio&) = delete;

  void queueTone(double frequencyHz, double startSeconds, double durationSeconds,
                 double nowSeconds);
  void stop();
  // The browser's audio callback: the next frames into the buffer it reads.
  void render(int frames);

 private:
  double epochRealSeconds_;
  std::unique_ptr<ToneStream> stream_;
  std::vector<float> buffer_;
};

}  // namespace zok
