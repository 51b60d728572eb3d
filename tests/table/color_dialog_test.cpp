/*
 * Plays the colour dialog with clicks, keys and pointer moves scheduled on the virtual host before
 * the call, because colorDialog returns only once a colour is taken. Checks cover the colour
 * returned, the colour left in the box, the tones recorded and the time used. The choice starts at
 * red, and each step moves through yellow, green, blue and back to red.
 */
#include "table/color_dialog.hpp"

#include <gtest/gtest.h>

#include "table/presentation.hpp"
#include "tests/table/table_test_support.hpp"

namespace zok {
namespace {

using test::card;

// Begins with five cards in hand, since with one card the dialog answers without waiting. The wild
// card on the pile lets a test see that the dialog leaves its colour alone.
class ColorDialogTest : public test::TableTest {
 protected:
  ColorDialogTest() {
    put(g, kColorBoxX, kColorBoxY, g.pics.colorBox, PutAction::Pset);
    g.s.humanCount = 5;
    g.s.pileCount = 1;
    g.s.pile[1] = card(CardValue::ColorChange, CardColor::BlackWild);
    showPointer(g);
    // As in play, where the melody of the card just laid has put the sound
    // into the background.
    g.p.music.play("MB");
  }
  // A click of the button bits at t: down for 0.05 s.
  void clickAt(double t, int buttons = 1) {
    // Bit 1 is the left button, which steps, and bit 2 the right one, which accepts.
    host().schedule(t, [buttons](VirtualHost& h) { h.setButtons(buttons); });
    host().schedule(t + 0.05, [](VirtualHost& h) { h.setButtons(0); });
  }
  void acceptAt(double t) { clickAt(t, 2); }
  int boxColour() { return picture().at(215, 235); }
};

TEST_F(ColorDialogTest, FiveClicksGoYellowGreenBlueRedYellow) {
  for (int k = 0; k < 5; ++k) clickAt(1 + k * 0.5);
  acceptAt(4);
  EXPECT_EQ(colorDialog(g), CardColor::Yellow);
  EXPECT_EQ(boxColour(), 14);
  EXPECT_EQ(g.s.requestedColor, 0) << "the dialog only asks";
  EXPECT_EQ(g.s.pile[1].color, CardColor::BlackWild);
  std::vector<double> stepTonesHz;
  for (const ToneRecord& t : host().tones()) {
    // Step tones last longer than 0.1 s; the length keeps the short tones of the sweeps out of the
    // list.
    if (t.durationSeconds > 0.1) stepTonesHz.push_back(t.frequencyHz);
  }
  EXPECT_EQ(stepTonesHz, (std::vector<double>{600, 900, 1200, 300, 600}));
}

// An addition: the dialog's keys step as the left button does and Enter
// takes the colour shown; other keys wait for whoever reads them next.
TEST_F(ColorDialogTest, KeysStepBothWaysAndEnterTakesTheColour) {
  struct Case {
    std::vector<int> scanCodes;
    std::int16_t taken;
  };
  // Starting at red each time: right and down go to yellow and green, left back to yellow; up goes
  // to blue. In the third case two lefts reach green, then three rights pass blue and red to
  // yellow.
  const Case cases[] = {
      {{scan::kRight, scan::kDown, scan::kLeft}, CardColor::Yellow},
      {{scan::kUp}, CardColor::Blue},
      {{scan::kLeft, scan::kLeft, scan::kRight, scan::kRight, scan::kRight}, CardColor::Yellow},
      {{}, CardColor::Red},
  };
  for (const Case& c : cases) {
    double t = host().now() + 0.5;
    // Pressed ahead of the dialog's own keys, so the dialog has to find those behind a key it must
    // not take. Reading it at the end also empties the queue for the next case.
    host().schedule(t, [](VirtualHost& h) { h.pressKey("x"); });
    for (int code : c.scanCodes) {
      host().schedule(t += 0.5, [code](VirtualHost& h) { h.pressKey(scan::key(code)); });
    }
    host().schedule(t + 0.5, [](VirtualHost& h) { h.pressKey("\r"); });
    EXPECT_EQ(colorDialog(g), c.taken) << c.scanCodes.size() << " steps";
    EXPECT_EQ(boxColour(), screenColorOf(c.taken));
    EXPECT_EQ(g.p.keyboard.readKey(), "x") << "a key not the dialog's stays waiting";
  }
}

TEST_F(ColorDialogTest, SweepsUpOnEntryAndDownOnExit) {
  acceptAt(1);
  colorDialog(g);
  std::vector<double> hz;
  for (const ToneRecord& t : host().tones()) hz.push_back(t.frequencyHz);
  // No step was made, so just the sweeps sound: up from 400 and down from 3000, both in steps of
  // 600.
  EXPECT_EQ(hz, (std::vector<double>{400, 1000, 1600, 2200, 2800, 3000, 2400, 1800, 1200, 600}));
}

TEST_F(ColorDialogTest, WithOneCardLeftRedIsChosenWithoutWaiting) {
  g.s.humanCount = 1;
  g.s.melodyOff = true;
  const double start = host().now();
  EXPECT_EQ(colorDialog(g), CardColor::Red);
  EXPECT_EQ(boxColour(), 4);
  // Nothing is scheduled that could accept, so the dialog has to return by itself.
  EXPECT_LT(host().now() - start, 0.01);
}

TEST_F(ColorDialogTest, ARightButtonReadBeforeTheDialogAcceptsRedAtOnce) {
  host().setButtons(2);
  // Takes in the press while the button is down. It is up again before the dialog starts, so the
  // quick answer comes from the state this poll stored.
  g.p.mouse.mousePoll();
  host().setButtons(0);
  g.s.melodyOff = true;
  const double start = host().now();
  EXPECT_EQ(colorDialog(g), CardColor::Red);
  EXPECT_LT(host().now() - start, 0.01);
}

TEST_F(ColorDialogTest, BothButtonsNeitherStepNorAccept) {
  host().schedule(1, [](VirtualHost& h) { h.setButtons(3); });
  host().schedule(3, [](VirtualHost& h) { h.setButtons(0); });
  acceptAt(4);
  EXPECT_EQ(colorDialog(g), CardColor::Red);
  // An end at 4 s or later rules out that the hold from 1 s to 3 s was taken as an acceptance.
  EXPECT_GE(host().now(), 4);
}

TEST_F(ColorDialogTest, AHeldLeftButtonStepsEveryThreeTenthsOfASecond) {
  host().schedule(1, [](VirtualHost& h) { h.setButtons(1); });
  host().schedule(2, [](VirtualHost& h) { h.setButtons(0); });
  acceptAt(3);
  colorDialog(g);
  std::vector<double> stepStarts;
  for (const ToneRecord& t : host().tones()) {
    if (t.durationSeconds > 0.1) stepStarts.push_back(t.startSeconds);
  }
  // Steps exactly 0.3 s apart would fall at 1, 1.3, 1.6 and 1.9 s, four before the release at 2 s.
  // Waits stretched beyond a third of a second leave three.
  ASSERT_GE(stepStarts.size(), 3u);
  EXPECT_LE(stepStarts.size(), 4u);  // at 1 s and every 0.3 s (a wait lasts whole ticks)
  for (std::size_t i = 1; i < stepStarts.size(); ++i) {
    EXPECT_GE(stepStarts[i] - stepStarts[i - 1], 0.3);
    EXPECT_LT(stepStarts[i] - stepStarts[i - 1], 0.3 + 2 * kTickSeconds);
  }
}

TEST_F(ColorDialogTest, ThePointerIsConfinedMeanwhileAndFreedAfterwards) {
  int seenX = -1, seenY = -1;
  host().schedule(1, [](VirtualHost& h) { h.movePointer(600, 10); });
  host().schedule(1.5, [&](VirtualHost& h) {
    seenX = h.pointer().x();
    seenY = h.pointer().y();
  });
  acceptAt(2);
  colorDialog(g);
  // The move to (600, 10) is held at the right and upper limits of the dialog's area.
  EXPECT_EQ(seenX, 234);
  EXPECT_EQ(seenY, 229);
  EXPECT_EQ(host().pointer().x(), 320);
  EXPECT_EQ(host().pointer().y(), 350);
  // The far corner can be reached only if the full range is back.
  host().movePointer(639, 479);
  g.p.mouse.mousePoll();
  EXPECT_EQ(g.p.mouse.mouseX, 639);
  EXPECT_EQ(g.p.mouse.mouseY, 479);
  EXPECT_TRUE(host().pointer().visible());
}

}  // namespace
}  // namespace zok
