// Headless matches played by the built-in player, as fast as one core runs
// them, with every animation on the virtual clock: whole program runs (the
// graphics data read, the start-up, the match, its end) on a fresh virtual
// host each, started at different times of day so that every deal differs.
// Prints matches per second, the share of the start-up, and the virtual time
// a match takes.
//   bench_autoplay_bench [MATCHES]     (default 200)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "bench/cpu_time.hpp"
#include "bench/fresh_folder.hpp"
#include "flow/autoplay.hpp"
#include "flow/program.hpp"
#include "platform/host/virtual/virtual_host.hpp"

namespace {

using zok::bench::cpuSeconds;

// Counts the matches decided and notes when the first round was dealt.
class Count : public zok::GameEvents {
 public:
  void roundStarted(const zok::Game& g, int round, zok::DealVariant) override {
    if (round == 1 && firstDealAt < 0) firstDealAt = g.p.host.now();
    ++rounds;
  }
  void matchEnded(const zok::Game&, bool escaped) override { (escaped ? escapes : decided) += 1; }
  double firstDealAt = -1;
  int rounds = 0, decided = 0, escapes = 0;
};

struct Run {
  double virtualSeconds = 0;
  double startUpVirtualSeconds = 0;
  int rounds = 0;
  bool decided = false;
};

Run playOneMatch(double clock, const std::filesystem::path& user) {
  zok::VirtualHostOptions options;
  options.startTimeOfDay = clock;
  options.maxSeconds = 24 * 3600.0;
  zok::VirtualHost host(options);
  zok::Platform platform(host, zok::DriveC(ZOK_DATA_DIR, user));
  zok::AutoplayOptions autoplay;
  autoplay.seed = static_cast<std::uint64_t>(clock * 1000) + 1;
  zok::AutoPlayer player(autoplay);
  Count count;
  host.setInputDriver(&player);
  // A safety net, as in the autoplay test: should a round ever stand still
  // (every card but the pile's top in the hands, and nobody laying for 30
  // seconds), the player gives up with Escape, which ends the run. With the
  // real opponent it cannot happen (see tests/flow/autoplay_test.cpp), and
  // the figures say how often it did.
  auto stuckSince = std::make_shared<double>(-1);
  std::function<void(zok::VirtualHost&)> check = [&player, &check,
                                                  stuckSince](zok::VirtualHost& h) {
    const zok::Game* g = player.game();
    const bool stuck = g != nullptr && g->s.deckCount == 0 && g->s.pileCount == 1;
    if (!stuck) {
      *stuckSince = -1;
    } else if (*stuckSince < 0) {
      *stuckSince = h.now();
    } else if (h.now() - *stuckSince > 30) {
      *stuckSince = 1e18;
      h.pressKey("\x1b");
    }
    h.schedule(h.now() + 10, check);
  };
  host.schedule(10, check);
  zok::ProgramOptions program;
  program.events = &count;
  program.watcher = &player;
  try {
    zok::runProgram(platform, program);
  } catch (const zok::ProgramExit&) {
  }
  host.setInputDriver(nullptr);
  return {host.now(), count.firstDealAt, count.rounds, count.decided == 1};
}

}  // namespace

int main(int argc, char** argv) {
  const int matches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const zok::bench::FreshFolder folder("zok-autoplay-bench");
  const std::filesystem::path& user = folder.path();
  double virtualSeconds = 0, startUp = 0, decidedCpu = 0;
  int rounds = 0, decided = 0;
  const double cpu0 = cpuSeconds();
  for (int i = 0; i < matches; ++i) {
    const double before = cpuSeconds();
    const Run run = playOneMatch(8 * 3600.0 + 97.3 * i, user);
    virtualSeconds += run.virtualSeconds;
    startUp += run.startUpVirtualSeconds;
    rounds += run.rounds;
    decided += static_cast<int>(run.decided);
    if (run.decided) decidedCpu += cpuSeconds() - before;
  }
  const double cpu = cpuSeconds() - cpu0;
  std::printf(
      "headless autoplay: %d matches (%d decided, %d given up at a standstill),\n"
      "  %d rounds, in %.2f s CPU on one core\n",
      matches, decided, matches - decided, rounds, cpu);
  std::printf("  %.1f matches per second (%.2f ms a match, start-up included)\n", matches / cpu,
              1000 * cpu / matches);
  if (decided > 0) {
    std::printf("  the decided ones alone: %.1f matches per second\n", decided / decidedCpu);
  }
  std::printf("  virtual time: %.0f s a match, of which %.1f s start-up to the first deal\n",
              virtualSeconds / matches, startUp / matches);
  return 0;
}
