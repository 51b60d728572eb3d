#pragma once
// The speaker: single tones, the system beep, and the tone queue that the
// music macro language plays through. Sound is handed to the host as tones at
// their places in host time; the queue here is the logical one, the time at
// which the last queued sound ends.
#include <cstddef>
#include <deque>

#include "platform/host/host.hpp"

namespace zok {

class Sound {
 public:
  // Sound time is counted in units of 1/400 s; a clock tick is 22 units.
  static constexpr double kUnitsPerSecond = 400;
  static constexpr double kUnitsPerTick = 22;
  // Entries the queue holds before a caller has to wait: far more than the
  // longest melody of the game (some 120 entries with the rests).
  static constexpr std::size_t kQueueCapacity = 4096;
  // The system beep.
  static constexpr double kBeepFrequencyHz = 800;
  static constexpr double kBeepSeconds = 0.25;
  // What the tone generator can play.
  static constexpr double kLowestFrequencyHz = 37;
  static constexpr double kHighestFrequencyHz = 32767;
  static constexpr double kLongestTicks = 65535;

  explicit Sound(Host& host) : host_(host) {}

  // A tone of frequencyHz lasting durationTicks clock ticks (fractions
  // allowed), queued under the current mode; 0 ticks silences the current
  // tone and drops the queued ones. An argument out of range is an illegal
  // call: reported, nothing played.
  void tone(double frequencyHz, double durationTicks);
  // The system beep, queued like a tone.
  void beep();

  // Background: sound is queued and the caller goes on at once (waiting only
  // while the queue is full). Foreground: the caller waits until it has played.
  bool background() const { return background_; }
  void setBackground(bool background) { background_ = background; }

  // Queues frequencyHz (0 for silence) for durationSeconds behind everything
  // queued, waiting first while the queue is full. Does not wait for it to play.
  void enqueue(double frequencyHz, double durationSeconds);
  // In foreground mode, waits until every queued sound has played.
  void finishUnderMode();
  // Waits until every queued sound has played.
  void waitUntilPlayed();

  // Silences the current sound and drops every queued one.
  void silence() { stop(); }

  // Host time at which the last queued sound ends (at most now when idle).
  double queueEndSeconds() const { return queueEnd_; }
  // Entries queued and not yet finished.
  std::size_t queuedEntries();

 private:
  void dropFinished();
  void waitForRoom();
  void stop();

  Host& host_;
  bool background_ = false;
  double queueEnd_ = 0;
  std::deque<double> entryEnds_;  // host time at which each queued entry ends
};

}  // namespace zok
