/*
 * Feeds keys and mouse input to the virtual host and reads them back through the keyboard and
 * mouse services. Keys wait in the host until readKey or waitKey takes them. Pointer and button
 * changes reach the mouse service's fields at mousePoll, while presses are counted separately
 * until someone asks for them. mouseInit has to come before other mouse calls, or the program
 * ends.
 */
#include <gtest/gtest.h>

#include "platform/keyboard.hpp"
#include "platform/mausmodl.hpp"
#include "tests/support/report_guard.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

using test::TestRig;

TEST(Keyboard, ReadKeyNeverWaitsAndGivesCursorKeysAsTwoCharacters) {
  TestRig rig;
  EXPECT_EQ(rig.platform.keyboard.readKey(), "");
  rig.host.pressKey(std::string("\0\x4b", 2));
  rig.host.pressKey("\r");
  // Both characters of a cursor key come from one call; the next call gives the next key.
  const std::string left = rig.platform.keyboard.readKey();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0], 0);
  EXPECT_EQ(left[1], 75);
  EXPECT_EQ(rig.platform.keyboard.readKey(), "\r");
}

TEST(Keyboard, WaitKeyWaitsForThatManyKeys) {
  TestRig rig;
  rig.host.schedule(2.0, [](VirtualHost& h) { h.pressKey("j"); });
  rig.host.schedule(3.0, [](VirtualHost& h) { h.pressKey("n"); });
  // The keys come back joined in one string, and the clock stands at the press that completed the
  // count.
  EXPECT_EQ(rig.platform.keyboard.waitKey(2), "jn");
  EXPECT_NEAR(rig.host.now(), 3.0, 0.01);
}

class MouseTest : public ::testing::Test {
 protected:
  // Loads the driver routine, without which a poll throws ProgramExit.
  void SetUp() override { mouse.mouseInit(); }
  TestRig rig;
  // A reference into the rig, which is therefore declared first.
  MouseService& mouse = rig.platform.mouse;
};

TEST_F(MouseTest, InitLoadsTheRoutineAndResetsThePointer) {
  EXPECT_EQ(mouse.driverThunk()[0], 0x8B55);  // bytes 55 8B
  // Word 13 holds bytes 26 and 27, the lower half being byte 26.
  EXPECT_EQ(mouse.driverThunk()[13] & 0xFF, 0x33) << "byte 26: the mouse interrupt";
  EXPECT_FALSE(rig.host.pointer().visible());
  mouse.mousePoll();
  EXPECT_EQ(mouse.mouseX, 320);
  EXPECT_EQ(mouse.mouseY, 240);
}

TEST_F(MouseTest, ShowOverwritesTheFlagWithTheFunctionUsed) {
  // The flag is passed by reference: any value but 0 shows the pointer and returns 1, while 0
  // hides it and returns 2.
  int flag = 5;
  mouse.mouseShow(flag);
  EXPECT_EQ(flag, 1);
  EXPECT_TRUE(rig.host.pointer().visible());
  flag = 0;
  mouse.mouseShow(flag);
  EXPECT_EQ(flag, 2);
  EXPECT_FALSE(rig.host.pointer().visible());
}

TEST_F(MouseTest, RangesConfineEveryReading) {
  mouse.mouseRangeX(209, 234);
  mouse.mouseRangeY(229, 251);
  // Points beyond the range on different sides, and one, (220, 240), inside it.
  for (auto [x, y] : {std::pair{0, 0}, {639, 479}, {220, 240}, {100, 470}, {600, 5}}) {
    rig.host.movePointer(x, y);
    mouse.mousePoll();
    EXPECT_GE(mouse.mouseX, 209);
    EXPECT_LE(mouse.mouseX, 234);
    EXPECT_GE(mouse.mouseY, 229);
    EXPECT_LE(mouse.mouseY, 251);
  }
  // Widened first, as (320, 350) lies outside the ranges set above.
  mouse.mouseRangeX(0, 639);
  mouse.mouseRangeY(0, 479);
  mouse.mouseSetPos(320, 350);
  mouse.mousePoll();
  EXPECT_EQ(mouse.mouseX, 320);
  EXPECT_EQ(mouse.mouseY, 350);
}

TEST_F(MouseTest, ButtonsAreTheDriversBitSet) {
  for (int bits : {0, 1, 2, 3}) {
    rig.host.setButtons(bits);
    mouse.mousePoll();
    EXPECT_EQ(mouse.mouseButtons, bits);
  }
}

// Function 5: the presses of one button since the last call for it, where
// the last one was, and the buttons down now; the call starts the count again.
TEST_F(MouseTest, ThePressCounterCountsPressesSinceItWasLastAsked) {
  // The four arguments are registers that go in and come back changed: bx takes the button and
  // returns its count, cx and dx return the place of the last press. The call's own result is the
  // buttons held.
  auto presses = [&](int button, int& x, int& y, int& down) {
    int ax = 5, bx = button, cx = 0, dx = 0;
    down = mouse.mouseInterrupt(51, ax, bx, cx, dx);
    x = cx, y = dx;
    return bx;
  };
  int x = 0, y = 0, down = 0;
  for (int k = 0; k < 2; ++k) {
    rig.host.movePointer(100 + k, 50);
    rig.host.setButtons(1);
    rig.host.setButtons(0);
  }
  rig.host.movePointer(200, 60);
  // Going from 0 to 3 presses both buttons at once: the third press of the left one and the first
  // of the right one.
  rig.host.setButtons(3);  // the right one too, and both held
  EXPECT_EQ(presses(0, x, y, down), 3);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 60);
  EXPECT_EQ(down, 3);
  EXPECT_EQ(presses(0, x, y, down), 0) << "asked again: nothing new";
  EXPECT_EQ(presses(1, x, y, down), 1) << "each button has its own count";
  // Both buttons are still held, but their presses have been asked for already.
  EXPECT_FALSE(mouse.mousePressedSince());
  rig.host.setButtons(0);
  rig.host.setButtons(2);
  EXPECT_TRUE(mouse.mousePressedSince());
  mouse.mouseReset();
  rig.host.setButtons(0);
  EXPECT_FALSE(mouse.mousePressedSince()) << "a release is no press";
}

// Uses no fixture, since that would call mouseInit.
TEST(MouseBeforeInit, EndsTheProgramWithTheDriverMessage) {
  TestRig rig;
  rig.platform.screen.locate(3, 1);
  test::ExpectedReports reports;
  EXPECT_THROW(rig.platform.mouse.mousePoll(), ProgramExit);
  EXPECT_EQ(reports.lines(),
            std::vector<std::string>{"FEHLER: Maschinenprogramm nicht eingelesen! Abbruch!"});
  // The message stands in row 3 and the cursor went on to row 4.
  EXPECT_GT(test::countColour(rig.host.framebuffer(), 0, 32, 639, 47, 15), 100);
  EXPECT_EQ(rig.platform.screen.cursorRow(), 4);
}

}  // namespace
}  // namespace zok
