#pragma once
// A web page for the web host's tests: a clock of its own that moves only
// when the host gives the browser its turn, animation frames every 1/60 s of
// that clock, and a record of what the host handed over.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/web/web_host.hpp"
#include "platform/host/web/web_page.hpp"

namespace zok::test {

class FakeWebPage : public WebPage {
 public:
  // A turn of the browser takes at least this long (a timer's lateness).
  double minimumTurnSeconds = 0.0005;
  // Called while the host holds, once per hold: the test's next step.
  std::function<void()> whenHeld;
  // Called at every turn the browser gets.
  std::function<void()> onTurn;

  double realSeconds() override { return clock; }
  void yieldFor(double seconds) override {
    turns.push_back(seconds);
    clock += std::max(seconds, minimumTurnSeconds);
    if (clock >= nextFrameSeconds) {
      pending = false;
      while (nextFrameSeconds <= clock) nextFrameSeconds += 1.0 / 60;
    }
    if (onTurn) onTurn();
    if (heldNow && whenHeld && !stepTaken) {
      stepTaken = true;
      whenHeld();
    }
  }
  void show(const std::uint32_t* rgba, bool atOnce) override {
    shown.push_back({clock, atOnce});
    lastPicture.assign(rgba, rgba + kScreenWidth * kScreenHeight);
    pending = !atOnce;
  }
  bool framePending() override { return pending; }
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
  };
  struct Tone {
    double frequencyHz, startSeconds, durationSeconds;
  };
  double clock = 100;  // the page has been open a while
  double nextFrameSeconds = 100;
  bool pending = false;
  bool heldNow = false;
  bool stepTaken = false;
  std::vector<double> turns;
  std::vector<Shown> shown;
  std::vector<std::uint32_t> lastPicture;
  std::vector<Tone> tones;
  std::vector<double> holds;
  std::vector<std::string> fatalReports;
  std::vector<OfferedAnswers> offers;
  int stops = 0;
  int saves = 0;
};

}  // namespace zok::test
