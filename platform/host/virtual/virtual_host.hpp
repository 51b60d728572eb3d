#pragma once
// The headless host: no window, a virtual clock that moves only when the game
// polls (a fixed small step) or waits (a jump to the wait's end), input from
// scheduled actions (a script or a test), tones recorded with their start
// times, and PNG screenshots of the picture. The same actions and start
// clock give the same run, pixel for pixel.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/host.hpp"

namespace zok {

struct ToneRecord {
  double startSeconds;  // host time
  double frequencyHz;   // 0 for silence
  double durationSeconds;
};

struct VirtualHostOptions {
  double startTimeOfDay = 12 * 3600.0;
  std::string date = "01-01-2000";  // what dateText tells, "MM-DD-YYYY"
  double pollStepSeconds = 0.001;
  // The host ends the run as a failure once its clock passes this (a safety
  // net against a run that waits for input that never comes).
  double maxSeconds = 6 * 3600.0;
  // Every tone played is kept for tones() (the sound log and WAV file, the
  // tests); a long run that writes neither leaves them out, or its memory
  // would grow with every melody.
  bool keepTones = true;
};

class VirtualHost;

// Input that arrives at set times of the host's clock, such as a script: the
// host asks for the next time and takes one piece at a time.
class TimedInput {
 public:
  virtual ~TimedInput() = default;
  // When the next piece is due; nothing once all has been given.
  virtual std::optional<double> nextSeconds() const = 0;
  // Gives the host the piece due next.
  virtual void runNext(VirtualHost& host) = 0;
  // How many pieces have not been given yet.
  virtual std::size_t waiting() const = 0;
};

class VirtualHost : public Host {
 public:
  using Action = std::function<void(VirtualHost&)>;

  explicit VirtualHost(VirtualHostOptions options = {});

  double now() override { return now_; }
  double startTimeOfDay() const override { return options_.startTimeOfDay; }
  std::optional<std::string> fixedDate() const override { return options_.date; }
  void poll() override;
  void sleepUntil(double t) override;
  bool quitRequested() const override { return quit_; }
  Framebuffer& framebuffer() override { return framebuffer_; }
  PointerDevice& pointer() override { return pointer_; }
  KeyQueue& keys() override { return keys_; }
  void queueTone(double frequencyHz, double startSeconds, double durationSeconds) override;
  void stopSound() override;
  // The files are on disk already; the host only counts the calls.
  void filesChanged() override { ++filesChanged_; }
  int filesChangedCount() const { return filesChanged_; }

  // Runs the action when the clock reaches the time (actions of one time run
  // in the order they were scheduled, before timed input of the same time).
  void schedule(double atSeconds, Action action);
  // Gives the input's pieces as the clock reaches them (one input at a time).
  void play(std::unique_ptr<TimedInput> input) {
    input_ = std::move(input);
    noteNextDue();
  }
  // After the last scheduled action and input have run, the program is
  // asked to end.
  void endWhenActionsDone(bool end) { endWhenDone_ = end; }
  bool actionsPending() const;
  void requestQuit() { quit_ = true; }
  // Ends the run as a failure: the program is asked to end, and whoever runs
  // the host reports the reason and a non-zero status. The first reason stays.
  void fail(std::string reason);
  const std::optional<std::string>& failure() const { return failure_; }

  // Input as a user gives it.
  void pressKey(std::string_view key) {
    if (!tookSpeechToggle(std::string(key))) keys_.push_back(key);
  }
  void typeText(std::string_view cp437);
  void movePointer(int x, int y) { pointer_.moveTo(x, y); }
  void setButtons(int bits) { pointer_.setButtons(bits); }

  // Every tone handed over so far, in order; stopSound cuts the ones still
  // sounding or queued at that moment.
  const std::vector<ToneRecord>& tones() const { return tones_; }

  // The picture with the pointer drawn where it is shown.
  Framebuffer composedPicture() const;
  // Writes composedPicture() as a 640 x 480 PNG in the 16 palette colours;
  // false (said on standard error) when the file cannot be written.
  bool writeScreenshot(const std::string& path) const;

 private:
  // When the next action or piece of input is due, if any is left.
  std::optional<double> nextInputSeconds() const;
  // Notes nextInputSeconds(), which changes only when an action is scheduled
  // or run, input is given or a piece of it runs: polls ask for it at every
  // step of the clock.
  void noteNextDue();
  void runDueActions();
  void checkLimits();

  VirtualHostOptions options_;
  double now_ = 0;
  bool quit_ = false;
  bool endWhenDone_ = false;
  int filesChanged_ = 0;
  Framebuffer framebuffer_;
  PointerDevice pointer_;
  KeyQueue keys_;
  std::vector<ToneRecord> tones_;
  std::multimap<double, Action> actions_;
  std::unique_ptr<TimedInput> input_;
  std::optional<double> nextDue_;
  std::optional<std::string> failure_;
};

}  // namespace zok
