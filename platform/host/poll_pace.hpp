#pragma once
// When a real-time host's poll may sleep, shared by the window and the page.
// While something changes, polls come at a fast spacing; after a short quiet
// while (a time, a number of polls in a row, or both) a poll sleeps until the
// clock the game reads changes next (an input event ends the sleep sooner).
// A loop that read the clock just before a change gets a short while without
// sleeps to come round to its new reading.
#include <cstddef>
#include <cstdint>

#include "platform/framebuffer.hpp"
#include "platform/key_queue.hpp"
#include "platform/pointer_device.hpp"

namespace zok {

enum class PollWait { Spaced, UntilChange, None };

class PollPace {
 public:
  // After this long with nothing new, a poll sleeps until something can
  // change (a host whose polls are spaced wider gives a longer time).
  static constexpr double kQuietSeconds = 0.004;
  // Right after a clock change, a loop that reads the clock gets this long
  // without sleeps to come round to its reading (the poll that waited for the
  // change may itself have ended a millisecond late).
  static constexpr double kCatchUpSeconds = 0.003;
  // A wake-up for a clock change comes a hair after it, so that the reading
  // after the wait is the new one.
  static constexpr double kPastChangeSeconds = 1e-6;

  // A poll is quiet once both quietSeconds and quietPolls polls in a row
  // have passed with nothing new.
  explicit PollPace(double startTimeOfDay, double quietSeconds = kQuietSeconds, int quietPolls = 0)
      : startTimeOfDay_(startTimeOfDay), quietSeconds_(quietSeconds), quietPolls_(quietPolls) {}

  // The host time of the next change of the clock the game reads (a tick, a
  // whole second of the time of day, or midnight), a hair after it.
  double nextClockChange(double t) const;
  // The host time of the latest such change at or before t.
  double lastClockChange(double t) const;

  // The game read the clock at host time t.
  void clockRead(double t) { lastClockReadSeconds_ = t; }
  // What the game can see at host time t: anything new (input taken, a key
  // waiting, a new picture, the pointer moved or shown) restarts the quiet time.
  void look(const Framebuffer& picture, const PointerDevice& pointer, const KeyQueue& keys,
            bool inputTaken, double t);
  // A wait of the game's own (a frame, a tick) ended at host time t: the
  // loop goes on as after anything new, so that the quiet time counts only
  // polls in a row, not the wait.
  void waitEnded(double t) { noteNews(t); }
  // How a poll at host time t waits before it looks; counts the poll.
  PollWait pollWait(double t, bool keysWaiting);

 private:
  struct Seen {
    std::uint64_t version = 0;
    int x = 0, y = 0, buttons = 0;
    bool visible = false;
    std::size_t keys = 0;
    bool operator==(const Seen&) const = default;
  };

  void noteNews(double t) {
    lastActivitySeconds_ = t;
    pollsWithoutNews_ = 0;
  }

  double startTimeOfDay_;
  double quietSeconds_;
  int quietPolls_;
  double lastActivitySeconds_ = 0;
  int pollsWithoutNews_ = 0;
  double lastClockReadSeconds_ = -1;
  Seen seen_;
};

}  // namespace zok
