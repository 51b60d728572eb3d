#include "platform/host/web/web_host.hpp"

#include <algorithm>
#include <cmath>

#include "platform/clock.hpp"
#include "platform/host/web/web_view.hpp"

namespace zok {
namespace {

// While held, the host looks this often whether the page let it run on.
constexpr double kHeldLookSeconds = 0.002;
// A browser's timer counts whole milliseconds and comes back late by a
// millisecond or two on a busy machine: a wait's turn is asked to end this
// much before its time, and one that ends less than a millisecond more before
// it lets the clock the game reads run on to its time. So a wait does not
// end late, which would add up over a melody whose every note starts when
// the one before has been waited for, and could make a step miss its tick.
constexpr double kTurnMarginSeconds = 0.003;
// The shortest turn a browser's timer times: a shorter one ends as soon as
// the browser is done.
constexpr double kShortestTimedTurnSeconds = 0.001;

}  // namespace

WebHost::WebHost(WebPage& page, WebHostOptions options)
    : page_(page),
      options_(std::move(options)),
      startRealSeconds_(page.realSeconds()),
      lastYieldRealSeconds_(startRealSeconds_),
      // Quiet counts in polls: the window's 4 ms at its 1 ms spacing, so
      // that a loop that polls a few times a pass (the burst: a key, the
      // mouse) is not quiet after one poll of the page's wider spacing.
      pace_(options_.startTimeOfDay, 0, kQuietPolls),
      rgba_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight) {}

double WebHost::realNow() {
  return page_.realSeconds() - startRealSeconds_;
}

double WebHost::hostSeconds() {
  return options_.virtualTime ? virtualNow_ : std::max(realNow(), aheadSeconds_);
}

double WebHost::now() {
  const double t = hostSeconds();
  pace_.clockRead(t);
  return t;
}

void WebHost::poll() {
  ++polls_;
  if (options_.virtualTime) {
    stepVirtual();
  } else {
    pollRealTime();
  }
  look();
}

void WebHost::pollWithoutWait() {
  if (options_.virtualTime) {
    stepVirtual();
  } else {
    lastPollSeconds_ = hostSeconds();
  }
  look();
}

void WebHost::sleepUntil(double t) {
  if (!options_.virtualTime) return sleepRealTime(t);
  jumpVirtual(t);
  look();
}

// As the window's polls: while things change, a frame's worth at once; after
// a quiet while, one turn until the clock the game reads changes next (input
// from the page ends it sooner). A hidden page's quiet polls run on through
// the clock's changes within reach, with a turn a quarter of a second.
void WebHost::pollRealTime() {
  const double t = hostSeconds();
  // What the game drew since its last poll is new, however long the drawing
  // took.
  pace_.look(framebuffer_, pointer_, keys_, false, t);
  switch (pace_.pollWait(t, !keys_.empty() || !input_.empty())) {
    case PollWait::Spaced:
      if (lastPollSeconds_ >= 0) spaceFromLastPoll(lastPollSeconds_ + kPollSpacingSeconds);
      break;
    case PollWait::UntilChange: {
      const double wake = nextWake(t);
      if (!ranAheadHidden(wake)) turnUntil(wake);
      break;
    }
    case PollWait::None:
      break;
  }
  if (page_.realSeconds() - lastYieldRealSeconds_ >= kBusyRealSeconds) turn(0);
  lastPollSeconds_ = hostSeconds();
}

// The clock moves on to `due` without a turn while that is within a frame of
// the page's clock (a hidden page: a quarter of a second); further ahead,
// the browser gets turns until the next frame begins (hidden: until `due`)
// and until `due` is within that reach again, whatever ends a turn early (a
// drawn frame, input, a timer that ends a turn early), so that the clock
// never runs away from the page's.
void WebHost::spaceFromLastPoll(double due) {
  if (due <= std::max(realNow(), aheadSeconds_)) return;  // a wait since went past it
  for (;;) {
    const double real = realNow();
    const bool hidden = page_.hidden();
    if (due - real <= (hidden ? kHiddenAheadSeconds : kFrameSeconds)) break;
    turn(std::max((hidden ? due : nextFrameStart(real)) - real, kShortestTimedTurnSeconds));
  }
  aheadSeconds_ = std::max(aheadSeconds_, due);
}

// When the host must look again even without input: at the next clock
// change (so that a driver can act and a polling loop goes on), or sooner
// at the next frame after host time t when a picture waits to go to the page
// (the frame before has drawn the one handed over then, and its drawing
// ends the turn sooner still). After t, not after the page's clock: a turn
// that ended a little before a frame has let the clock run on to it, and
// the same frame again would be a turn of nothing, over and over.
double WebHost::nextWake(double t) {
  const double change = pace_.nextClockChange(t);
  return pictureWaits() ? std::min(change, nextFrameStart(t)) : change;
}

void WebHost::turn(double seconds) {
  page_.yieldFor(std::max(seconds, 0.0));
  lastYieldRealSeconds_ = page_.realSeconds();
}

// A turn until host time `until`, or a little before it: then the clock the
// game reads runs on to `until`, rather than ask for another turn of about a
// millisecond.
void WebHost::turnUntil(double until) {
  turn(until - realNow() - kTurnMarginSeconds);
  const double early = until - realNow();
  if (early > 0 && early < kTurnMarginSeconds + kShortestTimedTurnSeconds) {
    aheadSeconds_ = std::max(aheadSeconds_, until);
  }
}

// Gives the browser the time until t, in turns that end at the next clock
// change or sooner (input, a frame for a waiting picture), looking at the
// input and the picture after each; a key ends the wait early. A hidden
// page's short wait (a frame of an animation) is run ahead of the real
// clock like the polls.
void WebHost::sleepRealTime(double t) {
  const std::size_t keysBefore = keys_.size();
  for (;;) {
    look();
    const double at = hostSeconds();
    if (keys_.size() > keysBefore || at >= t) return pace_.waitEnded(at);
    if (ranAheadHidden(t)) continue;
    turnUntil(std::min(t, nextWake(at)));
  }
}

// A hidden page shows nothing: its clock runs on to t without a turn while
// t is within reach of the page's clock.
bool WebHost::ranAheadHidden(double t) {
  if (!page_.hidden() || t - realNow() > kHiddenAheadSeconds) return false;
  aheadSeconds_ = std::max(aheadSeconds_, t);
  return true;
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

// What every poll and every step of a wait does: input in, the driver's
// turn, the picture out when due, and a note of what the game can see now.
void WebHost::look() {
  if (framebuffer_.version != versionSeen_) ++picturesSeen_;
  versionSeen_ = framebuffer_.version;
  takeInput();
  letDriverAct();
  presentIfChanged(false);
  pace_.look(framebuffer_, pointer_, keys_, inputTaken_, hostSeconds());
  inputTaken_ = false;
}

void WebHost::takeInput() {
  inputTaken_ = inputTaken_ || !input_.empty();
  input_.applyTo(pointer_, keys_, hostSeconds());
  takeSpeechToggles(keys_);
}

// A changed picture (or pointer) that has not gone to the page yet, and the
// page can show.
bool WebHost::pictureWaits() {
  return !(ShownPicture::of(framebuffer_, pointer_) == shown_) && !page_.hidden();
}

// Only a changed picture (or pointer) goes to the page, at most one per
// animation frame: while one waits for its frame, the next change waits too;
// in real time nothing goes to a hidden page, which gets what changed
// meanwhile when it shows again. Only the changed parts are expanded and
// handed over.
void WebHost::presentIfChanged(bool atOnce) {
  const ShownPicture current = ShownPicture::of(framebuffer_, pointer_);
  if (current.visible && pointerFirstShown_ < 0) pointerFirstShown_ = hostSeconds();
  const bool pending = page_.framePending();
  if (current == shown_) {
    // The last picture may still wait for its frame; at once means now.
    if (atOnce && pending) page_.show(rgba_.data(), {}, true);
    return;
  }
  if (!atOnce && (pending || (!options_.virtualTime && page_.hidden()))) return;
  composePicture(framebuffer_, pointer_, composed_);
  changed_ = wholeNext_ ? std::vector<PixelRect>{{0, 0, kScreenWidth, kScreenHeight}}
                        : changedRects(composed_, handedOver_);
  wholeNext_ = false;
  shown_ = current;
  for (const PixelRect& part : changed_) {
    expandToRgba(composed_, rgba_, part);
    copyRect(composed_, part, handedOver_);
  }
  if (changed_.empty() && !(atOnce && pending)) return;
  page_.show(rgba_.data(), changed_, atOnce);
  if (!changed_.empty()) ++presentedFrames_;
}

void WebHost::queueTone(double frequencyHz, double startSeconds, double durationSeconds) {
  // Test mode is silent: its time is not the page's.
  if (!options_.virtualTime) page_.queueTone(frequencyHz, startSeconds, durationSeconds, now());
}

void WebHost::stopSound() {
  if (!options_.virtualTime) page_.stopSound();
}

}  // namespace zok
