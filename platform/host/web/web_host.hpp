#pragma once
// The web page host: the picture on a canvas, the pointer, touches and keys
// from the page, tones through Web Audio, files in the browser's storage.
// The game's blocking procedures stay as they are: every poll and wait gives
// the browser its turn and comes back with the game's call stack intact.
//
// Real time is what a player gets. The test mode keeps virtual time exactly
// as the headless host does (a poll moves it on by a small step, a wait jumps
// to its end) up to a horizon that the page moves on, like a script's waits;
// there the host holds, shows the picture and takes in the page's input. The
// same input at the same virtual times gives the headless host's pictures.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/host.hpp"
#include "platform/host/picture_changes.hpp"
#include "platform/host/pointer_sprite.hpp"
#include "platform/host/poll_pace.hpp"
#include "platform/host/web/page_input.hpp"
#include "platform/host/web/web_page.hpp"

namespace zok {

struct WebHostOptions {
  double startTimeOfDay = 12 * 3600.0;
  // Test mode: virtual time, moved on by the page (runUntil).
  bool virtualTime = false;
  std::optional<std::string> date;  // "MM-DD-YYYY" told instead of the machine's
  double pollStepSeconds = 0.001;   // virtual time per poll, as the headless host's
};

class WebHost : public Host {
 public:
  // While things change, the clock the game reads moves on by this from poll
  // to poll at least, so that a loop of polls costs little and keeps its pace
  // on every machine; far below what a player notices. A frame's worth of
  // such polls runs at once, ahead of the real clock by at most a frame, and
  // then the browser gets its turn until the next frame begins.
  static constexpr double kPollSpacingSeconds = 0.004;
  // After this many polls in a row with nothing new a poll is quiet: it
  // takes one turn until the clock the game reads changes next.
  static constexpr int kQuietPolls = 4;
  // While the page is hidden nothing needs showing: the polls and waits run
  // this far ahead of the real clock at once.
  static constexpr double kHiddenAheadSeconds = 0.25;
  // Test mode: the browser gets a turn at least this often (real seconds),
  // so that the page stays responsive while virtual time races ahead.
  static constexpr double kBusySeconds = 0.01;
  // In real time the browser gets a turn at least once a frame, however
  // busy the game is.
  static constexpr double kBusyRealSeconds = 1.0 / 60;

  WebHost(WebPage& page, WebHostOptions options);

  double now() override;
  double startTimeOfDay() const override { return options_.startTimeOfDay; }
  std::optional<std::string> fixedDate() const override { return options_.date; }
  void poll() override;
  void pollWithoutWait() override;
  void sleepUntil(double t) override;
  // A page is left by closing it; the program never has to end for that.
  bool quitRequested() const override { return false; }
  Framebuffer& framebuffer() override { return framebuffer_; }
  // Departure: a page cannot move the system's mouse pointer, so a page
  // keeps the Host's warpPointer: the game's pointer goes where the driver
  // call puts it, and the next move of the mouse brings it back under the
  // (hidden) system pointer.
  PointerDevice& pointer() override { return pointer_; }
  KeyQueue& keys() override { return keys_; }
  void queueTone(double frequencyHz, double startSeconds, double durationSeconds) override;
  void stopSound() override;
  void filesChanged() override { page_.saveFiles(); }
  void showFatalError(const std::string& report) override { page_.showFatalError(report); }
  void offerAnswers(const OfferedAnswers& answers) override { page_.offerAnswers(answers); }

  // Where the page's event handlers put what the user does; it takes effect
  // at the next poll or wait.
  PageInput& input() { return input_; }

  // Test mode.
  bool virtualTime() const { return options_.virtualTime; }
  // Lets virtual time run on up to the horizon `seconds`; the host holds at
  // the first poll or wait that reaches it.
  void runUntil(double seconds);
  // While held: takes in the input given since and shows the picture with
  // it, without moving time on.
  void takeInputWhileHeld();
  bool held() const { return held_; }
  double horizon() const { return horizon_; }

  // How many pictures went to the page so far, and the host time of the first
  // poll or wait that found the pointer shown (-1: none yet), whether or not
  // a picture went up then, for the figures.
  std::uint64_t presentedFrames() const { return presentedFrames_; }
  // How many polls the game made, and how many of its pictures a poll or a
  // wait found new (a loop that draws once a pass: its passes).
  std::uint64_t polls() const { return polls_; }
  std::uint64_t picturesSeen() const { return picturesSeen_; }
  double pointerFirstShownSeconds() const { return pointerFirstShown_; }

 private:
  // The page's clock since the start, and the clock the game reads: the
  // page's, or up to a frame ahead of it while a frame's worth of polls runs
  // at once; in test mode the virtual one.
  double realNow();
  double hostSeconds();
  void pollRealTime();
  void spaceFromLastPoll(double due);
  double nextWake(double t);
  void turn(double seconds);
  void turnUntil(double until);
  void sleepRealTime(double t);
  bool ranAheadHidden(double t);
  void stepVirtual();
  void jumpVirtual(double t);
  void giveTurnWhenBusy();
  void holdAtHorizon();
  void look();
  void takeInput();
  bool pictureWaits();
  void presentIfChanged(bool atOnce);

  WebPage& page_;
  WebHostOptions options_;
  double startRealSeconds_;
  double virtualNow_ = 0;
  double horizon_ = 0;
  bool held_ = false;
  double lastPollSeconds_ = -1;
  double lastYieldRealSeconds_;
  double aheadSeconds_ = 0;
  PollPace pace_;
  bool inputTaken_ = false;
  Framebuffer framebuffer_;
  Framebuffer composed_;
  // What the page was handed so far (its canvas once drawn), and in rgba_
  // the same as canvas pixels; the first picture goes whole.
  Framebuffer handedOver_;
  bool wholeNext_ = true;
  std::vector<PixelRect> changed_;
  std::vector<std::uint32_t> rgba_;
  PointerDevice pointer_;
  KeyQueue keys_;
  PageInput input_;
  ShownPicture shown_;
  std::uint64_t presentedFrames_ = 0;
  std::uint64_t polls_ = 0;
  std::uint64_t picturesSeen_ = 0;
  std::uint64_t versionSeen_ = 0;
  double pointerFirstShown_ = -1;
};

}  // namespace zok
