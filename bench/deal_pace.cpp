// The pace of the deal: how long the program takes from its start to the
// dealt table (the first picture with the pointer) on the headless host's
// virtual clock, which is the pace the game is written for, and on the window
// host's real clock. Needs a display for the window (bench/deal_pace.sh runs
// it under Xvfb); prints figures, judges nothing.
#include <cstdio>

#include "flow/run.hpp"
#include "platform/fatal.hpp"
#include "platform/host/sdl/sdl_host.hpp"
#include "platform/host/virtual/virtual_host.hpp"

namespace {

// Notes when the pointer first shows and then presses Escape, as a player
// would who only looks at the dealt table.
class TableProbe : public zok::InputDriver {
 public:
  void drive(zok::Host& host) override {
    if (shownAtSeconds >= 0 || !host.pointer().visible()) return;
    shownAtSeconds = host.now();
    host.keys().push_back("\x1b");
  }
  double shownAtSeconds = -1;
};

double secondsToTheTable(zok::Host& host) {
  TableProbe probe;
  host.setInputDriver(&probe);
  zok::runOnHost(host, zok::Options{}, zok::DriveC::standard());
  host.setInputDriver(nullptr);
  return probe.shownAtSeconds;
}

}  // namespace

int main() {
  constexpr double kClock = 9 * 3600 + 30 * 60;
  zok::VirtualHostOptions virtualOptions;
  virtualOptions.startTimeOfDay = kClock;
  zok::VirtualHost headless(virtualOptions);
  const double designed = secondsToTheTable(headless);
  std::printf("%-44s %8.3f s\n", "start to dealt table, virtual clock", designed);
  for (int run = 1; run <= 3; ++run) {
    try {
      zok::SdlHostOptions options;
      options.scale = 1;
      options.startTimeOfDay = kClock;
      zok::SdlHost window(options);
      const double real = secondsToTheTable(window);
      std::printf("%-44s %8.3f s  (%+.3f s, %+.2f %%)\n", "start to dealt table, window host", real,
                  real - designed, 100 * (real - designed) / designed);
    } catch (const zok::FatalError& error) {
      std::fprintf(stderr, "deal_pace: %s\n", error.message.c_str());
      return 1;
    }
  }
  return 0;
}
