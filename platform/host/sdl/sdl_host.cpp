#include "platform/host/sdl/sdl_host.hpp"

#include <SDL.h>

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

// Polls closer together than this sleep the rest, so that a polling loop
// costs almost no CPU.
constexpr double kPollSpacingSeconds = 0.001;
// A wait sleeps in steps of this and spins only for the last fraction, which
// a sleep could overshoot.
constexpr double kSleepStepSeconds = 0.001;
constexpr double kSpinSeconds = 0.0002;

void sleepFor(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool sameRange(const PointerRange& a, const PointerRange& b) {
  return a.minX == b.minX && a.maxX == b.maxX && a.minY == b.minY && a.maxY == b.maxY;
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
      audio_(std::make_unique<SdlAudio>(start_)) {
  presentIfDue();
}

SdlHost::~SdlHost() = default;

double SdlHost::now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void SdlHost::poll() {
  const double wait = lastPollSeconds_ + kPollSpacingSeconds - now();
  if (lastPollSeconds_ >= 0 && wait > 0) sleepFor(wait);
  lastPollSeconds_ = now();
  takeEvents();
  letDriverAct();
  presentIfDue();
}

void SdlHost::sleepUntil(double t) {
  const std::size_t keysBefore = keys_.size();
  for (;;) {
    takeEvents();
    letDriverAct();
    presentIfDue();
    if (quit_ || keys_.size() > keysBefore) return;
    const double remaining = t - now();
    if (remaining <= 0) return;
    if (remaining > kSleepStepSeconds + kSpinSeconds) {
      sleepFor(kSleepStepSeconds);
    } else if (remaining > kSpinSeconds) {
      sleepFor(remaining - kSpinSeconds);
    } else {
      while (now() < t) std::this_thread::yield();
      return;
    }
  }
}

// Takes in what the desktop sent. A button change ends the batch: the rest
// waits for the next poll, so that a press and its release that arrive
// together are both seen by the game, as they would be on the real machine.
void SdlHost::takeEvents() {
  SDL_PumpEvents();
  SDL_Event event;
  bool buttonsChanged = false;
  while (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
    if (buttonsChanged && isButtonEvent(event)) break;
    SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    const int buttonsBefore = pointer_.buttons();
    handleEvent(event);
    buttonsChanged = buttonsChanged || pointer_.buttons() != buttonsBefore;
  }
}

void SdlHost::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      // Whatever happened to the window (shown, resized, full screen, focus),
      // show the picture and set the pointer's confinement again.
      exposed_ = true;
      break;
    case SDL_KEYDOWN:
      handleKeyPress(event.key);
      break;
    case SDL_TEXTINPUT:
      for (char c : cp437ForText(event.text.text)) keys_.push_back(std::string(1, c));
      break;
    case SDL_MOUSEMOTION:
      // The renderer has already mapped the position to picture pixels.
      pointer_.moveTo(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      pointer_.moveTo(event.button.x, event.button.y);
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
    if (!key.repeat) window_->toggleFullscreen();
    return;
  }
  if (key.keysym.scancode == SDL_SCANCODE_F12) {
    if (!key.repeat) writeScreenshot();
    return;
  }
  std::string code = keyForPress(key.keysym);
  if (!code.empty()) keys_.push_back(std::move(code));
}

// At most once per display frame, and only when the picture, the pointer or
// the window changed.
void SdlHost::presentIfDue() {
  confinePointer();
  const auto frame = static_cast<std::int64_t>(std::floor(now() / kFrameSeconds));
  if (frame == lastPresentedFrame_) return;
  const ShownPicture current = ShownPicture::of(framebuffer_, pointer_);
  if (!exposed_ && current == shown_) return;
  window_->show(composedPicture());
  shown_ = current;
  lastPresentedFrame_ = frame;
  exposed_ = false;
  ++presentedFrames_;
}

// The system pointer keeps to the range the game gave the driver.
void SdlHost::confinePointer() {
  const PointerRange& range = pointer_.range();
  if (sameRange(range, confinedTo_) && !exposed_) return;
  const bool full = sameRange(range, PointerRange{});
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

Framebuffer& SdlHost::composedPicture() {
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
