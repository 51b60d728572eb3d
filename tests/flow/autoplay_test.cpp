// The built-in player: how it answers the screens it recognises, and whole
// matches played by it, followed card by card through the trace.
#include "flow/autoplay.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>

#include "flow/trace.hpp"
#include "frontend/big_font.hpp"
#include "platform/cp437.hpp"
#include "tests/flow/trace_checker.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

using test::TempDir;

// The game's own graphics data, and a user folder of the run's own.
struct ProgramRig {
  explicit ProgramRig(double clock = 12 * 3600.0)
      : host(hostOptions(clock)), platform(host, DriveC(ZOK_DATA_DIR, user.path())) {}
  static VirtualHostOptions hostOptions(double clock) {
    VirtualHostOptions options;
    options.startTimeOfDay = clock;
    options.maxSeconds = 100 * 3600.0;
    return options;
  }
  TempDir user;
  VirtualHost host;
  Platform platform;
};

// A screen as a start-up or end dialog leaves it, and what the player types at it.
struct ScreenCase {
  const char* name;
  int row, column;
  std::string_view text;
  std::vector<std::string> keys;  // one of them, when alternatives
  bool oneOf = false;
};

std::vector<std::string> keysTyped(VirtualHost& host, double seconds) {
  const double end = host.now() + seconds;
  while (host.now() < end) host.poll();
  std::vector<std::string> keys(host.keys().begin(), host.keys().end());
  host.keys().clear();
  return keys;
}

TEST(AutoplayScreens, EachScreenIsAnsweredThroughTheKeyboardAsAPersonWould) {
  const ScreenCase cases[] = {
      {"title", 6, 34, "R I X - M O L", {"j", "n"}, true},
      {"instructions", 29, 30, "Drücke eine Taste !"_cp, {" "}},
      {"better player", 29, 31, "Drücke eine Taste !"_cp, {" "}},
      {"high scores", 29, 22, "Drücke eine Taste !   [ ESC = ENDE ]"_cp, {"\x1b"}},
      {"level", 15, 19, "Bei ANFÄNGER spiele ich mit offenen Karten"_cp, {"a", "p"}, true},
  };
  for (const ScreenCase& c : cases) {
    VirtualHost host;
    Screen screen(host.framebuffer());
    screen.setUp();
    screen.locate(c.row, c.column);
    screen.printText(c.text);
    AutoPlayer player({});
    host.setInputDriver(&player);
    const std::vector<std::string> keys = keysTyped(host, 1.0);
    ASSERT_EQ(keys.size(), 1u) << c.name;
    if (c.oneOf) {
      EXPECT_TRUE(keys[0] == c.keys[0] || keys[0] == c.keys[1]) << c.name << ": " << keys[0];
    } else {
      EXPECT_EQ(keys, c.keys) << c.name;
    }
  }
}

TEST(AutoplayScreens, TheNameIsTypedOnceAndEnteredAndTheNewGameQuestionAnsweredPerMatch) {
  VirtualHost host;
  Screen screen(host.framebuffer());
  screen.setUp();
  screen.locate(18, 20);
  screen.printText("Deinen Namen bitte :");
  AutoplayOptions options;
  options.matches = 2;
  AutoPlayer player(options);
  host.setInputDriver(&player);
  std::string typed;
  for (const std::string& key : keysTyped(host, 1.0)) typed += key;
  EXPECT_EQ(typed, std::string(AutoPlayer::kName) + "\r");
  screen.clearScreen();
  screen.locate(13, 30);
  screen.printText("Neues Spiel [ J / N ]");
  // The question stays for as long as the answer is not taken; a match later
  // it is asked again.
  EXPECT_EQ(keysTyped(host, 1.6), (std::vector<std::string>{"j"}));
  EXPECT_EQ(keysTyped(host, 1.6), (std::vector<std::string>{"n"}));
  EXPECT_EQ(player.finalAnswers(), 2);
}

TEST(AutoplayScreens, TheMelodyQuestionIsAnsweredEvenWhenTheTitleWentByUnseen) {
  ProgramRig rig;
  rig.platform.screen.setUp();
  drawBigText(rig.platform, "Mit Melodie  j / n", 8, 4, 241, 191);
  drawBigText(rig.platform, "Mit Melodie  j / n", 14, 4, 240, 192);
  AutoPlayer player({});
  rig.host.setInputDriver(&player);
  const std::vector<std::string> keys = keysTyped(rig.host, 1.0);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_TRUE(keys[0] == "j" || keys[0] == "n") << keys[0];
}

// Writes the trace and notes where on the stack each round began.
class Follower : public TraceWriter {
 public:
  explicit Follower(std::ostream& out) : TraceWriter(out) {}
  void roundStarted(const Game& g, int round, DealVariant variant) override {
    const int here = 0;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the address of a local is the stack's depth
    stackAt.push_back(reinterpret_cast<std::uintptr_t>(&here));
    TraceWriter::roundStarted(g, round, variant);
  }
  void matchEnded(const Game& g, bool escaped) override {
    TraceWriter::matchEnded(g, escaped);
    if (!escaped) ++decided;
  }
  std::vector<std::uintptr_t> stackAt;
  int decided = 0;
};

struct Played {
  std::string trace;
  std::vector<std::uintptr_t> stackAt;
  int decided = 0;
  int stalemates = 0;
};

// A safety net against a round that stands still: every card but the pile's
// top in the hands, so that nobody can draw, and nobody laying. With the real
// opponent it cannot happen: the four Farbwechsel are always playable, and at
// least three of them are then in the hands; the computer lays one whenever
// nothing else is chosen (rule 11.21), and the player lays its cards sooner
// or later. Soak runs of thousands of matches never saw one. Should a change
// ever make a round stand still, the player gives up with Escape after 30
// seconds of it, which ends the run instead of playing on for hours, and the
// test of fifty matches fails.
void giveUpStalemates(VirtualHost& host, const AutoPlayer& player, int& stalemates) {
  auto stuckSince = std::make_shared<double>(-1);
  for (double t = 10; t < 100 * 3600.0; t += 10) {
    host.schedule(t, [&player, &stalemates, stuckSince](VirtualHost& h) {
      const Game* g = player.game();
      const bool stuck =
          g != nullptr && g->s.deckCount == 0 && g->s.pileCount == 1 && g->s.humanCount > 0;
      if (!stuck) {
        *stuckSince = -1;
      } else if (*stuckSince < 0) {
        *stuckSince = h.now();
      } else if (h.now() - *stuckSince > 30) {
        ++stalemates;
        *stuckSince = 1e18;
        h.pressKey("\x1b");
      }
    });
  }
}

// The program with the player in the human's seat, run after run (each on a
// clock of its own) until `matches` matches have been decided; within a run
// the final screen is answered with a new game.
Played playMatches(int matches, double clock, bool escapes = false, int runs = 200) {
  Played played;
  for (int run = 0; run < runs && played.decided < matches; ++run, clock += 1234.5) {
    ProgramRig rig(clock);
    std::ostringstream trace;
    Follower follower(trace);
    AutoplayOptions autoplay;
    autoplay.matches = matches;
    autoplay.pressesEscape = escapes;
    autoplay.seed = static_cast<std::uint64_t>(clock);
    AutoPlayer player(autoplay);
    rig.host.setInputDriver(&player);
    giveUpStalemates(rig.host, player, played.stalemates);
    ProgramOptions options;
    options.events = &follower;
    options.watcher = &player;
    const int before = played.decided;
    options.askNewGame = [&follower, before, matches](Game&) {
      return before + follower.decided < matches ? FinalAnswer::NewGame : FinalAnswer::End;
    };
    EXPECT_EQ(runProgram(rig.platform, options), 0);
    rig.host.setInputDriver(nullptr);
    played.trace += trace.str();
    played.stackAt.insert(played.stackAt.end(), follower.stackAt.begin(), follower.stackAt.end());
    played.decided += follower.decided;
    if (escapes) break;
  }
  return played;
}

// Every line checked; returns the checker for its totals.
test::TraceChecker checkTrace(const std::string& trace) {
  test::TraceChecker checker;
  std::istringstream in(trace);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const std::string error = checker.check(line);
    EXPECT_EQ(error, "") << "line " << number << ": " << line;
    if (!error.empty()) break;
  }
  return checker;
}

TEST(AutoplayMatches, FiftyMatchesFollowedCardByCard) {
  const Played played = playMatches(50, 9 * 3600.0 + 17);
  const test::TraceChecker checker = checkTrace(played.trace);
  EXPECT_EQ(played.stalemates, 0) << "a round stood still";
  EXPECT_EQ(played.decided, 50);
  EXPECT_EQ(checker.matchesEnded(), 50 + played.stalemates);
  EXPECT_EQ(checker.escapes(), played.stalemates);
  EXPECT_GE(checker.roundsStarted(), checker.matchesEnded());
  EXPECT_GT(checker.humanPlays(), 50 * 5);
  // A loop, not a chain of calls: every round of every match of a run
  // starts at the same depth of the stack.
  ASSERT_FALSE(played.stackAt.empty());
  for (std::uintptr_t at : played.stackAt) EXPECT_EQ(at, played.stackAt.front());
}

TEST(AutoplayMatches, OnlyWhenAskedToThePlayerLeavesWithEscapeWhichEndsTheProgram) {
  const Played played = playMatches(30, 15 * 3600.0, true);
  const test::TraceChecker checker = checkTrace(played.trace);
  EXPECT_EQ(checker.escapes(), 1);
  EXPECT_LT(checker.matchesEnded(), 30) << "the program ended with the Escape";
  const std::string last =
      played.trace.substr(played.trace.rfind('\n', played.trace.size() - 2) + 1);
  EXPECT_NE(last.find("match-end escape"), std::string::npos) << last;
}

}  // namespace
}  // namespace zok
