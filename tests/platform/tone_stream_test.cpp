#include "platform/host/tone_stream.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace zok {
namespace {

constexpr int kRate = 48000;
constexpr std::size_t kBuffer = 1024;

// Renders the stream in audio-callback-sized buffers.
std::vector<float> renderBuffers(ToneStream& stream, int buffers, double nowSeconds = 0) {
  std::vector<float> out(kBuffer * buffers);
  for (int b = 0; b < buffers; ++b) {
    stream.render(std::span<float>(out).subspan(b * kBuffer, kBuffer), nowSeconds);
  }
  return out;
}

bool allZero(const std::vector<float>& s, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to && i < s.size(); ++i) {
    if (s[i] != 0.0f) return false;
  }
  return true;
}

// The ring is large; keep it off the stack.
std::unique_ptr<ToneStream> makeStream() {
  return std::make_unique<ToneStream>(kRate);
}

TEST(ToneStream, PlaysAMelodyAsTheTimelineDoesAcrossBuffers) {
  // Notes of awkward lengths, so that boundaries fall inside buffers.
  const TimedTone melody[] = {{0, 1760, 0.0137},     {0.0137, 0, 0.002},  {0.0157, 1568, 0.0411},
                              {0.0568, 1397, 0.029}, {0.0858, 0, 0.0006}, {0.0864, 1319, 0.05}};
  auto stream = makeStream();
  for (const TimedTone& t : melody)
    stream->push(t.frequencyHz, t.startSeconds, t.durationSeconds, 0);
  const std::vector<float> streamed = renderBuffers(*stream, 8);
  const std::vector<float> expected = renderTimeline(melody, kRate);
  for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(streamed[i], expected[i]) << i;
  EXPECT_TRUE(allZero(streamed, expected.size(), streamed.size()));
  EXPECT_EQ(stream->figures().underruns, 0u);
}

TEST(ToneStream, PlannedPauseBetweenTonesIsSilence) {
  auto stream = makeStream();
  stream->push(440, 0.0, 0.01, 0);
  stream->push(440, 0.02, 0.01, 0);
  const std::vector<float> s = renderBuffers(*stream, 2);
  EXPECT_NE(s[100], 0.0f);
  EXPECT_TRUE(allZero(s, 480 + 48, 960));
  EXPECT_NE(s[961], 0.0f);
  EXPECT_TRUE(allZero(s, 1440 + 48, s.size()));
}

TEST(ToneStream, StopFadesTheToneAndDropsTheQueue) {
  auto stream = makeStream();
  stream->push(880, 0, 1.0, 0);
  stream->push(660, 1.0, 1.0, 0);
  renderBuffers(*stream, 2);
  stream->stop();
  const std::vector<float> after = renderBuffers(*stream, 100);
  // Faded out within the ramp, then nothing of either tone.
  for (int k = 0; k < 48; ++k)
    EXPECT_LE(std::abs(after[k]), kToneAmplitude * (48 - k) / 48 + 1e-6f);
  EXPECT_TRUE(allZero(after, 48, after.size()));
  // A tone handed over after the stop plays.
  stream->push(440, 3.0, 0.1, 3.0);
  const std::vector<float> next = renderBuffers(*stream, 2);
  EXPECT_FALSE(allZero(next, 0, next.size()));
}

TEST(ToneStream, ATuneThatComesTooLateCountsAsAnUnderrun) {
  auto stream = makeStream();
  stream->push(440, 0, 0.01, 0);
  renderBuffers(*stream, 2);            // the tone ends and the ring runs dry
  stream->push(660, 0.01, 0.01, 0.04);  // meant to follow without a gap
  renderBuffers(*stream, 2);
  EXPECT_EQ(stream->figures().underruns, 1u);
  // A tone of its own later on is no underrun, nor is a tone that follows
  // one still playing.
  stream->push(440, 5.0, 0.05, 5.0);
  renderBuffers(*stream, 1, 5.0);
  stream->push(440, 5.05, 0.05, 5.01);
  renderBuffers(*stream, 10, 5.01);
  EXPECT_EQ(stream->figures().underruns, 1u);
}

TEST(ToneStream, FullRingRefusesAndCounts) {
  auto stream = makeStream();
  for (std::size_t i = 0; i < ToneStream::kCapacity; ++i) {
    ASSERT_TRUE(stream->push(440, i * 0.1, 0.1, 0)) << i;
  }
  EXPECT_FALSE(stream->push(440, 1000, 0.1, 0));
  EXPECT_EQ(stream->figures().dropped, 1u);
  renderBuffers(*stream, 1);
  EXPECT_TRUE(stream->push(440, 1000, 0.1, 0)) << "the callback made room";
}

TEST(ToneStream, FiguresTellTheLatencyOfAToneFromIdle) {
  auto stream = makeStream();
  renderBuffers(*stream, 1, 0.9);
  stream->push(440, 1.0, 0.01, 1.0);
  renderBuffers(*stream, 1, 1.004);
  const ToneStreamFigures f = stream->figures();
  EXPECT_EQ(f.startsFromIdle, 1u);
  EXPECT_NEAR(f.maxStartLatencySeconds, 0.004, 1e-9);
  EXPECT_EQ(f.callbacks, 2u);
  EXPECT_EQ(f.renderedFrames, 2 * kBuffer);
}

TEST(ToneStream, WildEntriesNeitherCrashNorStall) {
  auto stream = makeStream();
  const double nan = std::nan("");
  stream->push(nan, nan, nan, 0);
  stream->push(440, 0, -3, 0);
  stream->push(1e12, 0, 0.01, 0);
  stream->push(440, 1e300, 0.01, 0);  // a pause far too long is cut short
  const std::vector<float> s = renderBuffers(*stream, 600);
  EXPECT_FALSE(allZero(s, 0, s.size())) << "the last tone played within seconds";
}

}  // namespace
}  // namespace zok
