/*
 * Places tones one behind the other on the host's time line and keeps the end time of each, so
 * waiting and counting need only host_.now(). Tones and beeps are queued by enqueue, and
 * finishUnderMode then waits for them unless background mode is on.
 */
#include "platform/sound.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/fatal.hpp"
#include "platform/host_link.hpp"

namespace zok {

namespace {

// A sleep may end early, so the time is checked again after each one.
void waitUntil(Host& host, double t) {
  while (host.now() < t) sleepHostUntil(host, t);
}

}  // namespace

void Sound::tone(double frequencyHz, double durationTicks) {
  // A NaN fails these comparisons too and is reported like a value out of range.
  const bool frequencyOk = frequencyHz >= kLowestFrequencyHz && frequencyHz <= kHighestFrequencyHz;
  const bool durationOk = durationTicks >= 0 && durationTicks <= kLongestTicks;
  if (!frequencyOk || !durationOk) {
    reportIllegalCall("SOUND " + std::to_string(frequencyHz) + ", " +
                      std::to_string(durationTicks));
    return;
  }
  if (durationTicks == 0) return stop();
  // 4 ticks become 4 * 22 / 400 = 0.22 s.
  enqueue(frequencyHz, durationTicks * kUnitsPerTick / kUnitsPerSecond);
  finishUnderMode();
}

void Sound::beep() {
  enqueue(kBeepFrequencyHz, kBeepSeconds);
  finishUnderMode();
}

void Sound::enqueue(double frequencyHz, double durationSeconds) {
  if (!(durationSeconds > 0)) return;
  waitForRoom();
  // After a pause the queue's end lies in the past, and the tone starts now instead.
  const double start = std::max(host_.now(), queueEnd_);
  queueEnd_ = start + durationSeconds;
  entryEnds_.push_back(queueEnd_);
  host_.queueTone(frequencyHz, start, durationSeconds);
}

void Sound::finishUnderMode() {
  if (!background_) waitUntilPlayed();
}

void Sound::waitUntilPlayed() {
  waitUntil(host_, queueEnd_);
  dropFinished();
}

std::size_t Sound::queuedEntries() {
  dropFinished();
  return entryEnds_.size();
}

void Sound::dropFinished() {
  const double now = host_.now();
  while (!entryEnds_.empty() && entryEnds_.front() <= now) entryEnds_.pop_front();
}

void Sound::waitForRoom() {
  dropFinished();
  while (entryEnds_.size() >= kQueueCapacity) {
    waitUntil(host_, entryEnds_.front());
    dropFinished();
  }
}

void Sound::stop() {
  host_.stopSound();
  entryEnds_.clear();
  // The end is pulled back to now if it lay ahead, but never moved forward.
  queueEnd_ = std::min(queueEnd_, host_.now());
}

}  // namespace zok
