// A program start after an earlier run on the same platform, as "Neues Spiel"
// makes one: the services live on, and every setting of theirs must be back
// at its start value, so that the second start-up is the first one again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/program.hpp"
#include "game/game.hpp"
#include "platform/clock.hpp"
#include "platform/cp437.hpp"
#include "tests/support/prompt_player.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

using test::PromptPlayer;
using test::startUpSteps;
using test::TempDir;

struct Rig {
  Rig()
      : host(test::TestRig::testHostOptions()), platform(host, DriveC(ZOK_DATA_DIR, user.path())) {}
  TempDir user;
  VirtualHost host;
  Platform platform;
};

// What one start-up did, each time counted from the run's start: when each
// prompt was answered, the picture then, and every tone.
struct StartUp {
  std::vector<double> answeredAt;
  std::vector<std::unique_ptr<Framebuffer>> pictures;
  std::vector<ToneRecord> tones;
};

// Escape as soon as the first round is dealt, read at the first pass of the
// human's turn.
class LeaveAtTheTable : public GameEvents {
 public:
  explicit LeaveAtTheTable(VirtualHost& host) : host_(host) {}
  void roundStarted(const Game&, int, DealVariant) override { host_.pressKey("\x1b"); }

 private:
  VirtualHost& host_;
};

// Answers the start-up and, once the table is dealt, leaves the match with
// Escape and the high-score table with Escape, which ends the run.
StartUp runToTheTableAndLeave(Rig& rig) {
  StartUp seen;
  const double start = rig.host.now();
  std::vector<PromptPlayer::Step> steps = startUpSteps({false, false, "TESTER"});
  steps.push_back({29, 30, "Drücke eine Taste !"_cp.str(), {" "}});
  steps.push_back({29, 22, "Drücke eine Taste !   [ ESC = ENDE ]"_cp.str(), {"\x1b"}});
  PromptPlayer player(steps);
  const std::size_t levelStep = steps.size() - 3;
  player.onAnswer = [&](Host& host, std::size_t step) {
    if (step <= levelStep) {
      seen.answeredAt.push_back(host.now() - start);
      seen.pictures.push_back(std::make_unique<Framebuffer>(rig.host.composedPicture()));
    }
    if (step == levelStep) {
      // The start over cut what the run before had still queued.
      for (ToneRecord tone : rig.host.tones()) {
        if (tone.startSeconds < start) continue;
        tone.startSeconds -= start;
        seen.tones.push_back(tone);
      }
    }
  };
  LeaveAtTheTable leave(rig.host);
  ProgramOptions options;
  options.events = &leave;
  rig.host.setInputDriver(&player);
  try {
    EXPECT_EQ(runProgram(rig.platform, options), 0);
  } catch (const ProgramExit&) {
    ADD_FAILURE() << rig.host.failure().value_or("the run ended early") << " after "
                  << player.answered() << " answers";
  }
  rig.host.setInputDriver(nullptr);
  EXPECT_TRUE(player.finished());
  return seen;
}

// The second run starts at another place within a clock tick and a display
// frame, so its waits may end up to a tick and a frame apart from the
// first's; a start-up in the background sound mode a melody left would be
// seconds ahead (the greeting's tone sweeps no longer hold the typing back).
constexpr double kPhaseSeconds = kTickSeconds + kFrameSeconds;

TEST(Restart, TheSecondStartUpRunsAtThePaceAndWithTheTonesOfTheFirst) {
  Rig rig;
  const StartUp first = runToTheTableAndLeave(rig);
  const StartUp second = runToTheTableAndLeave(rig);
  ASSERT_EQ(first.answeredAt.size(), second.answeredAt.size());
  for (std::size_t k = 0; k < first.answeredAt.size(); ++k) {
    EXPECT_NEAR(second.answeredAt[k], first.answeredAt[k], kPhaseSeconds) << "prompt " << k;
  }
  ASSERT_EQ(first.tones.size(), second.tones.size());
  for (std::size_t k = 0; k < first.tones.size(); ++k) {
    EXPECT_NEAR(second.tones[k].startSeconds, first.tones[k].startSeconds, kPhaseSeconds)
        << "tone " << k;
    EXPECT_EQ(second.tones[k].frequencyHz, first.tones[k].frequencyHz) << "tone " << k;
    EXPECT_NEAR(second.tones[k].durationSeconds, first.tones[k].durationSeconds, 1e-9)
        << "tone " << k;
  }
  // The same screens, their big letters upright again whatever angle the
  // arrow left; only the title's flying logo pieces take their steps from
  // the generator the clock reseeds.
  for (std::size_t k = 1; k < first.pictures.size(); ++k) {
    EXPECT_TRUE(second.pictures[k]->pixels == first.pictures[k]->pixels) << "prompt " << k;
  }
}

TEST(Restart, EverySettingOfTheServicesIsBackAtItsStartValue) {
  Rig rig;
  Platform& p = rig.platform;
  p.music.play("MBt200l16o2msc");
  p.draw.run("c3s8ta180bm10,10r5");
  p.screen.setTextColor(12);
  p.screen.locate(10, 20);
  p.mouse.mouseInit();
  rig.host.movePointer(100, 100);
  p.mouse.mousePoll();
  p.sound.setBackground(true);
  p.music.play("l4cdefgab");
  const double restartAt = rig.host.now();
  p.startOver();
  // Nothing queued before the start over sounds after it.
  EXPECT_EQ(p.sound.queuedEntries(), 0u);
  for (const ToneRecord& tone : rig.host.tones()) {
    EXPECT_LE(tone.startSeconds + tone.durationSeconds, restartAt + 1e-9) << tone.frequencyHz;
  }
  EXPECT_FALSE(p.sound.background());
  EXPECT_EQ(p.music.tempo(), MusicMacro::kStartTempo);
  EXPECT_EQ(p.music.length(), MusicMacro::kStartLength);
  EXPECT_EQ(p.music.octave(), MusicMacro::kStartOctave);
  EXPECT_EQ(p.music.style(), MusicMacro::Style::Normal);
  EXPECT_EQ(p.draw.colour(), DrawMacro::kStartColour);
  EXPECT_EQ(p.draw.scale(), DrawMacro::kStartScale);
  EXPECT_EQ(p.draw.angleDegrees(), 0);
  EXPECT_EQ(p.screen.pen.x, 0);
  EXPECT_EQ(p.screen.pen.y, 0);
  EXPECT_EQ(p.screen.textColor(), 15);
  EXPECT_EQ(p.screen.cursorRow(), 1);
  EXPECT_EQ(p.screen.cursorColumn(), 1);
  // The mouse module as before its mouseInit: not loaded, no reading yet.
  EXPECT_EQ(p.mouse.driverThunk()[0], 0);
  EXPECT_EQ(p.mouse.mouseX, 0);
  EXPECT_EQ(p.mouse.mouseY, 0);
}

}  // namespace
}  // namespace zok
