/*
 * Carries tones from the game thread to the audio callback and turns them into samples. push fills
 * a ring slot and publishes it through the write index; render takes entries out through beginNext
 * and lets the synthesiser sound each up to its end sample. stop only raises a generation number,
 * which the callback compares with the one stored in each entry to drop what is older. The
 * callback counts in plain members and copies them into atomics at the end of a render.
 */
#include "platform/host/tone_stream.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zok {
namespace {

// A tone meant to follow the one before starts within this of its end.
constexpr double kFollowToleranceSeconds = 0.001;
// Limits that keep a wild entry from silencing the stream for hours.
constexpr double kMaxToneSeconds = 3600;
constexpr double kMaxGapSeconds = 10;

// The signed difference keeps the order right when the counter wraps: 0xFFFFFFFF against 0 gives
// -1, so it is older.
bool olderThan(std::uint32_t generation, std::uint32_t current) {
  return static_cast<std::int32_t>(generation - current) < 0;
}

}  // namespace

// Infinity makes quietSince deny silence until a first render has found it.
ToneStream::ToneStream(int sampleRate)
    : quietFrom_(std::numeric_limits<double>::infinity()), synth_(sampleRate) {}

bool ToneStream::push(double frequencyHz, double startSeconds, double durationSeconds,
                      double queuedAtSeconds) {
  // The indices run on without being wrapped, so their difference is the number of entries
  // waiting. The acquire pairs with the release in pop: a slot is refilled only after the callback
  // has copied it out.
  const std::size_t write = writeIndex_.load(std::memory_order_relaxed);
  if (write - readIndex_.load(std::memory_order_acquire) >= kCapacity) {
    dropped_.fetch_add(1, std::memory_order_relaxed);
    return false;
  }
  Entry& entry = ring_[write % kCapacity];
  entry.frequencyHz = std::isfinite(frequencyHz) ? frequencyHz : 0;
  entry.startSeconds = std::isfinite(startSeconds) ? startSeconds : queuedAtSeconds;
  // NaN fails the comparison and becomes 0, as a negative duration does.
  entry.durationSeconds = durationSeconds > 0 ? std::min(durationSeconds, kMaxToneSeconds) : 0;
  entry.queuedAtSeconds = queuedAtSeconds;
  // stop runs on this same thread, so a relaxed load already sees its latest number.
  entry.generation = generation_.load(std::memory_order_relaxed);
  // Published last, so that the callback finds the entry complete.
  writeIndex_.store(write + 1, std::memory_order_release);
  return true;
}

void ToneStream::stop() {
  generation_.fetch_add(1, std::memory_order_release);
}

bool ToneStream::pop(Entry& entry) {
  const std::size_t read = readIndex_.load(std::memory_order_relaxed);
  if (read == writeIndex_.load(std::memory_order_acquire)) return false;
  entry = ring_[read % kCapacity];
  readIndex_.store(read + 1, std::memory_order_release);
  return true;
}

// After a stop: fade the current entry out and throw away everything that was
// queued before the stop (entries queued after it keep their place).
void ToneStream::dropStopped() {
  const std::uint32_t generation = generation_.load(std::memory_order_acquire);
  if (generation == seenGeneration_) return;
  seenGeneration_ = generation;
  playing_ = gapPending_ = ranDry_ = false;
  synth_.setFrequency(0);
  for (;;) {
    const std::size_t read = readIndex_.load(std::memory_order_relaxed);
    if (read == writeIndex_.load(std::memory_order_acquire)) break;
    if (!olderThan(ring_[read % kCapacity].generation, generation)) break;
    readIndex_.store(read + 1, std::memory_order_release);
  }
}

// Takes the next entry, if any. From a running stream a planned pause before
// it is rendered as silence first; from an idle stream it starts at once.
void ToneStream::beginNext(double nowSeconds) {
  // playing_ still set here means that an entry has just ended, so the next one continues the run;
  // otherwise the stream was idle.
  const bool fromIdle = !playing_;
  const bool endedJustNow = playing_;
  playing_ = false;
  dropStopped();
  Entry next{};
  if (!pop(next)) {
    if (endedJustNow) ranDry_ = true;
    return;
  }
  double gapSeconds = 0;
  if (fromIdle) {
    // An underrun is a tone that was due by the last end but came after the ring had run empty.
    // With a last end of 2.0 s, a start of 2.0005 s counts and one of 2.5 s does not.
    if (ranDry_ && next.startSeconds <= lastEndSeconds_ + kFollowToleranceSeconds) ++underrunCount_;
    ++idleStarts_;
    const double latency = std::max(0.0, nowSeconds - next.queuedAtSeconds);
    latencySum_ += latency;
    latencyMax_ = std::max(latencyMax_, latency);
  } else {
    gapSeconds = std::clamp(next.startSeconds - lastEndSeconds_, 0.0, kMaxGapSeconds);
  }
  ranDry_ = false;
  current_ = next;
  playing_ = true;
  lastEndSeconds_ = next.startSeconds + next.durationSeconds;
  gapPending_ = gapSeconds > kFollowToleranceSeconds;
  if (fromIdle) {
    runStartSample_ = streamSample_;
    runSeconds_ = 0;
  }
  // Only the pause is added while one is pending; render adds the tone's duration afterwards. At
  // 44100 Hz five tones of 0.0001 s (4.41 samples) end at sample 22, where rounding each alone
  // would give 20.
  runSeconds_ += gapPending_ ? gapSeconds : next.durationSeconds;
  entryEndSample_ = runStartSample_ + std::llround(runSeconds_ * synth_.sampleRate());
  synth_.setFrequency(gapPending_ ? 0 : next.frequencyHz);
}

void ToneStream::render(std::span<float> out, double nowSeconds) {
  ++callbackCount_;
  dropStopped();
  // Taken before rendering, because a short tone may start and fade out within one block and leave
  // no trace in the state at its end.
  const bool quietBefore = quiet() && readIndex_.load(std::memory_order_relaxed) ==
                                          writeIndex_.load(std::memory_order_acquire);
  std::size_t done = 0;
  while (done < out.size()) {
    if (!playing_) beginNext(nowSeconds);
    if (!playing_) {
      // Nothing is left to play: the rest of the block takes the fade-out and then silence.
      synth_.setFrequency(0);
      synth_.render(out.subspan(done));
      streamSample_ += static_cast<std::int64_t>(out.size() - done);
      break;
    }
    // An entry of no length gives 0 here, and the next one is taken without a sample in between.
    const auto count = static_cast<std::size_t>(std::clamp<std::int64_t>(
        entryEndSample_ - streamSample_, 0, static_cast<std::int64_t>(out.size() - done)));
    synth_.render(out.subspan(done, count));
    done += count;
    streamSample_ += static_cast<std::int64_t>(count);
    if (streamSample_ < entryEndSample_) continue;
    if (gapPending_) {
      // The pause is over: now the entry itself.
      gapPending_ = false;
      runSeconds_ += current_.durationSeconds;
      entryEndSample_ = runStartSample_ + std::llround(runSeconds_ * synth_.sampleRate());
      synth_.setFrequency(current_.frequencyHz);
    } else {
      beginNext(nowSeconds);
    }
  }
  frameCount_ += out.size();
  noteQuiet(quietBefore, nowSeconds + static_cast<double>(out.size()) / synth_.sampleRate());
  publishFigures();
}

// The fade outlasts the entry, so both have to be over. An entry of 0 Hz is not quiet while it
// lasts.
bool ToneStream::quiet() const {
  return !playing_ && synth_.silent();
}

// Quiet from the end of these samples on if they sounded, from where the
// quiet began if they were all silence; not quiet while something sounds.
void ToneStream::noteQuiet(bool quietBefore, double endSeconds) {
  if (!quiet()) {
    quietFrom_.store(std::numeric_limits<double>::infinity(), std::memory_order_release);
  } else if (!quietBefore || std::isinf(quietFrom_.load(std::memory_order_relaxed))) {
    quietFrom_.store(endSeconds, std::memory_order_release);
  }
}

bool ToneStream::quietSince(double since) const {
  const bool nothingQueued =
      readIndex_.load(std::memory_order_acquire) == writeIndex_.load(std::memory_order_relaxed);
  return nothingQueued && quietFrom_.load(std::memory_order_acquire) <= since;
}

// The copies are stored one by one, so a reader may get some figures from this callback and some
// from the one before.
void ToneStream::publishFigures() {
  underruns_.store(underrunCount_, std::memory_order_relaxed);
  renderedFrames_.store(frameCount_, std::memory_order_relaxed);
  callbacks_.store(callbackCount_, std::memory_order_relaxed);
  startsFromIdle_.store(idleStarts_, std::memory_order_relaxed);
  totalStartLatency_.store(latencySum_, std::memory_order_relaxed);
  maxStartLatency_.store(latencyMax_, std::memory_order_relaxed);
}

ToneStreamFigures ToneStream::figures() const {
  ToneStreamFigures f;
  f.underruns = underruns_.load(std::memory_order_relaxed);
  f.dropped = dropped_.load(std::memory_order_relaxed);
  f.renderedFrames = renderedFrames_.load(std::memory_order_relaxed);
  f.callbacks = callbacks_.load(std::memory_order_relaxed);
  f.startsFromIdle = startsFromIdle_.load(std::memory_order_relaxed);
  f.totalStartLatencySeconds = totalStartLatency_.load(std::memory_order_relaxed);
  f.maxStartLatencySeconds = maxStartLatency_.load(std::memory_order_relaxed);
  return f;
}

}  // namespace zok
