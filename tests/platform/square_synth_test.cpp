#include "platform/host/square_synth.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace zok {
namespace {

constexpr int kRate = 48000;

// Lengths of the runs of samples of one sign (a zero keeps the sign before).
std::vector<int> signRuns(const std::vector<float>& s, std::size_t from, std::size_t to) {
  std::vector<int> runs;
  int sign = 0, length = 0;
  for (std::size_t i = from; i < to; ++i) {
    const int now = s[i] > 0 ? 1 : s[i] < 0 ? -1 : sign;
    if (now != sign && sign != 0) {
      runs.push_back(length);
      length = 0;
    }
    sign = now;
    ++length;
  }
  return runs;
}

float peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
  float p = 0;
  for (std::size_t i = from; i < to; ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

TEST(SquareSynth, ToneHasItsFrequencyAndAModerateLevel) {
  for (double hz : {56.0, 440.0, 1760.0, 3000.0}) {
    const TimedTone tone{0, hz, 1.0};
    const std::vector<float> s = renderTimeline({&tone, 1}, kRate);
    // Every period has two sign changes.
    const auto changes = signRuns(s, 0, kRate).size();
    EXPECT_NEAR(changes / 2.0, hz, 1.0) << hz << " Hz";
    EXPECT_LE(peak(s, 0, s.size()), kToneAmplitude + 1e-6f) << hz << " Hz";
    EXPECT_GE(peak(s, 0, s.size()), 0.9f * kToneAmplitude) << hz << " Hz";
  }
}

TEST(SquareSynth, StartAndStopFadeOverTheRamp) {
  const TimedTone tone{0.01, 1760, 0.1};
  const std::vector<float> s = renderTimeline({&tone, 1}, kRate);
  const std::size_t start = 480, end = 480 + 4800;
  const int ramp = SquareSynth(kRate).rampSamples();
  EXPECT_EQ(ramp, 48);
  ASSERT_EQ(s.size(), end + ramp);
  for (std::size_t i = 0; i < start; ++i) ASSERT_EQ(s[i], 0.0f) << i;
  for (int k = 0; k < ramp; ++k) {
    EXPECT_LE(std::abs(s[start + k]), kToneAmplitude * (k + 1) / ramp + 1e-6f) << "start +" << k;
    EXPECT_LE(std::abs(s[end + k]), kToneAmplitude * (ramp - k) / ramp + 1e-6f) << "end +" << k;
  }
  // Past the ramp the tone is at full level.
  EXPECT_GE(peak(s, start + ramp, start + ramp + 100), 0.9f * kToneAmplitude);
}

TEST(SquareSynth, ToneChangeKeepsThePhase) {
  // The first tone ends just after a falling edge; starting the second one
  // from phase 0 would leave a runt of a few samples there.
  const double firstSeconds = 44.55 / 440;
  const TimedTone tones[] = {{0, 440, firstSeconds}, {firstSeconds, 660, 0.1}};
  const std::vector<float> s = renderTimeline(tones, kRate);
  const auto boundary = static_cast<std::size_t>(sampleIndexAt(firstSeconds, kRate));
  const std::vector<int> runs = signRuns(s, boundary - 400, boundary + 400);
  const int shortestHalfPeriod = kRate / 660 / 2;
  for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
    EXPECT_GE(runs[i], shortestHalfPeriod - 2) << "run " << i;
  }
  // No fade at the change: the level stays up across it.
  EXPECT_GE(peak(s, boundary, boundary + 48), 0.9f * kToneAmplitude);
}

TEST(SquareSynth, SilenceRendersZeros) {
  const TimedTone tones[] = {{0, 0, 0.05}, {0.1, 0, 0.02}};
  const std::vector<float> s = renderTimeline(tones, kRate);
  EXPECT_EQ(s.size(), 5760u + 48u);
  for (float v : s) ASSERT_EQ(v, 0.0f);
}

TEST(SquareSynth, DurationsGiveTheRightSampleCounts) {
  // A thousand tones of an awkward length: the boundaries are rounded from
  // absolute time, so the total does not drift.
  std::vector<TimedTone> tones;
  const double each = 0.04 / 18.2;  // 0.04 clock ticks
  tones.reserve(1000);
  for (int i = 0; i < 1000; ++i) tones.push_back({i * each, (i % 2) != 0 ? 880.0 : 0.0, each});
  const std::vector<float> s = renderTimeline(tones, kRate);
  EXPECT_EQ(s.size(), static_cast<std::size_t>(std::llround(1000 * each * kRate)) + 48);

  // A pause between tones stays silent (after the fade) and the next tone
  // begins at its own start.
  const TimedTone apart[] = {{0, 440, 0.01}, {0.02, 440, 0.01}};
  const std::vector<float> t = renderTimeline(apart, kRate);
  for (std::size_t i = 480 + 48; i < 960; ++i) ASSERT_EQ(t[i], 0.0f) << i;
  EXPECT_NE(t[961], 0.0f);
}

TEST(SquareSynth, UnplayableTonesAreSilentAndHarmless) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const TimedTone tones[] = {
      {0, nan, 0.01}, {0.01, 440, -1}, {nan, 440, 0.0}, {0.02, 30000, 0.01}, {0.03, -5, 0.01}};
  const std::vector<float> s = renderTimeline(tones, kRate);
  EXPECT_EQ(s.size(), 1920u + 48u);
  for (float v : s) ASSERT_EQ(v, 0.0f);
}

TEST(SquareSynth, Pcm16IsTheSameWaveAtModerateVolume) {
  const TimedTone tone{0, 440, 0.1};
  const std::vector<std::int16_t> s = renderTimelinePcm16({&tone, 1}, kRate);
  const std::vector<float> f = renderTimeline({&tone, 1}, kRate);
  ASSERT_EQ(s.size(), f.size());
  int loudest = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    ASSERT_NEAR(s[i], f[i] * 32767.0f, 1.0f) << i;
    loudest = std::max(loudest, std::abs(static_cast<int>(s[i])));
  }
  EXPECT_LT(loudest, 32767 / 2) << "well clear of clipping";
}

}  // namespace
}  // namespace zok
