// The pace of the deal in a window: the program from its start to the dealt
// table (the first look that finds the pointer shown) on the window host's
// real clock, with every start-up screen answered as soon as it shows, beside
// the same on the headless host's virtual clock, which is the pace the game
// is written for; and the same from the level answer, where the deal begins. Needs a display for
// the window (bench/deal_pace.sh runs it under Xvfb); prints figures, judges nothing.
// bench/web_figures.mjs gives the same figures for the web page.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "flow/program.hpp"
#include "platform/fatal.hpp"
#include "platform/host/sdl/sdl_host.hpp"
#include "platform/host/virtual/virtual_host.hpp"
#include "tests/support/prompt_player.hpp"

namespace {

constexpr double kClock = 9 * 3600 + 30 * 60;
// Melodies on, the name "AN", level Profi.
const zok::test::StartUpAnswers kAnswers{false, false, "AN"};

// Notes when the pointer first shows, then leaves with Escape, pressed every
// half second until the position and the high-score table have been passed
// and the program ends.
class TableWatcher : public zok::InputDriver {
 public:
  void drive(zok::Host& host) override {
    const double now = host.now();
    if (tableSeconds < 0) {
      if (host.pointer().visible()) tableSeconds = now;
      return;
    }
    if (now - escapeSeconds_ < 0.5) return;
    host.keys().push_back("\x1b");
    escapeSeconds_ = now;
  }

  double tableSeconds = -1;

 private:
  double escapeSeconds_ = -1;
};

// Answers each start-up screen as soon as it shows and notes when, then
// watches the table.
class StartUpAnswerer : public TableWatcher {
 public:
  StartUpAnswerer() : startUp_(zok::test::startUpSteps(kAnswers)) {
    startUp_.onAnswer = [this](zok::Host& host, std::size_t) {
      answeredSeconds.push_back(host.now());
    };
  }
  void drive(zok::Host& host) override {
    if (!startUp_.finished()) return startUp_.drive(host);
    TableWatcher::drive(host);
  }

  std::vector<double> answeredSeconds;  // the level answer last

 private:
  zok::test::PromptPlayer startUp_;
};

// The program as zok runs it, with the watcher in the user's place.
void runWatched(zok::Host& host, TableWatcher& watcher) {
  host.setInputDriver(&watcher);
  zok::Platform platform(host, zok::DriveC::standard());
  try {
    zok::runProgram(platform);
  } catch (const zok::ProgramExit&) {
    // the program's end, with its status
  }
  host.setInputDriver(nullptr);
}

// The same player on the virtual clock. It looks every 5 ms, as it does at
// the window host's wake-ups, and a key it types ends a wait there and then.
StartUpAnswerer designedPace() {
  zok::VirtualHostOptions options;
  options.startTimeOfDay = kClock;
  zok::VirtualHost host(options);
  StartUpAnswerer answerer;
  std::function<void(zok::VirtualHost&)> look = [&](zok::VirtualHost& h) {
    if (answerer.tableSeconds < 0) h.schedule(h.now() + 0.005, look);
  };
  host.schedule(0, look);
  runWatched(host, answerer);
  return answerer;
}

void printPace(const char* host, const StartUpAnswerer& run, const StartUpAnswerer& designed) {
  const double level = run.answeredSeconds.back();
  std::printf("%-14s start to dealt table %.3f s", host, run.tableSeconds);
  if (&run != &designed) {
    const double late = run.tableSeconds - designed.tableSeconds;
    std::printf(" (%+.3f s, %+.2f %%)", late, 100 * late / designed.tableSeconds);
  }
  std::printf("; level answer at %.3f s, to dealt table %.3f s", level, run.tableSeconds - level);
  if (&run != &designed) {
    const double deal = run.tableSeconds - level;
    const double designedDeal = designed.tableSeconds - designed.answeredSeconds.back();
    std::printf(" (%+.3f s)", deal - designedDeal);
  }
  std::printf("\n");
}

}  // namespace

int main() {
  const StartUpAnswerer designed = designedPace();
  printPace("virtual clock", designed, designed);
  for (int run = 1; run <= 3; ++run) {
    try {
      zok::SdlHostOptions options;
      options.scale = 1;
      options.startTimeOfDay = kClock;
      StartUpAnswerer answerer;
      {
        zok::SdlHost window(options);
        runWatched(window, answerer);
      }
      printPace("window host", answerer, designed);
    } catch (const zok::FatalError& error) {
      std::fprintf(stderr, "deal_pace: %s\n", error.message.c_str());
      return 1;
    }
  }
  return 0;
}
