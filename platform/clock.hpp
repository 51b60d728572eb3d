#pragma once
// The time of day in ticks of 65536 / 1,193,180 s, the timed waits built on it,
// the display's retrace signal, and the date and time texts.
#include <cmath>
#include <string>

#include "platform/host/host.hpp"

namespace zok {

inline constexpr double kTickSeconds = 65536.0 / 1193180.0;
inline constexpr double kFrameSeconds = 1.0 / 60.0;
inline constexpr double kSecondsPerDay = 86400.0;

// The machine's date today, "MM-DD-YYYY".
std::string machineDate();
// The start of the display frame after the one host time t lies in; a time
// a rounding error short of a frame's start counts as that start.
inline double nextFrameStart(double t) {
  return (std::floor(t / kFrameSeconds + 1e-9) + 1) * kFrameSeconds;
}

class Clock {
 public:
  explicit Clock(Host& host) : host_(host) {}

  // Seconds since midnight, advancing once per tick, back to 0 at midnight.
  float clockSeconds() const;
  // The game's one form of timed wait: note clockSeconds, then poll until the
  // difference reaches the delay (a pass through midnight adds 86,400 s), so a
  // delay shorter than a tick lasts until the next tick.
  void waitSeconds(double delaySeconds);
  // Returns when the next display frame begins (60 per second).
  void waitRetrace();
  // Waits n seconds; a key ends the wait early and stays to be read.
  void sleepSeconds(double seconds);

  // "MM-DD-YYYY" and "HH:MM:SS" of the current time of day: the time is the
  // clock's, the date the machine's unless the host fixes one (the headless
  // host does, so that a run is repeatable).
  std::string dateText() const;
  std::string timeText() const;

  // Elapsed seconds between two clock readings, across midnight.
  static double elapsed(float from, float to);

 private:
  double timeOfDay() const;
  double timeOfDayAt(double hostSeconds) const;
  double hostTimeOfNextTick() const;

  Host& host_;
  // The last reading and the host time it was made at: the shuffle reads the
  // clock thousands of times within one tick.
  mutable double lastReadAt_ = -1;
  mutable float lastReading_ = 0;
};

}  // namespace zok
