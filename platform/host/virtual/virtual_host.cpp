#include "platform/host/virtual/virtual_host.hpp"

#include <algorithm>

#include "platform/host/png_writer.hpp"
#include "platform/host/pointer_sprite.hpp"

namespace zok {

VirtualHost::VirtualHost(VirtualHostOptions options) : options_(options) {}

void VirtualHost::runDueActions() {
  while (!actions_.empty() && actions_.begin()->first <= now_) {
    Action action = std::move(actions_.begin()->second);
    actions_.erase(actions_.begin());
    action(*this);
  }
  if (endWhenDone_ && actions_.empty()) quit_ = true;
}

void VirtualHost::checkLimits() {
  if (now_ >= options_.maxSeconds) quit_ = true;
}

void VirtualHost::poll() {
  now_ += options_.pollStepSeconds;
  runDueActions();
  letDriverAct();
  checkLimits();
}

void VirtualHost::sleepUntil(double t) {
  // Jump to the wait's end, or to the next action before it: input ends a
  // sleep early as a key would on a real machine.
  if (!actions_.empty() && actions_.begin()->first < t) {
    now_ = std::max(now_, actions_.begin()->first);
  } else {
    now_ = std::max(now_, t);
  }
  runDueActions();
  letDriverAct();
  checkLimits();
}

void VirtualHost::queueTone(double frequencyHz, double startSeconds, double durationSeconds) {
  tones_.push_back({startSeconds, frequencyHz, durationSeconds});
}

void VirtualHost::stopSound() {
  // Cut what is still sounding and drop what has not started.
  std::erase_if(tones_, [this](const ToneRecord& t) { return t.startSeconds > now_; });
  for (ToneRecord& t : tones_) {
    if (t.startSeconds + t.durationSeconds > now_) t.durationSeconds = now_ - t.startSeconds;
  }
}

void VirtualHost::schedule(double atSeconds, Action action) {
  actions_.emplace(atSeconds, std::move(action));
}

void VirtualHost::typeText(const std::string& cp437) {
  for (char c : cp437) keys_.push_back(std::string(1, c));
}

Framebuffer VirtualHost::composedPicture() const {
  Framebuffer picture;
  composePicture(framebuffer_, pointer_, picture);
  return picture;
}

void VirtualHost::writeScreenshot(const std::string& path) const {
  writePng(composedPicture(), path);
}

}  // namespace zok
