// Touches as the mouse: taps, drags, long presses and two-finger taps as
// the presses and releases the game reads.
#include "platform/host/web/touch_gesture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zok {
namespace {

// One touch action: 's' start, 'm' move, 'e' end, 'c' cancel, 't' a tick.
struct Action {
  char kind;
  // Tells the fingers apart; ticks belong to no finger and carry 0.
  long id;
  double x, y;  // CSS pixels; the picture pixel is the same here
  // Only starts and ticks pass this on; for the other actions it just shows the reader the course
  // of time.
  double seconds;
};

struct GestureCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::vector<Action> actions;
  // "m x,y", "p x,y b", "r x,y b" (with " held": after the click's time)
  // joined by " | "
  std::string expected;
};

// Turns an event into the short notation of GestureCase::expected, so that a whole gesture
// compares as one string and a failure shows the full sequence.
std::string describe(const PageEvent& e) {
  const std::string at = std::to_string(e.x) + "," + std::to_string(e.y);
  switch (e.kind) {
    case PageEvent::Kind::Move:
      return "m " + at;
    case PageEvent::Kind::Press:
      return "p " + at + " " + std::to_string(e.buttonBit);
    case PageEvent::Kind::Release:
      // Only whether there is a hold time is noted, not its length, so a changed duration would
      // pass unnoticed here.
      return "r " + at + " " + std::to_string(e.buttonBit) + (e.heldSeconds > 0 ? " held" : "");
    // No expected string contains "k", so an event of another kind makes the case fail.
    default:
      return "k";
  }
}

class TouchGestures : public testing::TestWithParam<GestureCase> {};

TEST_P(TouchGestures, GiveTheMouseActionsTheGameReads) {
  std::string got;
  // The callback appends to got by reference, which is why got is declared before the gesture.
  TouchGesture gesture(
      [&](const PageEvent& e) { got += (got.empty() ? "" : " | ") + describe(e); });
  for (const Action& a : GetParam().actions) {
    // The picture position is the CSS position cut to whole pixels, so distances are the same in
    // both.
    const TouchGesture::Touch touch{a.id, a.x, a.y, {int(a.x), int(a.y)}};
    switch (a.kind) {
      case 's':
        gesture.start(touch, a.seconds);
        break;
      case 'm':
        // Moves and ends carry no time; in these cases a press becomes long through a tick.
        gesture.move(touch);
        break;
      case 'e':
        gesture.end(touch);
        break;
      case 'c':
        gesture.cancel(touch);
        break;
      default:
        gesture.tick(a.seconds);
    }
  }
  EXPECT_EQ(got, GetParam().expected);
}

// The cases fix the thresholds only from both sides: a shift of 5 pixels each way still taps while
// 20 pixels drags, and a tick at 0.3 s does nothing while one at 0.5 s makes a right click. The
// first move comes at touch down, but the press waits until the gesture is known, which is why a
// cancelled tap yields just "m 10,20". Clicks and the press of a drag use the landing point, as
// does the release of a cancelled drag: 10,20 although the finger had reached 40,20. After a
// two-finger tap, finger 3 is ignored because finger 2 is still down; finger 4 starts afresh.
INSTANTIATE_TEST_SUITE_P(
    WebHost, TouchGestures,
    testing::Values(
        GestureCase{"TapIsALeftClickWhereItLanded",
                    {{'s', 1, 10, 20, 0}, {'e', 1, 10, 20, 0.1}},
                    "m 10,20 | p 10,20 1 | r 10,20 1 held"},
        GestureCase{"AFingerThatShiftsAFewPixelsStillTaps",
                    {{'s', 1, 10, 20, 0}, {'m', 1, 15, 25, 0.05}, {'e', 1, 15, 25, 0.1}},
                    "m 10,20 | p 10,20 1 | r 10,20 1 held"},
        GestureCase{"AFingerThatMovesFurtherDrags",
                    {{'s', 1, 10, 20, 0},
                     {'m', 1, 30, 20, 0.05},
                     {'m', 1, 40, 20, 0.1},
                     {'e', 1, 40, 20, 0.2}},
                    "m 10,20 | p 10,20 1 | m 30,20 | m 40,20 | r 40,20 1"},
        GestureCase{"ALongPressIsARightClick",
                    {{'s', 1, 10, 20, 0},
                     {'t', 0, 0, 0, 0.5},
                     {'m', 1, 12, 20, 0.6},
                     {'e', 1, 12, 20, 0.7}},
                    "m 10,20 | p 10,20 2 | r 10,20 2"},
        GestureCase{"ATickBeforeTheTimeDoesNothing",
                    {{'s', 1, 10, 20, 0}, {'t', 0, 0, 0, 0.3}, {'e', 1, 10, 20, 0.4}},
                    "m 10,20 | p 10,20 1 | r 10,20 1 held"},
        GestureCase{"ATickAfterADragStartedDoesNothing",
                    {{'s', 1, 10, 20, 0},
                     {'m', 1, 40, 20, 0.1},
                     {'t', 0, 0, 0, 0.6},
                     {'e', 1, 40, 20, 0.7}},
                    "m 10,20 | p 10,20 1 | m 40,20 | r 40,20 1"},
        GestureCase{"ASecondFingerIsARightClickAtTheFirst",
                    {{'s', 1, 10, 20, 0},
                     {'s', 2, 50, 60, 0.05},
                     {'e', 2, 50, 60, 0.1},
                     {'e', 1, 10, 20, 0.12}},
                    "m 10,20 | p 10,20 2 | r 10,20 2 held"},
        GestureCase{"FingersLeftOnTheScreenDoNothingUntilAllAreUp",
                    {{'s', 1, 10, 20, 0},
                     {'s', 2, 50, 60, 0.05},
                     {'e', 1, 10, 20, 0.1},
                     {'s', 3, 5, 5, 0.2},
                     {'e', 3, 5, 5, 0.3},
                     {'e', 2, 50, 60, 0.4},
                     {'s', 4, 7, 8, 0.5},
                     {'e', 4, 7, 8, 0.6}},
                    "m 10,20 | p 10,20 2 | r 10,20 2 held | m 7,8 | p 7,8 1 | r 7,8 1 held"},
        GestureCase{
            "ACancelledTapClicksNothing", {{'s', 1, 10, 20, 0}, {'c', 1, 10, 20, 0.1}}, "m 10,20"},
        GestureCase{"ACancelledDragLetsTheButtonGo",
                    {{'s', 1, 10, 20, 0}, {'m', 1, 40, 20, 0.1}, {'c', 1, 40, 20, 0.2}},
                    "m 10,20 | p 10,20 1 | m 40,20 | r 10,20 1"},
        GestureCase{"AnEndOfAnUnknownFingerDoesNothing", {{'e', 7, 10, 20, 0}}, ""}),
    [](const testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zok
