// Keys and clicks hammered at the program through whole matches: while the
// built-in player plays, random keys and clicks arrive every few hundredths
// of a second, during every animation, dialog and screen. The program must
// neither lose nor duplicate a card (the trace is followed card by card),
// report no refused put or macro string, write one record per match, and
// still end properly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "flow/options.hpp"
#include "flow/run.hpp"
#include "platform/keyboard.hpp"
#include "tests/flow/trace_checker.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

using test::TempDir;

struct HammerCase {
  int clock;            // the time of day the run starts at
  double everySeconds;  // the mean time between two gestures
  bool withEscape;      // Escape among the keys (it ends the match and the program)
};

std::string readWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A key of those a person might press anywhere: letters, the answers of the
// screens, blanks, Enter, Backspace, the cursor keys, and Escape if asked.
std::string randomKey(std::mt19937& random, bool withEscape) {
  static const std::vector<std::string> keys = {"j",
                                                "n",
                                                "a",
                                                "p",
                                                "x",
                                                "Z",
                                                "7",
                                                " ",
                                                "\r",
                                                "\b",
                                                "\t",
                                                std::string{'\0', static_cast<char>(scan::kUp)},
                                                std::string{'\0', static_cast<char>(scan::kDown)},
                                                std::string{'\0', static_cast<char>(scan::kLeft)},
                                                std::string{'\0', static_cast<char>(scan::kRight)}};
  if (withEscape && random() % 200 == 0) return "\x1b";
  return keys[random() % keys.size()];
}

// Until `untilSeconds`: a key, or a click of the left, right or both buttons
// somewhere on the screen (half of them on the player's hand and the
// buttons), or the pointer moved.
void scheduleHammering(VirtualHost& host, const HammerCase& c, double untilSeconds) {
  auto random = std::make_shared<std::mt19937>(static_cast<unsigned>(c.clock));
  std::exponential_distribution<double> gap(1.0 / c.everySeconds);
  for (double t = 1; t < untilSeconds; t += gap(*random)) {
    const unsigned kind = (*random)() % 4;
    if (kind == 0) {
      host.schedule(t,
                    [random, c](VirtualHost& h) { h.pressKey(randomKey(*random, c.withEscape)); });
      continue;
    }
    const bool onTable = (*random)() % 2 == 0;
    const int x = static_cast<int>((*random)() % 640);
    const int y =
        onTable ? 160 + static_cast<int>((*random)() % 320) : static_cast<int>((*random)() % 480);
    const int buttons = kind == 3 ? 1 + static_cast<int>((*random)() % 3) : 0;
    host.schedule(t, [x, y, buttons](VirtualHost& h) {
      h.movePointer(x, y);
      h.setButtons(buttons);
    });
    if (buttons != 0) host.schedule(t + 0.02, [](VirtualHost& h) { h.setButtons(0); });
  }
}

class HammerTest : public ::testing::TestWithParam<HammerCase> {};

TEST_P(HammerTest, NoCardIsLostOrDuplicatedAndTheProgramEndsProperly) {
  const HammerCase& c = GetParam();
  TempDir drive;
  std::filesystem::create_directories(drive.path() / "zok");
  for (const char* name : {"zokdat.dat", "weitzok.dat", "plusvier.dat"}) {
    std::filesystem::copy_file(std::filesystem::path(ZOK_DATA_DIR) / name,
                               drive.path() / "zok" / name);
  }
  Options options;
  options.headless = true;
  options.autoplayMatches = 2;
  options.traceFile = (drive.path() / "trace.txt").string();
  VirtualHostOptions hostOptions;
  hostOptions.startTimeOfDay = c.clock;
  hostOptions.maxSeconds = 6 * 3600.0;
  VirtualHost host(hostOptions);
  scheduleHammering(host, c, 4000);

  ::testing::internal::CaptureStderr();
  const int status = runOnHost(host, options, DriveC::directory(drive.path()));
  const std::string errors = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(status, 0);
  EXPECT_FALSE(host.failure()) << *host.failure();
  EXPECT_EQ(errors, "") << "nothing refused, no macro string abandoned";
  test::TraceChecker checker;
  std::istringstream trace(readWhole(options.traceFile));
  int number = 0;
  std::string last;
  for (std::string line; std::getline(trace, line); last = line) {
    const std::string error = checker.check(line);
    ASSERT_EQ(error, "") << "line " << ++number << ": " << line;
  }
  EXPECT_NE(last.find("match-end"), std::string::npos) << "the last event: " << last;
  EXPECT_GE(checker.matchesEnded(), 1);
  EXPECT_GT(checker.humanPlays(), 0);
  EXPECT_EQ(readWhole(drive.path() / "zok" / "scorev2.dat").size(),
            51u * static_cast<std::size_t>(checker.matchesEnded()))
      << "one record per match";
}

// Thirteen runs from clocks of their own, a gesture every 10, 30 or 100 ms on
// average; in the last one Escape is among the keys now and then.
std::vector<HammerCase> hammerCases() {
  std::vector<HammerCase> cases;
  const double every[] = {0.01, 0.03, 0.1};
  for (int k = 0; k < 12; ++k) {
    const int clock = 6 * 3600 + k * 5413;
    cases.push_back({clock, every[k % 3], k == 11});
  }
  // Here an Escape left in the key buffer ends the second match in its first
  // turn, the round still open; the player must still leave the high-score
  // table that follows.
  cases.push_back({13 * 3600 + 7, 0.01, false});
  return cases;
}

std::string caseName(const ::testing::TestParamInfo<HammerCase>& info) {
  const HammerCase& c = info.param;
  char name[64];
  std::snprintf(name, sizeof name, "Every%dmsFrom%02dh%02dm%02d%s",
                static_cast<int>(std::lround(c.everySeconds * 1000)), c.clock / 3600,
                c.clock / 60 % 60, c.clock % 60, c.withEscape ? "WithEscape" : "");
  return name;
}

INSTANTIATE_TEST_SUITE_P(Hammered, HammerTest, ::testing::ValuesIn(hammerCases()), caseName);

}  // namespace
}  // namespace zok
