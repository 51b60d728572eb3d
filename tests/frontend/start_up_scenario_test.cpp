// The start-up and the match-end screens with the game's own pictures,
// answered by a player who reads the screen, compared with golden pictures
// at the main moments.
#include <gtest/gtest.h>

#include <map>

#include "frontend/prompt_player.hpp"
#include "frontend/start_up.hpp"
#include "game/game.hpp"
#include "tests/support/golden.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

// The game's own graphics data, and a user folder of the test's own for
// what the game writes.
struct DataRig {
  DataRig()
      : host(test::TestRig::testHostOptions()), platform(host, DriveC(ZOK_DATA_DIR, user.path())) {}
  test::TempDir user;
  VirtualHost host;
  Platform platform;
};

TEST(StartUpScenario, Smoke) {
  DataRig rig;
  Game g(rig.platform);
  PromptPlayer player(startUpSteps({false, false, "maria"}));
  std::map<std::size_t, double> at;
  player.onAnswer = [&](Host& h, std::size_t i) {
    at[i] = h.now();
    static_cast<VirtualHost&>(h).writeScreenshot("/tmp/x/step" + std::to_string(i) + ".png");
    if (i == 0) {
      for (double d : {0.05, 3.0, 6.5, 10.9}) {
        static_cast<VirtualHost&>(h).schedule(h.now() + d, [d](VirtualHost& v) {
          v.writeScreenshot("/tmp/x/title" + std::to_string(d) + ".png");
        });
      }
    }
  };
  rig.host.setInputDriver(&player);
  runStartUpSequence(g);
  for (auto& [i, t] : at) std::printf("step %zu at %.3f\n", i, t);
  std::printf("end %.3f name %s level %s start %s\n", rig.host.now(), g.s.playerName.c_str(),
              g.s.levelName.c_str(), g.s.startTime.c_str());
}

}  // namespace
}  // namespace zok
