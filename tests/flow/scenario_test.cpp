// Whole rounds from a fixed clock, played from a script as the headless
// runner plays one, checked on the trace and on golden pictures of the
// colour dialog, a round end and the match end. The human begins and lays
// only Stop and Seitenwechsel cards, so the computer never gets to move: the
// scenarios stay the same whatever the opponent does.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "flow/round_loop.hpp"
#include "flow/trace.hpp"
#include "platform/cp437.hpp"
#include "platform/host/virtual/script.hpp"
#include "platform/screen.hpp"
#include "tests/flow/flow_test_support.hpp"
#include "tests/support/golden.hpp"
#include "tests/support/quick_start.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

namespace C = CardColor;
namespace V = CardValue;

using test::card;
using test::runQuickStartUp;
using test::StartUpAnswers;

class Scenario : public ::testing::Test {
 protected:
  Scenario() : host(hostOptions()), platform(host, DriveC(ZOK_DATA_DIR, user.path())) {
    StartUpAnswers answers;
    runQuickStartUp(g, answers);
  }
  static VirtualHostOptions hostOptions() {
    VirtualHostOptions options;
    options.startTimeOfDay = 20 * 3600.0 + 15 * 60;
    options.maxSeconds = 3600;
    return options;
  }

  // Deals these cards in variant H: the human's seven, the computer's seven,
  // then the first pile card.
  void arrangeDeal(const std::vector<Card>& human, const std::vector<Card>& computer, Card first) {
    GameState& s = g.s;
    std::vector<std::pair<int, Card>> places;
    for (int k = 0; k < 7; ++k) {
      places.emplace_back(2 * k + 1, human[k]);
      places.emplace_back(2 * k + 2, computer[k]);
    }
    places.emplace_back(15, first);
    for (const auto& [place, c] : places) {
      for (int q = place; q <= s.deckCount; ++q) {
        if (s.deck[q] == c) {
          std::swap(s.deck[place], s.deck[q]);
          break;
        }
      }
      ASSERT_EQ(s.deck[place], c) << "place " << place;
    }
  }

  // The Stop chain: red Stop on red 5, then yellow, green and blue Stop, a
  // blue SideChange, ZOK, the second blue SideChange, the blue 7.
  void dealStopChain() {
    arrangeDeal({card(V::Stop, C::Red), card(V::Stop, C::Yellow), card(V::Stop, C::Green),
                 card(V::Stop, C::Blue), card(V::SideChange, C::Blue), card(V::SideChange, C::Blue),
                 card(7, C::Blue)},
                {card(9, C::Red), card(8, C::Yellow), card(V::PlusTwo, C::Green), card(3, C::Blue),
                 card(1, C::Yellow), card(6, C::Green), card(0, C::Red)},
                card(5, C::Red));
  }

  void runScript(const std::string& text) {
    std::istringstream in(text);
    const ScriptParseResult script = parseScript(in);
    ASSERT_EQ(script.error, "");
    scheduleScript(host, script, user.path().string());
  }

  // The picture at the first look (every 0.05 s) at which the text shows.
  std::shared_ptr<Framebuffer> pictureWhenShown(int row, int column, const std::string& text) {
    auto taken = std::make_shared<Framebuffer>();
    auto done = std::make_shared<bool>(false);
    for (double t = host.now(); t < 120; t += 0.05) {
      host.schedule(t, [=](VirtualHost& h) {
        if (*done || !textCellsShow(h.framebuffer(), row, column, text)) return;
        *taken = h.composedPicture();
        *done = true;
      });
    }
    return taken;
  }

  std::vector<std::string> traceLines() const { return test::linesOf(trace.str()); }

  test::TempDir user;
  VirtualHost host;
  Platform platform;
  std::ostringstream trace;
  TraceWriter writer{trace};
  Game g{platform, writer};
};

// The hand after the deal, sorted: red Stop, yellow Stop, green Stop, blue
// SideChange, blue SideChange, blue Stop, blue 7 (seven cards from x = 180).
// After each card the row is laid out again: six cards from 180, five and
// four from 220, three and two from 260, one at 300.
constexpr const char* kStopChainScript = R"(# the human's whole round
wait 25
click 200 400
wait 3
click 200 400
wait 3
click 240 400
wait 3
click 320 400
wait 3
click 280 400
wait 3
click 475 205
wait 3
click 280 400
wait 3
click 320 400
wait 12
)";

TEST_F(Scenario, TheHumanLaysEveryCardOfARoundAndTheRoundEnds) {
  dealStopChain();
  runScript(kStopChainScript);
  const auto roundEnd = pictureWhenShown(29, 30, std::string("Drücke eine Taste !"_cp));
  EXPECT_THROW(playMatch(g), ProgramExit) << "the script ends at the prompt";
  EXPECT_EQ(test::compareWithGolden(*roundEnd, "round_end_profi"), "");
  const std::vector<std::string> lines = traceLines();
  // Each card reaches the pile a third of a second (20 frames of flight)
  // after its click; the script's clicks take 0.1 s each.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one line, split
                       "20.458 round-start 1 H 5/1 human: 10/1 10/2 10/3 11/4 11/4 10/4 7/4 "
                       "computer: 9/1 8/2 13/3 3/4 1/2 6/3 0/1 93 7 7 1",
                       "25.333 play human 10/1 93 7 6 2",
                       "28.433 play human 10/2 93 7 5 3",
                       "31.533 play human 10/3 93 7 4 4",
                       "34.633 play human 10/4 93 7 3 5",
                       "37.733 play human 11/4 93 7 2 6",
                       "40.506 zok human 93 7 2 6",
                       "43.933 play human 11/4 93 7 1 7",
                       "47.033 play human 7/4 93 7 0 8",
                       "47.033 round-end human 67 0 67 93 7 0 8",
                   }));
}

TEST_F(Scenario, AtThreeHundredPointsTheMatchEndsWithThePosition) {
  dealStopChain();
  g.s.compPoints = 250;
  runScript(kStopChainScript);
  EXPECT_EQ(playMatch(g), MatchOutcome::Decided);
  EXPECT_EQ(g.s.compPoints, 317);
  EXPECT_EQ(test::compareWithGolden(host.composedPicture(), "match_end_profi"), "");
  const std::vector<std::string> lines = traceLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find(" match-end human 0 317 1 0 93 7 0 8"), std::string::npos)
      << lines.back();
}

TEST_F(Scenario, AWildCardOpensTheColourDialogOnTheBox) {
  arrangeDeal({card(V::ColorChange, C::BlackWild), card(3, C::Yellow), card(4, C::Yellow),
               card(9, C::Green), card(2, C::Green), card(5, C::Green), card(8, C::Blue)},
              {card(9, C::Red), card(8, C::Yellow), card(V::PlusTwo, C::Green), card(3, C::Blue),
               card(1, C::Yellow), card(6, C::Green), card(0, C::Red)},
              card(5, C::Red));
  // The ColorChange is the last card of the sorted hand (x = 420); two left
  // clicks step red, yellow, green; the shot shows green; the right button
  // takes it.
  runScript(R"(wait 25
click 440 400
wait 2
click 220 240
wait 0.5
click 220 240
wait 1
shot dialog
wait 0.5
click 220 240 right
wait 3
)");
  auto dialog = std::make_shared<Framebuffer>();
  host.schedule(28.7, [dialog](VirtualHost& h) { *dialog = h.composedPicture(); });
  EXPECT_THROW(playMatch(g), ProgramExit);
  EXPECT_EQ(test::compareWithGolden(*dialog, "color_dialog_green"), "");
  const std::vector<std::string> lines = traceLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_NE(lines[1].find(" play human 12/5 93 7 6 2"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find(" color human 3 93 7 6 2"), std::string::npos) << lines[2];
}

}  // namespace
}  // namespace zok
