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
#include <memory>

#include "bench/cpu_time.hpp"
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
  // Should the hands ever hold every card but the pile's top, nobody could
  // draw or lay any more; the player would then give up with Escape, which
  // ends the run.
  for (double t = 60; t < options.maxSeconds; t += 60) {
    host.schedule(t, [&player](zok::VirtualHost& h) {
      const zok::Game* g = player.game();
      if (g != nullptr && g->s.deckCount == 0 && g->s.pileCount == 1) h.pressKey("\x1b");
    });
  }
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
  const auto user = std::filesystem::temp_directory_path() / "zok-autoplay-bench";
  std::filesystem::create_directories(user);
  double virtualSeconds = 0, startUp = 0, decidedCpu = 0;
  int rounds = 0, decided = 0;
  const double cpu0 = cpuSeconds();
  for (int i = 0; i < matches; ++i) {
    const double before = cpuSeconds();
    const Run run = playOneMatch(8 * 3600.0 + 97.3 * i, user);
    virtualSeconds += run.virtualSeconds;
    startUp += run.startUpVirtualSeconds;
    rounds += run.rounds;
    decided += run.decided;
    if (run.decided) decidedCpu += cpuSeconds() - before;
  }
  const double cpu = cpuSeconds() - cpu0;
  std::filesystem::remove_all(user);
  std::printf(
      "headless autoplay: %d matches (%d decided, %d given up in a stalemate), %d rounds,\n"
      "  in %.2f s CPU on one core\n",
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
