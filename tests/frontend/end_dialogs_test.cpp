/*
 * Plays the closing screens on the virtual clock and checks their texts, colours, tones and
 * length. A screen function returns only once its screen has ended, so a test first sets the
 * scores, queues keys and schedules later input and looks, and only then makes the call. A look is
 * a copy of the framebuffer taken while the screen runs; reading the live framebuffer afterwards
 * gives the final state. Cases in a loop build their own rig and game, so that clock, tones and
 * waiting keys start afresh.
 */
#include "frontend/end_dialogs.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/cp437.hpp"
#include "table/presentation.hpp"
#include "tests/frontend/frontend_test_support.hpp"

namespace zok {
namespace {

using namespace test;

class EndDialogsTest : public FrontendTest {
 protected:
  // Maria lost 305 to 120 with rounds 2 : 6.
  void mariaLost() {
    g.s.playerName = "MARIA";
    g.s.humanPoints = 305;
    g.s.compPoints = 120;
    g.s.humanGamesWon = 2;
    g.s.compGamesWon = 6;
  }
  void computerLost() {
    g.s.playerName = "MARIA";
    g.s.humanPoints = 140;
    g.s.compPoints = 301;
  }
  // The picture is filled only when the clock reaches that time during the screen under test. The
  // action and looks_ share it, so it stays in place when looks_ grows. look(i) counts the calls
  // of lookAt, not the order of their times.
  void lookAt(double seconds) {
    auto seen = std::make_shared<Framebuffer>();
    host().schedule(seconds, [seen](VirtualHost& h) { *seen = h.framebuffer(); });
    looks_.push_back(seen);
  }
  const Framebuffer& look(std::size_t i) const { return *looks_[i]; }

 private:
  std::vector<std::shared_ptr<Framebuffer>> looks_;
};

TEST_F(EndDialogsTest, TheFinalScreenShowsTheEndResultInFreeFormat) {
  mariaLost();
  lookAt(0.1);
  // The look at 0.1 s has to come before this key, since the answer clears the question and the
  // scores.
  typeAt(0.2, {"n"});
  finalScreen(g);
  // The blanks around each number are part of the text: 9 letters and colon, 10 blanks, 305, five
  // cells for the colon, 120 and a last blank make the 31 cells read.
  EXPECT_EQ(textAt(look(0), 17, 25, 31), dotted("Endstand:··········305··:··120·"));
  EXPECT_EQ(textAt(look(0), 19, 25, 28), dotted("Gewonnene·Spiele:···2··:··6·"));
  EXPECT_EQ(textAt(look(0), 13, 30, 21), "Neues Spiel [ J / N ]");
  // Each probe is the middle of an 80 x 110 picture put at y 30: for the first, 125 + 40 = 165 and
  // 30 + 55 = 85.
  for (int x : {125, 225, 325, 425}) EXPECT_EQ(look(0).at(x + 40, 30 + 55), 13) << "+4 at " << x;
  EXPECT_EQ(look(0).at(295, 350 + 24), 15) << "the badge";
}

TEST_F(EndDialogsTest, EitherAnswerEndsInAFarewellThatDependsOnItAndOnTheLoser) {
  struct Case {
    const char* what;
    std::string key;
    bool humanLost;
    FinalAnswer answer;
    // The farewell starts one column further left for a new game (24) than for the end (25); the
    // remark below starts at 24 for both.
    int column;
    std::string remark;
  } cases[] = {
      {"j after the computer lost", "j", false, FinalAnswer::NewGame, 24,
       "Nächstes mal habe I C H  mehr Glück."_cp.str()},
      {"N after the computer lost", "N", false, FinalAnswer::End, 25,
       "Nächstes mal habe I C H mehr Glück."_cp.str()},
      {"n after Maria lost", "n", true, FinalAnswer::End, 25, "War gar nicht schwer zu gewinnen."},
      {"J after Maria lost", "J", true, FinalAnswer::NewGame, 24,
       "War gar nicht schwer zu gewinnen."},
  };
  for (const Case& c : cases) {
    for (bool melodyOff : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (melodyOff ? ", melodies off" : ""));
      TestRig rig;
      Game game(rig.platform);
      fillFrontendPictures(game);
      game.s.melodyOff = melodyOff;
      game.s.playerName = "MARIA";
      game.s.humanPoints = c.humanLost ? 305 : 140;
      game.s.compPoints = c.humanLost ? 120 : 301;
      // The key already waits when the screen opens, yet it is taken only at the end of the first
      // blink.
      rig.host.pressKey(c.key);
      const double start = rig.host.now();
      EXPECT_EQ(finalScreen(game), c.answer);
      const Framebuffer& shown = rig.platform.screen.framebuffer();
      EXPECT_EQ(textAt(shown, 15, c.column, 27), "Hat mich sehr gefreut MARIA");
      EXPECT_EQ(textAt(shown, 15, c.column - 1, 1), " ");
      // The remark is held in code page 437, one byte for each character, so its size is also its
      // width in text cells.
      EXPECT_EQ(textAt(shown, 17, 24, static_cast<int>(c.remark.size())), c.remark);
      EXPECT_EQ(textAt(shown, 13, 30, 21), std::string(21, ' ')) << "the screen was cleared";
      EXPECT_EQ(tonesAt(rig.host, Sound::kBeepFrequencyHz).size(), melodyOff ? 0u : 1u);
      // One blink of 0.3 s shown and 0.3 s blanked (whole ticks), the beep
      // (played through before the program goes on), the 4 s of the remark.
      const double beepSeconds = melodyOff ? 0 : Sound::kBeepSeconds;
      // 0.3 s lasts 6 whole ticks of about 0.055 s, so a blink takes 12 ticks, about 0.66 s. With
      // the melodies off the beep's time drops out as well.
      EXPECT_NEAR(rig.host.now() - start, 12 * kTickSeconds + beepSeconds + 4, kTickSeconds);
    }
  }
}

// In English the question names Y and takes J too; the farewell shows a
// special name's English title in the German one's place.
TEST_F(EndDialogsTest, InEnglishYOrJStartsANewGameAndTheFarewellIsEnglish) {
  struct Case {
    std::string key;
    FinalAnswer answer;
  } cases[] = {{"y", FinalAnswer::NewGame},
               {"Y", FinalAnswer::NewGame},
               {"j", FinalAnswer::NewGame},
               {"n", FinalAnswer::End}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    TestRig rig;
    rig.platform.language = Language::English;
    Game game(rig.platform);
    fillFrontendPictures(game);
    game.s.melodyOff = true;
    game.s.playerName = "Mein Chef";
    game.s.humanPoints = 305;
    Framebuffer asking;
    // At 0.1 s the first blink still shows the question, although the answer is already waiting.
    rig.host.schedule(0.1, [&asking](VirtualHost& h) { asking = h.framebuffer(); });
    rig.host.pressKey(c.key);
    EXPECT_EQ(finalScreen(game), c.answer);
    EXPECT_EQ(textAt(asking, 13, 30, 18), "New game [ Y / N ]");
    EXPECT_EQ(textAt(asking, 17, 25, 18), "Final score:      ");
    // The column follows the answer and not the key: y, Y and j all give 24.
    const int column = c.answer == FinalAnswer::NewGame ? 24 : 25;
    const Framebuffer& shown = rig.platform.screen.framebuffer();
    EXPECT_EQ(textAt(shown, 15, column, 29), "Nice playing with you My Boss");
    EXPECT_EQ(textAt(shown, 17, 24, 28), "Winning was not hard at all.");
  }
}

TEST_F(EndDialogsTest, OtherKeysKeepTheQuestionBlinkingAndAKeyInABlinkIsTakenAtItsEnd) {
  computerLost();
  // One key is taken for each blink, so these two wrong keys use up the first two blinks.
  type({"x", kEnter});
  typeAt(1.5, {"n"});
  // The third blink starts at about 1.32 s, shows the question until about 1.65 s and blanks it
  // until 1.98 s. So 1.4 s sees the text and 1.75 s the blank half, with n already typed at 1.5 s.
  lookAt(1.4);
  lookAt(1.75);
  const double start = host().now();
  EXPECT_EQ(finalScreen(g), FinalAnswer::End);
  // Blinks end at about 0.66, 1.32 and 1.98 s: x, Enter, then n; the beep
  // and the remark follow.
  EXPECT_NEAR(host().now() - start, 3 * 12 * kTickSeconds + Sound::kBeepSeconds + 4, kTickSeconds);
  EXPECT_EQ(textAt(look(0), 13, 30, 21), "Neues Spiel [ J / N ]");
  EXPECT_EQ(textAt(look(1), 13, 30, 21), std::string(21, ' ')) << "blanked half the time";
}

TEST_F(EndDialogsTest, TheTeasingScreenDiscardsOldKeysAndWaitsForAKeyOrAButton) {
  put(g, 100, 100, cardPicture(g, 5), PutAction::Pset);
  // This key and this click are over before the screen opens; only the y at 1.0 s may end it.
  host().pressKey("x");
  host().setButtons(1);
  host().setButtons(0);
  typeAt(1.0, {"y"});
  betterPlayerScreen(g);
  EXPECT_NEAR(host().now(), 1.0, 0.01) << "the old key and click do not end it";
  // A point 20 right and 25 down inside card 5, whose test picture has colour 1 + 5 % 14 = 6. It
  // would be gone if the screen were cleared first.
  EXPECT_EQ(picture().at(120, 125), 1 + 5 % 14) << "drawn over the last table";
  EXPECT_EQ(textAt(picture(), 29, 31, 19), "Drücke eine Taste !"_cp.str());
  EXPECT_GT(countColour(picture(), 155, 155, 560, 185, 15), 200) << "the question in white";
  EXPECT_GT(countColour(picture(), 155, 155, 560, 185, 12), 50) << "over its light red shadow";
  EXPECT_FALSE(host().tones().empty()) << "its melody";
  EXPECT_EQ(screen().textColor(), 15);

  TestRig silent;
  Game quiet(silent.platform);
  quiet.s.melodyOff = true;
  silent.platform.mouse.mouseInit();
  // Button 2 goes down and stays down, so the press alone must end the screen without a release.
  silent.host.schedule(2.0, [](VirtualHost& h) { h.setButtons(2); });
  betterPlayerScreen(quiet);
  EXPECT_NEAR(silent.host.now(), 2.0, 0.01) << "a button down ends it";
  EXPECT_TRUE(silent.host.tones().empty());
  // A press and its release between two polls end it too.
  silent.host.schedule(2.0, [](VirtualHost& h) { h.setButtons(0); });
  // Both calls run in one action, so the buttons are up again at the next poll and the state alone
  // shows nothing. Times are those of the virtual clock: 3.0 is one second after the last screen
  // ended.
  silent.host.schedule(3.0, [](VirtualHost& h) {
    h.setButtons(1);
    h.setButtons(0);
  });
  betterPlayerScreen(quiet);
  EXPECT_NEAR(silent.host.now(), 3.0, 0.01) << "a click between polls ends it";
}

}  // namespace
}  // namespace zok
