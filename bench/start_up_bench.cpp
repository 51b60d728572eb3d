// How long the start-up takes from the loading screen to the first shuffled
// deck with a player who answers every screen as soon as it shows (on the
// virtual clock, and with --window on the real clock of the window host),
// and how long the high-score table takes to open on a file of 10,000
// records. Prints figures, judges nothing.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/fresh_folder.hpp"
#include "frontend/high_scores.hpp"
#include "frontend/start_up.hpp"
#include "game/game.hpp"
#include "platform/cp437.hpp"
#include "platform/fatal.hpp"
#include "platform/host/sdl/sdl_host.hpp"
#include "platform/host/virtual/virtual_host.hpp"
#include "tests/support/prompt_player.hpp"

namespace {

using zok::operator""_cp;  // NOLINT(misc-unused-using-decls): main uses it

namespace fs = std::filesystem;

double wallSeconds() {
  using Clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

const char* const kStepNames[] = {"title shown (melody answered)",
                                  "card values screen",
                                  "rules screen",
                                  "controls screen",
                                  "name entry",
                                  "level question"};

// The start-up on the host, answered at once; prints when each screen's
// prompt showed and when the deck was ready, in the host's seconds.
void runStartUp(zok::Host& host, const char* what) {
  const zok::bench::FreshFolder user("zok-start-up-bench");
  zok::Platform platform(host, zok::DriveC(ZOK_DATA_DIR, user.path()));
  platform.screen.setUp();
  zok::Game g(platform);
  zok::test::PromptPlayer player(zok::test::startUpSteps({false, false, "BENCH"}));
  std::vector<double> answeredAt;
  player.onAnswer = [&](zok::Host& h, std::size_t) { answeredAt.push_back(h.now()); };
  host.setInputDriver(&player);
  const double start = host.now(), wallStart = wallSeconds();
  zok::runStartUpSequence(g);
  const double seconds = host.now() - start, wall = wallSeconds() - wallStart;
  host.setInputDriver(nullptr);
  std::printf("start-up on the %s: %.2f s from the loading screen to the shuffled first deck\n",
              what, seconds);
  for (std::size_t i = 0; i < answeredAt.size(); ++i) {
    std::printf("  %-32s answered at %6.2f s\n", kStepNames[i], answeredAt[i] - start);
  }
  std::printf("  (%.3f s of wall-clock time)\n", wall);
}

// recordResult and showHighScores on a file of 10,000 records: the time from
// the call until the table waits for its key, in wall-clock seconds.
void tableOpening() {
  const zok::bench::FreshFolder drive("zok-start-up-bench");
  fs::create_directories(drive.path() / "ZOK");
  zok::GameState match;
  match.playerName = "BENCH";
  match.levelName = "Profi";
  match.compPoints = 300;
  match.startTime = "10:00";
  const std::string record = zok::highScoreRecord(match, "05-06-2001", "11:00:00");
  {
    std::ofstream out(drive.path() / "ZOK" / "scorev2.dat", std::ios::binary);
    for (int k = 0; k < 10000; ++k) out << record;
  }
  std::vector<double> opening;
  for (int run = 0; run < 50; ++run) {
    zok::VirtualHost host;
    zok::Platform platform(host, zok::DriveC::directory(drive.path()));
    zok::Game g(platform);
    double waitingAt = 0;
    zok::test::PromptPlayer player(
        {{29, 22, "Drücke eine Taste !   [ ESC = ENDE ]"_cp.str(), {"\x1b"}}});
    player.onAnswer = [&](zok::Host&, std::size_t) { waitingAt = wallSeconds(); };
    host.setInputDriver(&player);
    const double start = wallSeconds();
    zok::showHighScores(g);
    opening.push_back(waitingAt - start);
  }
  std::sort(opening.begin(), opening.end());
  std::printf(
      "high-score table of 10,000 records: open and waiting after %.3f ms (median of %zu,"
      " fastest %.3f ms)\n",
      1000 * opening[opening.size() / 2], opening.size(), 1000 * opening.front());
}

}  // namespace

int main(int argc, char** argv) {
  const bool window = argc > 1 && std::string(argv[1]) == "--window";
  try {
    if (window) {
      zok::SdlHostOptions options;
      options.scale = 1;
      options.startTimeOfDay = 12 * 3600.0;
      auto host = zok::makeSdlHost(options);
      runStartUp(*host, "window host (real clock)");
      return 0;
    }
    zok::VirtualHost host;
    runStartUp(host, "virtual clock");
    tableOpening();
  } catch (const zok::FatalError& error) {
    std::fprintf(stderr, "start_up_bench: %s %s\n", error.message.c_str(), error.file.c_str());
    return 1;
  } catch (const zok::ProgramExit&) {
    std::fprintf(stderr, "start_up_bench: the host ended the run\n");
    return 1;
  }
  return 0;
}
