// The quick start of a returning player: the answers of the last start-up
// kept in the user's folder, and a start at the name entry with them.
#include "frontend/last_answers.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "frontend/start_up.hpp"
#include "platform/cp437.hpp"
#include "tests/frontend/frontend_test_support.hpp"
#include "tests/support/prompt_player.hpp"

namespace zok {
namespace {

using namespace test;
using test::PromptPlayer;
using test::startUpSteps;

struct DataRig {
  DataRig() : host(TestRig::testHostOptions()), platform(host, DriveC(ZOK_DATA_DIR, user.path())) {}
  TempDir user;
  VirtualHost host;
  Platform platform;
};

// Runs a start-up with the player's answers; returns the host time from its
// start at which the name entry first showed (-1: never).
double startUp(DataRig& rig, Game& g, std::vector<PromptPlayer::Step> steps, bool quick) {
  PromptPlayer player(std::move(steps));
  double nameEntryAt = -1;
  const double start = rig.host.now();
  player.onAnswer = [&](Host& h, std::size_t) {
    if (nameEntryAt < 0 && textAt(h.framebuffer(), 18, 20, 20) == "Deinen Namen bitte :") {
      nameEntryAt = h.now() - start;
    }
  };
  rig.host.setInputDriver(&player);
  if (quick) {
    runReturningStartUp(g);
  } else {
    runStartUpSequence(g);
  }
  rig.host.setInputDriver(nullptr);
  EXPECT_TRUE(player.finished());
  return nameEntryAt;
}

PromptPlayer::Step nameEntry(std::vector<std::string> keys) {
  return {18, 20, "Deinen Namen bitte :", std::move(keys)};
}

PromptPlayer::Step levelQuestion(std::string key) {
  return {13, 17, "Welcher LEVEL (Anfänger oder Profi)  [ A / P ]"_cp.str(), {std::move(key)}};
}

TEST(LastAnswers, TheStartUpRemembersThemAndTheQuickStartBeginsAtTheNameWithThem) {
  DataRig rig;
  {
    Game g(rig.platform);
    startUp(rig, g, startUpSteps({true, true, "anna maria"}), false);
    EXPECT_EQ(g.s.playerName, "ANNA MARIA");
  }
  std::ifstream file(rig.user.path() / "ANTWORT.TXT");
  const std::string text((std::istreambuf_iterator<char>(file)), {});
  EXPECT_EQ(text, "melody off\nname Anna Maria\nlevel A\n");

  Game g(rig.platform);
  std::string field;
  std::vector<PromptPlayer::Step> steps = {nameEntry({"\r"}), levelQuestion("p")};
  PromptPlayer player(steps);
  player.onAnswer = [&](Host& h, std::size_t step) {
    if (step == 0) field = textAt(h.framebuffer(), 18, 41, 17);
  };
  rig.host.setInputDriver(&player);
  const double start = rig.host.now();
  runReturningStartUp(g);
  rig.host.setInputDriver(nullptr);
  EXPECT_TRUE(player.finished());
  // The loading screen and the two answers; the title alone lasts 11 s.
  EXPECT_LT(rig.host.now() - start, 8) << "no title, no melody question, no instruction screens";
  EXPECT_EQ(field, "?nna Maria*******")
      << "the last name filled in, the cursor on its first letter";
  EXPECT_EQ(g.s.playerName, "ANNA MARIA") << "Enter keeps it";
  EXPECT_TRUE(g.s.melodyOff) << "the last melody answer";
  EXPECT_EQ(g.s.levelName, "Profi") << "the level asked again";
  EXPECT_EQ(g.s.deckCount, 108);
  EXPECT_EQ(readLastAnswers(rig.platform.files)->beginner, false) << "the new answers kept";
}

TEST(LastAnswers, AQuickStartWithNothingRememberedAsksForTheMelodyFirst) {
  DataRig rig;
  Game g(rig.platform);
  // The melody question is in big letters: a key typed before answers it.
  rig.host.pressKey("n");
  const std::vector<PromptPlayer::Step> steps = {nameEntry({"z", "o", "e", "\r"}),
                                                 levelQuestion("a")};
  const double nameAt = startUp(rig, g, steps, true);
  EXPECT_GE(nameAt, 0);
  EXPECT_TRUE(g.s.melodyOff);
  EXPECT_EQ(g.s.playerName, "ZOE");
  EXPECT_EQ(readLastAnswers(rig.platform.files)->typedName, "Zoe");
}

// What is read back: exactly the three lines this program writes; anything
// else is no memory at all, and a name the field could not give is dropped.
TEST(LastAnswers, OnlyTheProgramsOwnFileIsTakenBack) {
  struct Case {
    const char* what;
    std::string text;
    std::optional<std::string> name;  // nothing: the file is not taken
  } cases[] = {
      {"as written", lastAnswersText({false, "Jürgen"_cp.str(), true}), "Jürgen"_cp.str()},
      {"no name line", "melody on\nlevel P\n", ""},
      {"an empty file", "", std::nullopt},
      {"no level", "melody on\nname Udo\n", std::nullopt},
      {"a line of something else", "melody on\nname Udo\nlevel P\nrm -rf /\n", std::nullopt},
      {"the last line cut", "melody on\nname Udo\nlevel P", std::nullopt},
      {"a name of 18 characters", "melody on\nname ABCDEFGHIJKLMNOPQR\nlevel P\n", ""},
      {"a name starting with a blank", "melody on\nname  Udo\nlevel P\n", ""},
      {"a control character in the name", "melody on\nname U\x1b[2Jdo\nlevel P\n", ""},
      {"Windows line ends", "melody on\r\nname Udo\r\nlevel P\r\n", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<LastAnswers> answers = parseLastAnswers(c.text);
    ASSERT_EQ(answers.has_value(), c.name.has_value());
    if (answers) {
      EXPECT_EQ(answers->typedName, *c.name);
    }
  }
}

TEST(LastAnswers, AFolderThatCannotBeWrittenOnlyMeansNothingIsRemembered) {
  TempDir user;
  std::filesystem::create_directories(user.path() / "ANTWORT.TXT");  // a folder in its place
  VirtualHost host(TestRig::testHostOptions());
  Platform platform(host, DriveC(ZOK_DATA_DIR, user.path()));
  Game g(platform);
  rememberAnswers(g, {false, "Udo", false});
  EXPECT_FALSE(readLastAnswers(platform.files).has_value());
  EXPECT_EQ(host.filesChangedCount(), 0);
}

}  // namespace
}  // namespace zok
