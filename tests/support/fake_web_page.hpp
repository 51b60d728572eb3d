#pragma once
// A web page for the web host's tests: a clock of its own that moves only
// when the host gives the browser its turn, animation frames every 1/60 s of
// that clock, input and visibility changes at set times of it, and a record
// of what the host handed over. As in a browser, a turn ends early when
// input comes, when the page is hidden or shown, or when a waiting picture
// is drawn at its frame; a hidden page draws nothing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/host/web/web_host.hpp"
#include "platform/host/web/web_page.hpp"

namespace zok::test {

class FakeWebPage : public WebPage {
 public:
  // A turn of the browser takes at least this long (a timer's lateness).
  double minimumTurnSeconds = 0.0005;
  // A timer that counts whole milliseconds ends a turn longer than this up
  // to this much before its time.
  double timerEarlySeconds = 0;
  // A timer that counts whole milliseconds, cut down: a turn of less than a
  // millisecond ends as soon as the browser is done.
  bool timerWholeMilliseconds = false;
  // A timer that comes back this much after its time.
  double timerLateSeconds = 0;
  // Where the animation frames fall against the page's clock.
  double frameOffsetSeconds = 0;
  // Called while the host holds, once per hold: the test's next step.
  std::function<void()> whenHeld;
  // Called at every turn the browser gets.
  std::function<void()> onTurn;

  // What the page does at a time of its clock (hands the host input, is
  // hidden or shown); it ends the turn it falls in.
  void at(double seconds, std::function<void()> happening) {
    happenings.emplace(seconds, std::move(happening));
  }

  double realSeconds() override { return clock; }
  void yieldFor(double seconds) override {
    turns.push_back(seconds);
    const double early = seconds > timerEarlySeconds ? timerEarlySeconds : 0;
    const double timed = timerWholeMilliseconds ? std::floor(seconds * 1000) / 1000 : seconds;
    double end =
        clock + std::max(timed - early + (seconds > 0 ? timerLateSeconds : 0), minimumTurnSeconds);
    const bool drawing = pending && !hiddenNow && nextFrameSeconds <= end;
    if (drawing) end = std::max(clock, nextFrameSeconds);
    std::function<void()> happening;
    if (!happenings.empty() && happenings.begin()->first < end + (drawing ? 0 : 1e-12)) {
      end = std::max(clock, happenings.begin()->first);
      happening = std::move(happenings.begin()->second);
      happenings.erase(happenings.begin());
    }
    clock = end;
    if (clock >= nextFrameSeconds) {
      if (!hiddenNow && pending) ++framesDrawn;
      if (!hiddenNow) pending = false;
      while (nextFrameSeconds <= clock) {
        nextFrameSeconds = 100 + frameOffsetSeconds + ++frameNumber / 60.0;
      }
    }
    if (happening) happening();
    if (onTurn) onTurn();
    if (heldNow && whenHeld && !stepTaken) {
      stepTaken = true;
      whenHeld();
    }
  }
  void show(const std::uint32_t* rgba, std::span<const PixelRect> changed, bool atOnce) override {
    shown.push_back({clock, atOnce, std::vector<PixelRect>(changed.begin(), changed.end())});
    lastPicture.resize(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
    for (const PixelRect& r : changed) {
      for (int y = r.y; y < r.y + r.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * kScreenWidth;
        std::copy(rgba + row + r.x, rgba + row + r.x + r.width,
                  lastPicture.begin() + static_cast<std::ptrdiff_t>(row + r.x));
      }
    }
    pending = !atOnce;
  }
  bool framePending() override { return pending; }
  bool hidden() override { return hiddenNow; }
  void queueTone(double frequencyHz, double startSeconds, double durationSeconds, double) override {
    tones.push_back({frequencyHz, startSeconds, durationSeconds});
  }
  void stopSound() override { ++stops; }
  void saveFiles() override { ++saves; }
  void showFatalError(const std::string& report) override { fatalReports.push_back(report); }
  void offerAnswers(const OfferedAnswers& answers) override { offers.push_back(answers); }
  void holdChanged(bool held, double atSeconds) override {
    heldNow = held;
    stepTaken = false;
    if (held) holds.push_back(atSeconds);
  }

  struct Shown {
    double atSeconds;
    bool atOnce;
    std::vector<PixelRect> changed;
  };
  struct Tone {
    double frequencyHz, startSeconds, durationSeconds;
  };
  double clock = 100;  // the page has been open a while
  double nextFrameSeconds = 100;
  int frameNumber = 0;
  bool pending = false;
  bool hiddenNow = false;
  bool heldNow = false;
  bool stepTaken = false;
  int framesDrawn = 0;
  std::multimap<double, std::function<void()>> happenings;
  std::vector<double> turns;
  std::vector<Shown> shown;
  // The canvas: every changed rectangle handed over, drawn.
  std::vector<std::uint32_t> lastPicture;
  std::vector<Tone> tones;
  std::vector<double> holds;
  std::vector<std::string> fatalReports;
  std::vector<OfferedAnswers> offers;
  int stops = 0;
  int saves = 0;
};

}  // namespace zok::test
