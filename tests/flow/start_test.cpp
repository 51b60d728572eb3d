// The program from its start to the dealt table, headless.
#include <gtest/gtest.h>

#include "table/stack_table.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "flow/program.hpp"
#include "flow/round_loop.hpp"
#include "frontend/graphics_loader.hpp"
#include "frontend/start_up.hpp"
#include "game/deck.hpp"
#include "game/game.hpp"
#include "tests/support/golden.hpp"
#include "tests/support/prompt_player.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

using test::PromptPlayer;
using test::startUpSteps;
using test::TempDir;

// The game's own graphics data, and a user folder of the test's own.
struct StartRig {
  StartRig()
      : host(test::TestRig::testHostOptions()), platform(host, DriveC(ZOK_DATA_DIR, user.path())) {}
  TempDir user;
  VirtualHost host;
  Platform platform;
};

// Takes the picture when the first round has been dealt and ends the run there.
class FirstTable : public GameEvents {
 public:
  explicit FirstTable(VirtualHost& host) : host_(host) {}
  void roundStarted(const Game&, int, DealVariant) override {
    picture = host_.composedPicture();
    host_.requestQuit();
  }
  Framebuffer picture;

 private:
  VirtualHost& host_;
};

// Runs the program through the start-up, answered at once by keys, until the
// first round is dealt.
Framebuffer tableAfterStart(ProgramOptions options, bool beginner) {
  StartRig rig;
  FirstTable first(rig.host);
  options.events = &first;
  PromptPlayer player(startUpSteps({false, beginner, "TESTER"}));
  rig.host.setInputDriver(&player);
  EXPECT_THROW(runProgram(rig.platform, options), ProgramExit);
  EXPECT_TRUE(player.finished());
  return first.picture;
}

TEST(ProgramStart, DealsTheFirstRoundOnTheTable) {
  struct Case {
    const char* golden;
    bool computerBegins;
    bool beginner;
  } cases[] = {
      {"table_H_profi", false, false},
      {"table_C_anfaenger", true, true},
  };
  for (const Case& c : cases) {
    ProgramOptions options;
    if (c.computerBegins) {
      options.startUp = [](Game& g) {
        runStartUpSequence(g);
        g.s.compBeginsNext = true;  // the first round is dealt computer-first
      };
    }
    EXPECT_EQ(test::compareWithGolden(tableAfterStart(options, c.beginner), c.golden), "")
        << c.golden;
  }
}

TEST(ProgramStart, AMissingGraphicsFileEndsWithFileNotFound) {
  TempDir drive;
  std::filesystem::create_directories(drive.path() / "zok");
  VirtualHost host(test::TestRig::testHostOptions());
  Platform platform(host, DriveC::directory(drive.path()));
  try {
    runProgram(platform);
    FAIL() << "the program went on without its graphics";
  } catch (const FatalError& error) {
    EXPECT_EQ(error.message, "File not found");
    EXPECT_NE(error.file.find("zokdat.dat"), std::string::npos) << error.file;
  }
}

std::vector<int> sortedImages(const CardList& list, int first, int step, int count) {
  std::vector<int> images;
  images.reserve(count);
  for (int i = 0; i < count; ++i) images.push_back(list[first + i * step].image);
  std::sort(images.begin(), images.end());
  return images;
}

TEST(RoundStart, TheVariantsAlternateHumanFirstThenComputerFirst) {
  StartRig rig;
  Game g(rig.platform);
  loadGraphics(g);
  loadBadge(g);
  TableStackPresenter stackTable;
  for (bool humanFirst : {true, false, true}) {
    buildDeck(g, stackTable);
    // Variant H gives the human the odd stack cards, variant C the even ones.
    const std::vector<int> expected = sortedImages(g.s.deck, humanFirst ? 1 : 2, 2, 7);
    startRound(g);
    EXPECT_EQ(sortedImages(g.s.humanHand, 1, 1, 7), expected) << "human first: " << humanFirst;
    EXPECT_EQ(g.s.compBeginsNext, humanFirst);
    EXPECT_EQ(g.s.deckCount + g.s.compCount + g.s.humanCount + g.s.pileCount, 108);
    EXPECT_TRUE(rig.host.pointer().visible());
  }
}

}  // namespace
}  // namespace zok
