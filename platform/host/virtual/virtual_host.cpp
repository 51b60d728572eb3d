/*
 * Runs the program on a clock that poll and sleepUntil move forward. Both then run what has come
 * due, let the driver act and check the time limit, in that order. Scheduled actions and the timed
 * input share one cached due time, nextDue_, which has to be refreshed whenever either source
 * changes. Ending is only a request, held in quit_.
 */
#include "platform/host/virtual/virtual_host.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/host/png_writer.hpp"
#include "platform/host/pointer_sprite.hpp"

namespace zok {

VirtualHost::VirtualHost(VirtualHostOptions options) : options_(std::move(options)) {}

std::optional<double> VirtualHost::nextInputSeconds() const {
  std::optional<double> next = input_ ? input_->nextSeconds() : std::nullopt;
  if (!actions_.empty() && (!next || actions_.begin()->first <= *next)) {
    next = actions_.begin()->first;
  }
  return next;
}

bool VirtualHost::actionsPending() const {
  return nextDue_.has_value();
}

void VirtualHost::noteNextDue() {
  nextDue_ = nextInputSeconds();
}

void VirtualHost::runDueActions() {
  while (nextDue_ && *nextDue_ <= now_) {
    // The exact comparison holds because nextDue_ is a copy of this key whenever an action is
    // next.
    if (!actions_.empty() && actions_.begin()->first == *nextDue_) {
      // Taken out of the map before it runs, so that the action can schedule more; one set for a
      // time already reached runs in this same loop.
      Action action = std::move(actions_.begin()->second);
      actions_.erase(actions_.begin());
      noteNextDue();
      action(*this);
    } else {
      input_->runNext(*this);
    }
    noteNextDue();
  }
  // With endWhenDone_ set and nothing scheduled, the first poll already ends the run.
  if (endWhenDone_ && !actionsPending()) quit_ = true;
}

void VirtualHost::checkLimits() {
  if (now_ < options_.maxSeconds || failure_) return;
  char limit[32];
  std::snprintf(limit, sizeof limit, "%g", options_.maxSeconds / 3600.0);
  std::string reason =
      "the run reached its limit of " + std::string(limit) + " hours of virtual time";
  const std::size_t left = actions_.size() + (input_ ? input_->waiting() : 0);
  if (left > 0) reason += " with " + std::to_string(left) + " script events not given";
  fail(reason);
}

void VirtualHost::fail(std::string reason) {
  if (!failure_) failure_ = std::move(reason);
  quit_ = true;
}

void VirtualHost::poll() {
  now_ += options_.pollStepSeconds;
  runDueActions();
  letDriverAct();
  checkLimits();
}

// With the clock at 2, a wait until 5 and input due at 3.5 stops at 3.5; a time already past
// leaves the clock alone.
void VirtualHost::sleepUntil(double t) {
  // Jump to the wait's end, or to the next action before it: input ends a
  // sleep early as a key would on a real machine.
  now_ = std::max(now_, nextDue_ && *nextDue_ < t ? *nextDue_ : t);
  runDueActions();
  letDriverAct();
  checkLimits();
}

void VirtualHost::queueTone(double frequencyHz, double startSeconds, double durationSeconds) {
  if (!options_.keepTones) return;
  tones_.push_back({startSeconds, frequencyHz, durationSeconds});
}

void VirtualHost::stopSound() {
  // Cut what is still sounding and drop what has not started.
  std::erase_if(tones_, [this](const ToneRecord& t) { return t.startSeconds > now_; });
  for (ToneRecord& t : tones_) {
    // A tone begun at 1.0 for 0.5 s and stopped at 1.2 keeps 0.2 s. Later starts are gone by now,
    // so no length turns negative.
    if (t.startSeconds + t.durationSeconds > now_) t.durationSeconds = now_ - t.startSeconds;
  }
}

void VirtualHost::schedule(double atSeconds, Action action) {
  actions_.emplace(atSeconds, std::move(action));
  noteNextDue();
}

void VirtualHost::typeText(std::string_view cp437) {
  // Each byte becomes a key of its own, without the speech toggle check pressKey makes.
  for (std::size_t at = 0; at < cp437.size(); ++at) keys_.push_back(cp437.substr(at, 1));
}

Framebuffer VirtualHost::composedPicture() const {
  Framebuffer picture;
  composePicture(framebuffer_, pointer_, picture);
  return picture;
}

bool VirtualHost::writeScreenshot(const std::string& path) const {
  return writePng(composedPicture(), path);
}

}  // namespace zok
