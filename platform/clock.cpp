/*
 * Derives the time of day from the host's running time plus its starting time of day, and builds
 * the waits on that. Tick waits compare rounded readings, while frame and key waits compare host
 * time directly.
 */
#include "platform/clock.hpp"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/host_link.hpp"

namespace zok {

double Clock::timeOfDay() const {
  return timeOfDayAt(host_.now());
}

double Clock::timeOfDayAt(double hostSeconds) const {
  return std::fmod(host_.startTimeOfDay() + hostSeconds, kSecondsPerDay);
}

float Clock::clockSeconds() const {
  const double at = host_.now();
  if (at != lastReadAt_) {
    lastReadAt_ = at;
    // Rounds down to a whole tick: at 1.0 s, 18 ticks have passed, so the reading is about 0.9887.
    lastReading_ = static_cast<float>(std::floor(timeOfDayAt(at) / kTickSeconds) * kTickSeconds);
  }
  return lastReading_;
}

double Clock::hostTimeOfNextTick() const {
  const double tod = timeOfDay();
  const double boundary = (std::floor(tod / kTickSeconds) + 1) * kTickSeconds;
  // A hair past the boundary, so that the reading after the wait is the new tick.
  return host_.now() + (boundary - tod) + 1e-9;
}

double Clock::elapsed(float from, float to) {
  double difference = static_cast<double>(to) - static_cast<double>(from);
  // A reading of 86399.9 followed by 0.05 gives about 0.15 s.
  if (difference < 0) difference += kSecondsPerDay;
  return difference;
}

void Clock::waitSeconds(double delaySeconds) {
  // The start is the beginning of the current tick, so the real wait can be almost a tick shorter
  // than the delay.
  const float start = clockSeconds();
  while (elapsed(start, clockSeconds()) < delaySeconds) sleepHostUntil(host_, hostTimeOfNextTick());
}

void Clock::waitRetrace() {
  // At host time 0.02 this is frame 2, about 0.0333; a call exactly on a frame's start waits for
  // the following one.
  const double frameEnd = (std::floor(host_.now() / kFrameSeconds) + 1) * kFrameSeconds + 1e-9;
  while (host_.now() < frameEnd) sleepHostUntil(host_, frameEnd);
}

void Clock::sleepSeconds(double seconds) {
  const double end = host_.now() + seconds;
  // Polls even when seconds is 0 and the loop never sleeps.
  pollHost(host_);
  while (host_.now() < end && host_.keys().empty()) sleepHostUntil(host_, end);
}

std::string Clock::dateText() const {
  if (auto fixed = host_.fixedDate()) return *fixed;
  return machineDate();
}

std::string machineDate() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  // tm_mon counts from 0 and tm_year from 1900.
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday,
                local.tm_year + 1900);
  return text;
}

std::string Clock::timeText() const {
  const auto seconds = static_cast<long>(std::floor(timeOfDay()));
  char text[32];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

}  // namespace zok
