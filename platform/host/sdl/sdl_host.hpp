#pragma once
// The window host: the picture in a window (or full screen) scaled by a whole
// factor, keys and mouse from the desktop, tones through an audio callback.
// The game polls; while nothing changes the host sleeps (on X11 on the
// display's connection itself, elsewhere in SDL's event wait) until the
// next moment something can change (a clock tick, a whole second,
// a frame boundary with a picture to show) and an input event wakes it at
// once, so the pace is exact and an idle game costs almost no CPU. This
// header shows no SDL type; only this folder sees SDL.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/host/host.hpp"
#include "platform/host/pointer_sprite.hpp"
#include "platform/host/poll_pace.hpp"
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
  bool running = false;       // the device is open now (it rests while nothing sounds)
  std::uint64_t wakes = 0;    // times it was opened again for a tone
  double maxWakeSeconds = 0;  // the longest of those openings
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

  // Also notes that the game has read the clock (see poll()).
  double now() override;
  double startTimeOfDay() const override { return options_.startTimeOfDay; }
  void poll() override;
  void pollWithoutWait() override;
  void sleepUntil(double t) override;
  bool quitRequested() const override { return quit_; }
  Framebuffer& framebuffer() override { return framebuffer_; }
  PointerDevice& pointer() override { return pointer_; }
  void warpPointer(int x, int y) override;
  KeyQueue& keys() override { return keys_; }
  void queueTone(double frequencyHz, double startSeconds, double durationSeconds) override;
  void stopSound() override;

  AudioFigures audioFigures() const;
  // How many pictures went to the screen so far.
  std::uint64_t presentedFrames() const { return presentedFrames_; }
  // The window is hidden, minimised or wholly covered: nothing is shown.
  bool hidden() const { return hidden_; }
  // How the picture reaches the screen: "renderer NAME" or "window framebuffer".
  std::string presentation() const;

  // The latest wait for an event, in host seconds: when it began, until when
  // it was to last, and whether an event ended it. What the host asked for,
  // which no load of the machine changes (how late the system woke it is a
  // benchmark's figure).
  struct WaitRecord {
    double from = -1;
    double until = -1;
    bool endedByEvent = false;
  };
  const WaitRecord& lastWait() const { return lastWait_; }
  // The latest of them begun while a picture waited to be shown.
  const WaitRecord& lastWaitForAPicture() const { return lastWaitForAPicture_; }
  // How many waits for an event have begun; may be read from another thread.
  std::uint64_t waitsBegun() const { return waitsBegun_.load(); }
  // How often the desktop was asked for its events (each costs a few calls
  // to the display server).
  std::uint64_t desktopAsked() const { return desktopAsked_; }

 private:
  // The real clock, and the clock the game reads: the real one, or up to a
  // frame ahead of it while a frame's worth of polls runs at once.
  double seconds() const;
  double clock() const;
  void spaceFromLastPoll(double due);
  void look();
  double nextWake(double t) const;
  ShownPicture showing() const;
  bool presentPending() const;
  bool waitForEvent(double until, bool precise);
  void noteActivity();
  void takeEvents();
  void askDesktop();
  void handleEvent(const SDL_Event& event);
  void handleKeyPress(const SDL_KeyboardEvent& key);
  void movePointerTo(int windowX, int windowY);
  void presentIfDue();
  void confinePointer();
  void writeScreenshot();
  const Framebuffer& composedPicture();

  SdlHostOptions options_;
  std::chrono::steady_clock::time_point start_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlAudio> audio_;
  Framebuffer framebuffer_;
  Framebuffer composed_;
  PointerDevice pointer_;
  KeyQueue keys_;
  bool quit_ = false;
  double lastPollSeconds_ = -1;
  double aheadSeconds_ = 0;
  PollPace pace_;
  bool eventsTaken_ = false;
  std::int64_t lastPresentedFrame_ = -1;
  std::int64_t lastPumpedFrame_ = -1;  // the display frame the desktop was last asked in
  ShownPicture shown_;
  bool exposed_ = true;  // the window needs the picture again whatever changed
  bool hidden_ = false;  // hidden or minimised: nothing is shown
  PointerRange confinedTo_;
  std::uint64_t presentedFrames_ = 0;
  WaitRecord lastWait_;
  WaitRecord lastWaitForAPicture_;
  std::atomic<std::uint64_t> waitsBegun_{0};
  std::uint64_t desktopAsked_ = 0;
  int nextShotNumber_ = 1;
};

// The host for a windowed run; throws FatalError when SDL cannot open a window.
std::unique_ptr<Host> makeSdlHost(const SdlHostOptions& options);

}  // namespace zok
