#include "platform/host/web/web_host.hpp"

#include <algorithm>
#include <cmath>

#include "platform/clock.hpp"
#include "platform/host/web/web_view.hpp"

namespace zok {
namespace {

// While held, the host looks this often whether the page let it run on.
constexpr double kHeldLookSeconds = 0.002;

}  // namespace

WebHost::WebHost(WebPage& page, WebHostOptions options)
    : page_(page),
      options_(std::move(options)),
      startRealSeconds_(page.realSeconds()),
      lastYieldRealSeconds_(startRealSeconds_),
      rgba_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight) {}

double WebHost::now() {
  return options_.virtualTime ? virtualNow_ : page_.realSeconds() - startRealSeconds_;
}

void WebHost::poll() {
  if (options_.virtualTime) {
    stepVirtual();
  } else {
    pollRealTime();
  }
  takeInput();
  letDriverAct();
  presentIfChanged(false);
}

void WebHost::pollWithoutWait() {
  if (options_.virtualTime) {
    stepVirtual();
  } else {
    lastPollSeconds_ = now();
  }
  takeInput();
  letDriverAct();
  presentIfChanged(false);
}

void WebHost::sleepUntil(double t) {
  if (!options_.virtualTime) return sleepRealTime(t);
  jumpVirtual(t);
  takeInput();
  letDriverAct();
  presentIfChanged(false);
}

void WebHost::pollRealTime() {
  const double wait = lastPollSeconds_ + kPollSpacingSeconds - now();
  page_.yieldFor(lastPollSeconds_ >= 0 && wait > 0 ? wait : 0);
  lastPollSeconds_ = now();
}

// Gives the browser the time until t in turns of at most a frame, looking at
// the input and the picture after each; a key ends the wait early.
void WebHost::sleepRealTime(double t) {
  const std::size_t keysBefore = keys_.size();
  for (;;) {
    takeInput();
    letDriverAct();
    presentIfChanged(false);
    if (keys_.size() > keysBefore) return;
    const double remaining = t - now();
    if (remaining <= 0) return;
    page_.yieldFor(std::min(remaining, kFrameSeconds));
  }
}

// A poll moves virtual time on by the step, whatever the horizon; the host
// holds once it has reached the horizon, as the headless host runs a script's
// actions once their time has come.
void WebHost::stepVirtual() {
  virtualNow_ += options_.pollStepSeconds;
  if (virtualNow_ >= horizon_) return holdAtHorizon();
  giveTurnWhenBusy();
}

// A wait jumps to its end, or to the horizon before it and holds there.
void WebHost::jumpVirtual(double t) {
  if (t >= horizon_) {
    virtualNow_ = std::max(virtualNow_, horizon_);
    return holdAtHorizon();
  }
  virtualNow_ = std::max(virtualNow_, t);
  giveTurnWhenBusy();
}

void WebHost::giveTurnWhenBusy() {
  if (page_.realSeconds() - lastYieldRealSeconds_ < kBusySeconds) return;
  page_.yieldFor(0);
  lastYieldRealSeconds_ = page_.realSeconds();
}

void WebHost::holdAtHorizon() {
  held_ = true;
  presentIfChanged(true);
  page_.holdChanged(true, virtualNow_);
  while (virtualNow_ >= horizon_) page_.yieldFor(kHeldLookSeconds);
  held_ = false;
  page_.holdChanged(false, virtualNow_);
  lastYieldRealSeconds_ = page_.realSeconds();
}

void WebHost::runUntil(double seconds) {
  horizon_ = std::max(horizon_, seconds);
}

void WebHost::takeInputWhileHeld() {
  if (!held_) return;
  takeInput();
  presentIfChanged(true);
}

void WebHost::takeInput() {
  input_.applyTo(pointer_, keys_, now());
  takeSpeechToggles(keys_);
}

// Only a changed picture (or pointer) goes to the page, at most one per
// animation frame: while one waits for its frame, the next change waits too.
void WebHost::presentIfChanged(bool atOnce) {
  const ShownPicture current = ShownPicture::of(framebuffer_, pointer_);
  if (current.visible && pointerFirstShown_ < 0) pointerFirstShown_ = now();
  if (current == shown_) {
    // The last picture may still wait for its frame; at once means now.
    if (atOnce && page_.framePending()) page_.show(rgba_.data(), true);
    return;
  }
  if (!atOnce && page_.framePending()) return;
  composePicture(framebuffer_, pointer_, composed_);
  expandToRgba(composed_, rgba_);
  page_.show(rgba_.data(), atOnce);
  shown_ = current;
  ++presentedFrames_;
}

void WebHost::queueTone(double frequencyHz, double startSeconds, double durationSeconds) {
  // Test mode is silent: its time is not the page's.
  if (!options_.virtualTime) page_.queueTone(frequencyHz, startSeconds, durationSeconds, now());
}

void WebHost::stopSound() {
  if (!options_.virtualTime) page_.stopSound();
}

}  // namespace zok
