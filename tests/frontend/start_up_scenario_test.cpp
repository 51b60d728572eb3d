// The start-up and the match-end screens with the game's own pictures,
// answered by a player who reads the screen, compared with golden pictures
// at the main moments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "frontend/end_dialogs.hpp"
#include "frontend/high_scores.hpp"
#include "frontend/start_up.hpp"
#include "game/game.hpp"
#include "platform/cp437.hpp"
#include "tests/frontend/frontend_test_support.hpp"
#include "tests/support/golden.hpp"
#include "tests/support/prompt_player.hpp"
#include "tests/support/quick_start.hpp"

namespace zok {
namespace {

using namespace test;

// The game's own graphics data, and a user folder of the test's own for
// what the game writes.
struct DataRig {
  DataRig() : host(TestRig::testHostOptions()), platform(host, DriveC(ZOK_DATA_DIR, user.path())) {}
  // Members are built in the order they are declared: the platform is given the host and the
  // folder's path, so both must stand before it.
  TempDir user;
  VirtualHost host;
  Platform platform;
};

// Pictures taken by name while the program runs.
using Shots = std::map<std::string, Framebuffer>;

// The time is on the host's clock, not a delay, so callers add now(). The callback holds its own
// copies of the name and of the shared pointer, which keeps the map alive until it runs. A picture
// whose time is never reached leaves no entry in the map.
void takeAt(VirtualHost& host, double seconds, const std::string& name,
            const std::shared_ptr<Shots>& pictures) {
  host.schedule(seconds, [name, pictures](VirtualHost& h) { (*pictures)[name] = h.framebuffer(); });
}

// A missing picture ends this helper at once, before at() could throw, and the names after it are
// not compared; the calling test itself goes on.
void expectGoldens(const Shots& pictures, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(pictures.contains(name)) << "never taken";
    EXPECT_EQ(compareWithGolden(pictures.at(name), name), "");
  }
}

TEST(StartUpScenario, FromTheLoadingScreenToTheFirstDeck) {
  DataRig rig;
  Game g(rig.platform);
  auto pictures = std::make_shared<Shots>();
  std::vector<PromptPlayer::Step> steps = startUpSteps({false, false, "maria"});
  // The name typed, the cursor taken back onto the "i" in insert mode, a
  // look, and Enter.
  steps[4].keys = {"m", "a", "r", "i", "a", kLeft, kLeft, kInsert};
  PromptPlayer player(steps);
  // Indexed by step number, so it needs an entry for each step the player answers. Steps 0 and 4
  // are null because their pictures are taken some time after the answer.
  const char* atPrompt[] = {nullptr, "card_values_screen", "rules_screen", "controls_screen",
                            nullptr, "level_question"};
  player.onAnswer = [&](Host& h, std::size_t step) {
    // Scheduling belongs to the virtual host; the cast to a reference throws if another kind of
    // host drives the player.
    auto& v = dynamic_cast<VirtualHost&>(h);
    if (atPrompt[step] != nullptr) (*pictures)[atPrompt[step]] = v.framebuffer();
    if (step == 0) takeAt(v, v.now() + 3, "title_screen", pictures);
    if (step == 4) {
      // The typed keys contain no Enter, so the entry stays open after the player's answer. The
      // picture must come before the Enter scheduled 0.1 s later, which closes the field.
      takeAt(v, v.now() + 0.5, "name_entry", pictures);
      v.schedule(v.now() + 0.6, [](VirtualHost& later) { later.pressKey(kEnter); });
    }
  };
  rig.host.setInputDriver(&player);
  runStartUpSequence(g);
  // The player is declared after the rig and destroyed before it, so the host must let go of the
  // pointer first.
  rig.host.setInputDriver(nullptr);

  EXPECT_TRUE(player.finished());
  EXPECT_FALSE(g.s.melodyOff);
  EXPECT_EQ(g.s.playerName, "MARIA");
  EXPECT_EQ(g.s.levelName, "Profi");
  EXPECT_FALSE(g.s.openCards);
  EXPECT_EQ(g.s.startTime, "12:00");
  EXPECT_EQ(g.s.deckCount, 108);
  EXPECT_EQ(textAt(pictures->at("name_entry"), 18, 41, 17), "Mar?a************")
      << "the cursor mark lies on the i";
  expectGoldens(*pictures, {"title_screen", "card_values_screen", "rules_screen", "controls_screen",
                            "name_entry", "level_question"});
}

TEST(StartUpScenario, TheTableAndBothFarewellsAtTheEndOfAMatch) {
  DataRig rig;
  Game g(rig.platform);
  runQuickStartUp(g, {false, false, "MARIA"});
  std::filesystem::create_directories(rig.user.path());
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // recordResult opens it. The two records are 51 bytes each with nothing between them: 17 for the
  // name, 5 for the level, 29 for the rest.
  std::ofstream(rig.user.path() / "scorev2.dat", std::ios::binary)
      << dotted("MARIA············Begin·87··312·1··4·03-0720:1521:02")
      << dotted("1st··············Profi·300··45·5··1·03-0821:0521:40");
  // The higher total is the player's here and the computer's in the second match, so the two
  // farewells differ in the outcome as well as in the answer.
  g.s.humanPoints = 305;
  g.s.compPoints = 120;
  g.s.humanGamesWon = 2;
  g.s.compGamesWon = 6;
  auto pictures = std::make_shared<Shots>();
  // One player serves two calls: the first step is answered inside recordResult, the second inside
  // finalScreen.
  PromptPlayer player({{29, 22, "Drücke eine Taste !   [ ESC = ENDE ]"_cp.str(), {kEscape}},
                       {13, 30, "Neues Spiel [ J / N ]", {"n"}}});
  player.onAnswer = [&](Host& h, std::size_t step) {
    auto& v = dynamic_cast<VirtualHost&>(h);
    if (step == 0) (*pictures)["high_score_table"] = v.framebuffer();
    if (step == 1) takeAt(v, v.now() + 1.5, "farewell_after_n", pictures);
  };
  rig.host.setInputDriver(&player);
  recordResult(g);
  g.p.screen.clearScreen();
  EXPECT_EQ(finalScreen(g), FinalAnswer::End);

  // A new match that the computer lost, answered with J.
  Game next(rig.platform);
  runQuickStartUp(next, {false, false, "MARIA"});
  next.s.humanPoints = 140;
  next.s.compPoints = 301;
  PromptPlayer again({{13, 30, "Neues Spiel [ J / N ]", {"j"}}});
  again.onAnswer = [&](Host& h, std::size_t) {
    takeAt(dynamic_cast<VirtualHost&>(h), h.now() + 1.5, "farewell_after_j", pictures);
  };
  // Replaces the first player, which is still in scope and so was a valid driver during the second
  // quick start.
  rig.host.setInputDriver(&again);
  EXPECT_EQ(finalScreen(next), FinalAnswer::NewGame);
  rig.host.setInputDriver(nullptr);
  expectGoldens(*pictures, {"high_score_table", "farewell_after_n", "farewell_after_j"});
}

}  // namespace
}  // namespace zok
