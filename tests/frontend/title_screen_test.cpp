/*
 * Plays the title on a virtual clock and checks pictures copied on the way: the label early on,
 * the logo's tiles apart at 3 s and gathered again just before the end. The fixture first puts the
 * logo where the title expects it. The title leaves a cleared screen, so whatever it shows must be
 * caught by callbacks scheduled before the call.
 */
#include "frontend/title_screen.hpp"

#include <gtest/gtest.h>

#include "frontend/settings.hpp"
#include "table/presentation.hpp"
#include "tests/frontend/frontend_test_support.hpp"

namespace zok {
namespace {

using namespace test;

// XOR on a cleared screen gives the logo its own colours; putting it a second time in the same
// place would erase it.
class TitleScreenTest : public FrontendTest {
 protected:
  // As the loader leaves it: the logo on a cleared screen.
  void putLogo() { put(g, 300, 220, g.pics.logo, PutAction::Xor); }
};

TEST_F(TitleScreenTest, TheLabelStandsLetterByLetterInItsColours) {
  putLogo();
  Framebuffer early;
  host().schedule(0.5, [&early](VirtualHost& h) { early = h.framebuffer(); });
  titleScreen(g);
  EXPECT_EQ(textAt(early, 6, 34, 13), "R I X - M O L");
  const int colours[] = {10, 14, 12, 11, 12, 14, 10};
  for (int i = 0; i < 7; ++i) {
    // The letters stand on every second column from 34, so the first starts at x = 264 and the
    // last at x = 360.
    const int left = 8 * (33 + 2 * i);
    EXPECT_GT(countColour(early, left, 80, left + 7, 95, colours[i]), 0) << "letter " << i;
  }
  EXPECT_GT(countColour(early, 230, 300, 400, 325, 12), 50) << "the version in light red";
  EXPECT_GT(countColour(early, 98, 335, 560, 360, 15), 200) << "the rule in white";
}

TEST_F(TitleScreenTest, ScatterAndGatherTakeElevenSecondsAndTheLogoEndsUpLeftAndAbove) {
  putLogo();
  Framebuffer scattered, gathered;
  host().schedule(3.0, [&scattered](VirtualHost& h) { scattered = h.framebuffer(); });
  // Just short of the 11 s at which the screen is cleared.
  host().schedule(10.95, [&gathered](VirtualHost& h) { gathered = h.framebuffer(); });
  const double start = host().now();
  titleScreen(g);
  EXPECT_NEAR(host().now() - start, 11.0, 2 * kTickSeconds);
  EXPECT_LT(countColour(scattered, 300, 220, 389, 259, 4), 200) << "the logo has flown apart";
  // Gathered, each tile within a pixel of home: the red letter at (272-294, 172-207).
  EXPECT_GT(countColour(gathered, 273, 173, 293, 206, 4), 500);
  EXPECT_EQ(countColour(picture(), 0, 0, 639, 479, 0), 640 * 480) << "ends on a cleared screen";
}

TEST_F(TitleScreenTest, AKeyDuringTheTitleIsLeftForTheMelodyQuestion) {
  putLogo();
  typeAt(2.0, {"n"});
  titleScreen(g);
  EXPECT_EQ(host().keys().size(), 1u) << "the title reads no key";
  const double afterTitle = host().now();
  askMelody(g);
  EXPECT_TRUE(g.s.melodyOff);
  EXPECT_LT(host().now() - afterTitle, 0.01) << "answered at once";
}

}  // namespace
}  // namespace zok
