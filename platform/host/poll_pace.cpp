#include "platform/host/poll_pace.hpp"

#include <algorithm>
#include <cmath>

#include "platform/clock.hpp"

namespace zok {

double PollPace::nextClockChange(double t) const {
  const double timeOfDay = std::fmod(startTimeOfDay_ + t, kSecondsPerDay);
  const double tick = (std::floor(timeOfDay / kTickSeconds) + 1) * kTickSeconds;
  const double second = std::floor(timeOfDay) + 1;
  return t + (std::min({tick, second, kSecondsPerDay}) - timeOfDay) + kPastChangeSeconds;
}

double PollPace::lastClockChange(double t) const {
  const double timeOfDay = std::fmod(startTimeOfDay_ + t, kSecondsPerDay);
  const double tick = std::floor(timeOfDay / kTickSeconds) * kTickSeconds;
  return t - (timeOfDay - std::max(tick, std::floor(timeOfDay)));
}

void PollPace::look(const Framebuffer& picture, const PointerDevice& pointer, const KeyQueue& keys,
                    bool inputTaken, double t) {
  const Seen current{picture.version,   pointer.x(),       pointer.y(),
                     pointer.buttons(), pointer.visible(), keys.size()};
  if (inputTaken || !keys.empty() || !(current == seen_)) noteNews(t);
  seen_ = current;
}

// While something changes, at the fast spacing: a loop that polls a few
// times a pass and changes the picture once a pass polls on at its pace.
// Otherwise it sleeps until something can change, once the game has seen the
// latest clock change: a loop that read the clock in the interval before
// goes on without sleeps until it has read it again (for a short while at
// most); a loop that does not read the clock cannot miss it.
PollWait PollPace::pollWait(double t, bool keysWaiting) {
  const bool quiet = t - lastActivitySeconds_ >= quietSeconds_ && pollsWithoutNews_ >= quietPolls_;
  pollsWithoutNews_ = std::min(pollsWithoutNews_ + 1, quietPolls_);
  if (keysWaiting || !quiet) return PollWait::Spaced;
  const double change = lastClockChange(t);
  if (lastClockReadSeconds_ >= change) return PollWait::UntilChange;
  const bool readsTheClock = lastClockReadSeconds_ >= lastClockChange(change - kPastChangeSeconds);
  if (readsTheClock && t - change < kCatchUpSeconds) return PollWait::None;
  return PollWait::UntilChange;
}

}  // namespace zok
