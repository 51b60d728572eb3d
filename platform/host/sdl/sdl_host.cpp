#include "platform/host/sdl/sdl_host.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/clock.hpp"
#include "platform/host/png_writer.hpp"
#include "platform/host/pointer_sprite.hpp"
#include "platform/host/sdl/sdl_audio.hpp"
#include "platform/host/sdl/sdl_keys.hpp"
#include "platform/host/sdl/sdl_window.hpp"

namespace zok {
namespace {

// While things change, the clock the game reads moves on by this from poll
// to poll at least, so that a polling loop runs at the same pace on every
// machine and still sees every change at once. A frame's worth of such polls
// runs at once, ahead of the real clock by at most a frame, and then the
// host sleeps until the frame is due: one wake-up a frame, not one a poll.
constexpr double kPollSpacingSeconds = 0.001;
// While the window is hidden nothing needs showing: the polls run this far
// ahead of the real clock at once, which wakes the program a few times a
// second only.
constexpr double kHiddenAheadSeconds = 0.25;
// SDL's event wait counts whole milliseconds and ends a little late; an
// exact wait ends it this much earlier and sleeps the rest.
constexpr double kWaitMarginSeconds = 0.0003;
// A wait that need not be exact may end this much late.
constexpr double kCoarseLatenessSeconds = 0.0015;

// The display frame host time t lies in.
std::int64_t frameAt(double t) {
  return static_cast<std::int64_t>(std::floor(t / kFrameSeconds));
}

bool isButtonEvent(const SDL_Event& e) {
  return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP;
}

// The driver's button bits: 0 left, 1 right, 2 middle.
int buttonBit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 4;
    default:
      return 0;
  }
}

bool isAltEnter(const SDL_KeyboardEvent& key) {
  return (key.keysym.scancode == SDL_SCANCODE_RETURN ||
          key.keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
         (key.keysym.mod & KMOD_ALT) != 0;
}

}  // namespace

SdlHost::SdlHost(const SdlHostOptions& options)
    : options_(options),
      start_(std::chrono::steady_clock::now()),
      window_(std::make_unique<SdlWindow>(options.scale, options.fullscreen)),
      audio_(std::make_unique<SdlAudio>(start_)),
      pace_(options.startTimeOfDay) {
  presentIfDue();
}

SdlHost::~SdlHost() = default;

double SdlHost::seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double SdlHost::clock() const {
  return std::max(seconds(), aheadSeconds_);
}

double SdlHost::now() {
  const double t = clock();
  pace_.clockRead(t);
  return t;
}

std::string SdlHost::presentation() const {
  return window_->presentation();
}

ShownPicture SdlHost::showing() const {
  return ShownPicture::of(framebuffer_, pointer_);
}

// Nothing goes to a window that nobody can see; it gets the whole picture
// when it shows again.
bool SdlHost::presentPending() const {
  return !hidden_ && (exposed_ || !(showing() == shown_));
}

// When the host must look again even without input: at the next clock
// change (so that a driver can act and a polling loop goes on), or sooner at
// the next frame boundary when a picture waits to be shown. Frames go out on
// the real clock, however far the game's clock t ran ahead of it (up to a
// quarter second while the window was hidden).
double SdlHost::nextWake(double t) const {
  double wake = pace_.nextClockChange(t);
  if (presentPending()) wake = std::min(wake, nextFrameStart(seconds()));
  return wake;
}

// Sleeps until the real clock reaches host time `until` or until an event is
// queued (true then). On X11 the host waits on the display itself, to the
// nanosecond; elsewhere a precise wait ends SDL's wait just before `until`
// and sleeps the rest, because SDL's wait counts whole milliseconds.
bool SdlHost::waitForEvent(double until, bool precise) {
  lastWait_ = {seconds(), until, false};
  if (presentPending()) lastWaitForAPicture_ = lastWait_;
  ++waitsBegun_;
  for (;;) {
    const double remaining = until - seconds();
    if (remaining <= 0) return false;
    if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE) {
      lastWait_.endedByEvent = true;
      return true;
    }
    if (const std::optional<bool> sent = window_->waitForInput(remaining)) {
      // What came is taken in at once, whatever the clock: it may be
      // nothing the game sees, and then the wait goes on.
      if (*sent) askDesktop();
      continue;
    }
    const double milliseconds = 1000 * (precise ? remaining - kWaitMarginSeconds : remaining);
    const int timeout =
        static_cast<int>(precise ? std::floor(milliseconds) : std::ceil(milliseconds));
    if (timeout <= 0) {
      std::this_thread::sleep_until(start_ + std::chrono::ceil<std::chrono::nanoseconds>(
                                                 std::chrono::duration<double>(until)));
      return false;
    }
    if (SDL_WaitEventTimeout(nullptr, timeout) == 1) {
      lastWait_.endedByEvent = true;
      return true;
    }
    if (!precise) return false;
  }
}

void SdlHost::noteActivity() {
  pace_.look(framebuffer_, pointer_, keys_, eventsTaken_, clock());
  eventsTaken_ = false;
}

void SdlHost::poll() {
  const double t = clock();
  switch (pace_.pollWait(t, !keys_.empty())) {
    case PollWait::Spaced:
      if (lastPollSeconds_ >= 0) spaceFromLastPoll(lastPollSeconds_ + kPollSpacingSeconds);
      break;
    case PollWait::UntilChange:
      // To the millisecond: one wake-up per clock change is what an idle
      // game costs, and its polls never saw the clock more exactly.
      waitForEvent(nextWake(t), false);
      break;
    case PollWait::None:
      break;
  }
  lastPollSeconds_ = clock();
  look();
}

void SdlHost::pollWithoutWait() {
  lastPollSeconds_ = clock();
  look();
}

// The clock moves on to `due` without a wait while that is within a frame
// of the real clock (a hidden window: a quarter of a second); further ahead,
// the host sleeps until the next frame begins (an event ends the sleep
// early), and the clock goes on from there.
void SdlHost::spaceFromLastPoll(double due) {
  const double real = seconds();
  if (due <= real) return;
  if (due - real > (hidden_ ? kHiddenAheadSeconds : kFrameSeconds)) {
    // Hidden: until the real clock has caught up, for the next long run.
    waitForEvent(hidden_ ? due : nextFrameStart(real), false);
    if (seconds() < due) aheadSeconds_ = std::max(aheadSeconds_, due);
    return;
  }
  aheadSeconds_ = std::max(aheadSeconds_, due);
}

// What every poll and every step of a wait does: input in, the driver's
// turn, the picture out when due, and a note of what the game can see now.
void SdlHost::look() {
  audio_->restWhenQuiet();
  takeEvents();
  letDriverAct();
  presentIfDue();
  noteActivity();
}

void SdlHost::sleepUntil(double t) {
  const std::size_t keysBefore = keys_.size();
  for (;;) {
    look();
    if (quit_ || keys_.size() > keysBefore) return;
    const double at = clock();
    if (at >= t) {
      // The wait's end is news to the loop that waited: its next poll must
      // not sleep to the clock's next tick, or an animation that waits for
      // the retrace and then polls would show a third of its frames.
      pace_.waitEnded(at);
      return;
    }
    // A hidden window shows nothing: a short wait (a frame of an
    // animation) is run ahead of the real clock like the polls.
    if (hidden_ && t - seconds() <= kHiddenAheadSeconds) {
      aheadSeconds_ = std::max(aheadSeconds_, t);
      continue;
    }
    const double wake = nextWake(at);
    // Only the end of the wait needs to be exact.
    if (wake + kCoarseLatenessSeconds < t) {
      waitForEvent(wake, false);
    } else {
      waitForEvent(t, true);
    }
  }
}

// Takes in what the desktop sent. A button change ends the batch: the rest
// waits for the next poll, so that a press and its release that arrive
// together are both seen by the game, as they would be on the real machine.
void SdlHost::takeEvents() {
  // The desktop is asked once a display frame: its events wait a frame at
  // most, as the picture does, and a frame's worth of polls run at once, or
  // a game slower than the clock, asks no more often. A wait that input
  // ended has asked already.
  const std::int64_t frame = frameAt(seconds());
  if (frame != lastPumpedFrame_) askDesktop();
  SDL_Event event;
  bool buttonsChanged = false;
  while (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
    if (buttonsChanged && isButtonEvent(event)) break;
    SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    const int buttonsBefore = pointer_.buttons();
    handleEvent(event);
    // The display server's own messages are nothing the game can see.
    eventsTaken_ = eventsTaken_ || event.type != SDL_SYSWMEVENT;
    buttonsChanged = buttonsChanged || pointer_.buttons() != buttonsBefore;
  }
}

void SdlHost::askDesktop() {
  SDL_PumpEvents();
  lastPumpedFrame_ = frameAt(seconds());
  ++desktopAsked_;
}

void SdlHost::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
    case SDL_DISPLAYEVENT:
    case SDL_SYSWMEVENT:
      // Whatever happened to the window (shown, covered, resized, full
      // screen, focus, its display), show the picture and set the pointer's
      // confinement again.
      if (!window_->takeEvent(event)) break;
      exposed_ = true;
      hidden_ = window_->hidden();
      break;
    case SDL_KEYDOWN:
      handleKeyPress(event.key);
      break;
    case SDL_TEXTINPUT:
      for (char c : cp437ForText(event.text.text)) keys_.push_back(std::string(1, c));
      break;
    case SDL_MOUSEMOTION:
      movePointerTo(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      movePointerTo(event.button.x, event.button.y);
      const int bit = buttonBit(event.button.button);
      const int buttons = pointer_.buttons();
      pointer_.setButtons(event.type == SDL_MOUSEBUTTONDOWN ? buttons | bit : buttons & ~bit);
      break;
    }
    default:
      break;
  }
}

void SdlHost::handleKeyPress(const SDL_KeyboardEvent& key) {
  if (isAltEnter(key)) {
    if (key.repeat == 0) window_->toggleFullscreen();
    return;
  }
  if (key.keysym.scancode == SDL_SCANCODE_F12) {
    if (key.repeat == 0) writeScreenshot();
    return;
  }
  std::string code = keyForPress(key.keysym);
  if (code == kSpeechToggleKey && key.repeat != 0) return;
  if (!code.empty() && !tookSpeechToggle(code)) keys_.push_back(code);
}

// At most once per display frame, and only when the picture, the pointer or
// the window changed.
void SdlHost::presentIfDue() {
  confinePointer();
  const std::int64_t frame = frameAt(seconds());
  if (frame == lastPresentedFrame_ || !presentPending()) return;

  // Where the pointer is or was drawn the game's record of its changes
  // knows nothing.
  const bool recordHolds = !pointer_.visible() && !shown_.visible && framebuffer_.changesKnown();
  window_->show(composedPicture(), exposed_, recordHolds ? &framebuffer_.changed : nullptr);
  framebuffer_.changed.clear(framebuffer_.version);
  shown_ = showing();
  lastPresentedFrame_ = frame;
  exposed_ = false;
  ++presentedFrames_;
}

// A window point to the picture pixel under it.
void SdlHost::movePointerTo(int windowX, int windowY) {
  int x = 0, y = 0;
  window_->pictureFromWindow(windowX, windowY, x, y);
  pointer_.moveTo(x, y);
}

// The system pointer keeps to the range the game gave the driver.
void SdlHost::confinePointer() {
  const PointerRange& range = pointer_.range();
  if (range == confinedTo_ && !exposed_) return;
  const bool full = range == PointerRange{};
  window_->confineMouse(full ? nullptr : &range);
  confinedTo_ = range;
}

void SdlHost::warpPointer(int x, int y) {
  pointer_.moveTo(x, y);
  if (!window_->hasMouseFocus()) return;  // never pull the pointer out of another program
  // Motion still queued from before would undo the move.
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_MOUSEMOTION);
  // The system keeps a warp inside the old confinement; the range the game
  // set last counts.
  confinePointer();
  window_->warpMouse(pointer_.x(), pointer_.y());
}

// With the pointer hidden the picture is shown as it is, without a copy.
const Framebuffer& SdlHost::composedPicture() {
  if (!pointer_.visible()) return framebuffer_;
  composePicture(framebuffer_, pointer_, composed_);
  return composed_;
}

void SdlHost::writeScreenshot() {
  if (options_.shotDir.empty()) return;
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path path;
  do {
    char name[32];
    std::snprintf(name, sizeof name, "shot-%03d.png", nextShotNumber_++);
    path = fs::path(options_.shotDir) / name;
  } while (fs::exists(path, error) && nextShotNumber_ < 1000);
  if (writePng(composedPicture(), path.string())) {
    std::fprintf(stderr, "zok: screenshot %s\n", path.string().c_str());
  }
}

void SdlHost::queueTone(double frequencyHz, double startSeconds, double durationSeconds) {
  audio_->queueTone(frequencyHz, startSeconds, durationSeconds, now());
}

void SdlHost::stopSound() {
  audio_->stop();
}

AudioFigures SdlHost::audioFigures() const {
  return audio_->figures();
}

std::unique_ptr<Host> makeSdlHost(const SdlHostOptions& options) {
  return std::make_unique<SdlHost>(options);
}

}  // namespace zok
