#pragma once
// The speaker as a square-wave synthesiser. The wave keeps its phase across
// tone changes, its steps are band-limited, and every start and stop fades
// over about a millisecond, so that no tone change clicks. Used by the window
// host's audio callback (streaming) and for rendering a recorded tone list
// into a sound file.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zok {

// Peak level of a tone, of full scale 1: clearly audible, well clear of clipping.
inline constexpr float kToneAmplitude = 0.25f;
// How long a start or a stop fades in or out.
inline constexpr double kToneRampSeconds = 0.001;

class SquareSynth {
 public:
  explicit SquareSynth(int sampleRate, float amplitude = kToneAmplitude);

  // The tone from the next sample on; 0 Hz (or anything unplayable) fades
  // the current tone out. A change between two tones keeps the phase.
  void setFrequency(double frequencyHz);
  float nextSample();
  void render(std::span<float> out);

  // True when the output has faded out completely.
  bool silent() const { return level_ == 0 && target_ == 0; }
  int sampleRate() const { return sampleRate_; }
  int rampSamples() const { return rampSamples_; }
  float amplitude() const { return amplitude_; }

 private:
  int sampleRate_;
  float amplitude_;
  int rampSamples_;
  double phase_ = 0;      // 0-1, the high half first
  double increment_ = 0;  // phase per sample of the tone sounding or fading out
  float level_ = 0;       // fade envelope 0-1
  float target_ = 0;
};

// A tone at its place in time, as a host records it.
struct TimedTone {
  double startSeconds;
  double frequencyHz;  // 0 for silence
  double durationSeconds;
};

// Sample index at which a time falls; every boundary is rounded from the
// absolute time, so that rounding never adds up over many tones.
std::int64_t sampleIndexAt(double seconds, int sampleRate);

// The sound of a tone list from time 0 to the end of the last tone, plus the
// fade-out of that tone; silence before, between and after tones. A tone that
// starts while the one before still sounds cuts it short.
std::vector<float> renderTimeline(std::span<const TimedTone> tones, int sampleRate);
std::vector<std::int16_t> renderTimelinePcm16(std::span<const TimedTone> tones, int sampleRate);

// The same for any list of records with startSeconds, frequencyHz and
// durationSeconds (such as the headless host's tone log).
template <typename Records>
std::vector<std::int16_t> renderTonesPcm16(const Records& records, int sampleRate) {
  std::vector<TimedTone> tones;
  for (const auto& r : records) tones.push_back({r.startSeconds, r.frequencyHz, r.durationSeconds});
  return renderTimelinePcm16(tones, sampleRate);
}

std::int16_t toPcm16(float sample);

}  // namespace zok
