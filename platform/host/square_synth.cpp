#include "platform/host/square_synth.hpp"

#include <algorithm>
#include <cmath>

namespace zok {
namespace {

// A timeline longer than this is cut there, so that a wild tone record cannot
// ask for an impossible amount of memory.
constexpr double kMaxTimelineSeconds = 3 * 3600.0;

// The band-limiting correction of a unit step at phase 0 (a two-sample
// polynomial approximation of the ideal band-limited step).
double stepCorrection(double phase, double increment) {
  if (phase < increment) {
    const double t = phase / increment;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - increment) {
    const double t = (phase - 1.0) / increment;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Renders the timeline sample by sample into whatever sink the caller gives.
template <typename Sink>
void renderTimelineInto(std::span<const TimedTone> tones, int sampleRate, Sink&& sink) {
  SquareSynth synth(sampleRate);
  const std::int64_t limit = sampleIndexAt(kMaxTimelineSeconds, sampleRate);
  std::int64_t position = 0;
  auto renderUntil = [&](std::int64_t end) {
    for (; position < std::min(end, limit); ++position) sink(synth.nextSample());
  };
  for (std::size_t i = 0; i < tones.size(); ++i) {
    const TimedTone& tone = tones[i];
    const std::int64_t start = std::max(sampleIndexAt(tone.startSeconds, sampleRate), position);
    std::int64_t end =
        std::max(sampleIndexAt(tone.startSeconds + tone.durationSeconds, sampleRate), start);
    if (i + 1 < tones.size()) {
      end = std::min(end, std::max(sampleIndexAt(tones[i + 1].startSeconds, sampleRate), start));
    }
    synth.setFrequency(0);
    renderUntil(start);
    synth.setFrequency(tone.frequencyHz);
    renderUntil(end);
  }
  synth.setFrequency(0);
  renderUntil(position + synth.rampSamples());
}

}  // namespace

SquareSynth::SquareSynth(int sampleRate, float amplitude)
    : sampleRate_(std::max(sampleRate, 1)),
      amplitude_(amplitude),
      rampSamples_(std::max(1, static_cast<int>(std::lround(kToneRampSeconds * sampleRate_)))) {}

void SquareSynth::setFrequency(double frequencyHz) {
  // Above a quarter of the sample rate a square wave cannot be rendered
  // cleanly, and the game's tones stay far below; such a tone stays silent.
  const bool playable =
      std::isfinite(frequencyHz) && frequencyHz > 0 && frequencyHz < sampleRate_ / 4.0;
  if (!playable) {
    target_ = 0;
    return;
  }
  if (silent()) phase_ = 0;
  increment_ = frequencyHz / sampleRate_;
  target_ = 1;
}

float SquareSynth::nextSample() {
  const float step = 1.0f / static_cast<float>(rampSamples_);
  if (level_ < target_) level_ = std::min(target_, level_ + step);
  if (level_ > target_) level_ = std::max(target_, level_ - step);
  // The last few steps of a fade land on exactly 0 or 1.
  if (level_ < step * 0.5f) level_ = 0;
  if (level_ > 1.0f - step * 0.5f) level_ = 1;
  if (level_ == 0) return 0.0f;

  double wave = phase_ < 0.5 ? 1.0 : -1.0;
  wave += stepCorrection(phase_, increment_);
  wave -= stepCorrection(phase_ < 0.5 ? phase_ + 0.5 : phase_ - 0.5, increment_);
  phase_ += increment_;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return amplitude_ * level_ * static_cast<float>(wave);
}

void SquareSynth::render(std::span<float> out) {
  for (float& sample : out) sample = nextSample();
}

std::int64_t sampleIndexAt(double seconds, int sampleRate) {
  if (!(seconds > 0)) return 0;  // also NaN
  return std::llround(std::min(seconds, kMaxTimelineSeconds * 2) * sampleRate);
}

std::vector<float> renderTimeline(std::span<const TimedTone> tones, int sampleRate) {
  std::vector<float> samples;
  renderTimelineInto(tones, sampleRate, [&](float s) { samples.push_back(s); });
  return samples;
}

std::vector<std::int16_t> renderTimelinePcm16(std::span<const TimedTone> tones, int sampleRate) {
  std::vector<std::int16_t> samples;
  renderTimelineInto(tones, sampleRate, [&](float s) { samples.push_back(toPcm16(s)); });
  return samples;
}

std::int16_t toPcm16(float sample) {
  const float clamped = std::clamp(sample, -1.0f, 1.0f);
  return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

}  // namespace zok
