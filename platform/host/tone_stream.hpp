#pragma once
// The tone queue between the game thread and an audio callback: a lock-free
// ring of (frequency, start, duration) entries written by one thread and read
// by the other, rendered one after another through the square synthesiser.
// Nothing here blocks or allocates after construction, so the callback never
// waits for the game, however busy the game thread is.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/host/square_synth.hpp"

namespace zok {

struct ToneStreamFigures {
  std::uint64_t underruns = 0;  // a tone meant to follow without a gap came too late
  std::uint64_t dropped = 0;    // entries refused because the ring was full
  std::uint64_t renderedFrames = 0;
  std::uint64_t callbacks = 0;
  // From handing a tone over to the callback that starts rendering it, for
  // tones that found the stream idle.
  std::uint64_t startsFromIdle = 0;
  double totalStartLatencySeconds = 0;
  double maxStartLatencySeconds = 0;
};

class ToneStream {
 public:
  // Far more than the longest melody, and twice what the speaker's queue
  // lets the game hand over before it waits: entries stay here until the
  // callback starts them, which may be a little after the game counts them
  // as played.
  static constexpr std::size_t kCapacity = 8192;

  explicit ToneStream(int sampleRate);

  // Game thread. startSeconds and queuedAtSeconds are host time. Returns
  // false (and counts the entry as dropped) when the ring is full.
  bool push(double frequencyHz, double startSeconds, double durationSeconds,
            double queuedAtSeconds);
  // Game thread: the current tone fades out and every queued one is dropped
  // at the callback's next look.
  void stop();

  // Audio thread: the next samples; nowSeconds is host time, for the figures.
  void render(std::span<float> out, double nowSeconds);

  // Game thread: whether nothing is queued and the output has been silent
  // (every tone over and faded out) since before host time `since`, as of
  // the last render. A device can be paused then without a click.
  bool quietSince(double since) const;

  // Any thread; the figures are updated at the end of every render.
  ToneStreamFigures figures() const;
  int sampleRate() const { return synth_.sampleRate(); }

 private:
  struct Entry {
    double frequencyHz;
    double startSeconds;
    double durationSeconds;
    double queuedAtSeconds;
    std::uint32_t generation;
  };

  bool pop(Entry& entry);
  void dropStopped();
  void beginNext(double nowSeconds);
  void publishFigures();
  bool quiet() const;
  void noteQuiet(bool quietBefore, double endSeconds);

  // Shared between the threads.
  std::array<Entry, kCapacity> ring_{};
  std::atomic<std::size_t> writeIndex_{0};
  std::atomic<std::size_t> readIndex_{0};
  std::atomic<std::uint32_t> generation_{0};
  std::atomic<std::uint64_t> dropped_{0};
  std::atomic<std::uint64_t> underruns_{0};
  std::atomic<std::uint64_t> renderedFrames_{0};
  std::atomic<std::uint64_t> callbacks_{0};
  std::atomic<std::uint64_t> startsFromIdle_{0};
  std::atomic<double> totalStartLatency_{0};
  std::atomic<double> maxStartLatency_{0};
  // Host time from which the output has been silent with nothing to play;
  // infinity while it sounds.
  std::atomic<double> quietFrom_;

  // The callback's own.
  SquareSynth synth_;
  std::uint32_t seenGeneration_ = 0;
  bool playing_ = false;     // an entry (tone, silence or gap) is being rendered
  bool gapPending_ = false;  // the silence before the entry in hand is rendered first
  Entry current_{};
  std::int64_t streamSample_ = 0;  // samples rendered so far
  // Entries that follow each other form a run; their boundaries are rounded
  // from the run's start, so that rounding never adds up.
  std::int64_t runStartSample_ = 0;
  double runSeconds_ = 0;
  std::int64_t entryEndSample_ = 0;
  double lastEndSeconds_ = 0;  // host time at which the last entry ended
  bool ranDry_ = false;        // the ring was empty when the last entry ended
  std::uint64_t underrunCount_ = 0;
  std::uint64_t frameCount_ = 0;
  std::uint64_t callbackCount_ = 0;
  std::uint64_t idleStarts_ = 0;
  double latencySum_ = 0;
  double latencyMax_ = 0;
};

}  // namespace zok
