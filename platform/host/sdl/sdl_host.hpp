#pragma once
// The window host: the picture in a window (or full screen) scaled by a whole
// factor, keys and mouse from the desktop, tones through an audio callback.
// Waits sleep in millisecond steps and spin only for the last fraction, so
// the pace is exact and an idle game costs almost no CPU. This header shows
// no SDL type; only this folder sees SDL.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/host/host.hpp"
#include "platform/host/pointer_sprite.hpp"
#include "platform/host/tone_stream.hpp"

union SDL_Event;
struct SDL_KeyboardEvent;

namespace zok {

struct SdlHostOptions {
  int scale = 0;  // 0 = largest integer factor that fits the desktop
  bool fullscreen = false;
  double startTimeOfDay = 0;
  std::string shotDir;  // where F12 writes shot-NNN.png; empty: nowhere
};

struct AudioFigures {
  bool open = false;  // false: no sound device, the game runs silent
  int sampleRate = 0;
  int bufferFrames = 0;
  ToneStreamFigures stream;
};

class SdlWindow;
class SdlAudio;

class SdlHost : public Host {
 public:
  // Throws FatalError when no window can be opened.
  explicit SdlHost(const SdlHostOptions& options);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  double now() override;
  double startTimeOfDay() const override { return options_.startTimeOfDay; }
  void poll() override;
  void sleepUntil(double t) override;
  bool quitRequested() const override { return quit_; }
  Framebuffer& framebuffer() override { return framebuffer_; }
  PointerDevice& pointer() override { return pointer_; }
  void warpPointer(int x, int y) override;
  std::deque<std::string>& keys() override { return keys_; }
  void queueTone(double frequencyHz, double startSeconds, double durationSeconds) override;
  void stopSound() override;

  AudioFigures audioFigures() const;
  // How many pictures went to the screen so far.
  std::uint64_t presentedFrames() const { return presentedFrames_; }

 private:
  void takeEvents();
  void handleEvent(const SDL_Event& event);
  void handleKeyPress(const SDL_KeyboardEvent& key);
  void presentIfDue();
  void confinePointer();
  void writeScreenshot();
  Framebuffer& composedPicture();

  SdlHostOptions options_;
  std::chrono::steady_clock::time_point start_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlAudio> audio_;
  Framebuffer framebuffer_;
  Framebuffer composed_;
  PointerDevice pointer_;
  std::deque<std::string> keys_;
  bool quit_ = false;
  double lastPollSeconds_ = -1;
  std::int64_t lastPresentedFrame_ = -1;
  ShownPicture shown_;
  bool exposed_ = true;  // the window needs the picture again whatever changed
  PointerRange confinedTo_;
  std::uint64_t presentedFrames_ = 0;
  int nextShotNumber_ = 1;
};

// The host for a windowed run; throws FatalError when SDL cannot open a window.
std::unique_ptr<Host> makeSdlHost(const SdlHostOptions& options);

}  // namespace zok
