// The program in the web host's test mode, given the same input at the same
// virtual times as the headless host, shows the same pictures: the loading
// screen, the start-up answered by keys, the deal, the dealt table with the
// pointer moved over it, a click, Escape with the position shown, a key, the
// high-score table, and Escape ends it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/program.hpp"
#include "platform/clock.hpp"
#include "platform/host/web/web_host.hpp"
#include "platform/host/web/web_view.hpp"
#include "tests/support/fake_web_page.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

struct Step {
  enum class Kind { Move, Press, Release, Key, Shot };
  double atSeconds;
  Kind kind;
  int x = 0, y = 0;
  std::string key = {};
};

const std::vector<Step>& tableSteps() {
  using K = Step::Kind;
  // The melody answer is typed during the title, each instruction screen is
  // dismissed once its prompt blinks, then a name and the level; the deal
  // runs from about 37 s to 53 s.
  static const std::vector<Step> steps = {
      {0.5, K::Shot},
      {5, K::Key, 0, 0, "j"},
      {12, K::Shot},
      {20, K::Key, 0, 0, "x"},
      {23, K::Key, 0, 0, "x"},
      {28, K::Key, 0, 0, "x"},
      {31, K::Key, 0, 0, "a"},
      {31, K::Key, 0, 0, "n"},
      {31, K::Key, 0, 0, "\r"},
      {32, K::Key, 0, 0, "p"},
      {45, K::Shot},
      {53, K::Move, 100, 300},
      {53, K::Shot},
      {54, K::Press, 330, 240},
      {54.1, K::Release, 330, 240},
      {55, K::Move, 480, 200},
      {55, K::Shot},
      {56, K::Key, 0, 0, "x"},
      {56.5, K::Shot},
      {57, K::Key, 0, 0, "\x1b"},
      {61, K::Shot},
      {62, K::Key, 0, 0, " "},
      {63, K::Shot},
      {64, K::Key, 0, 0, "\x1b"},
  };
  return steps;
}

std::vector<std::uint32_t> canvasPixels(const Framebuffer& picture) {
  std::vector<std::uint32_t> rgba(kScreenWidth * kScreenHeight);
  expandToRgba(picture, rgba);
  return rgba;
}

// The headless run: the steps as scheduled actions, the pictures as canvas pixels.
std::vector<std::vector<std::uint32_t>> headlessShots(int& status, double& endSeconds) {
  test::TempDir user;
  VirtualHost host(test::TestRig::testHostOptions());
  Platform platform(host, DriveC(ZOK_DATA_DIR, user.path()));
  std::vector<std::vector<std::uint32_t>> shots;
  for (const Step& step : tableSteps()) {
    host.schedule(step.atSeconds, [&shots, step](VirtualHost& h) {
      switch (step.kind) {
        case Step::Kind::Move:
          return h.movePointer(step.x, step.y);
        case Step::Kind::Press:
          h.movePointer(step.x, step.y);
          return h.setButtons(1);
        case Step::Kind::Release:
          h.movePointer(step.x, step.y);
          return h.setButtons(0);
        case Step::Kind::Key:
          return h.pressKey(step.key);
        case Step::Kind::Shot:
          return shots.push_back(canvasPixels(h.composedPicture()));
      }
    });
  }
  status = runProgram(platform);
  endSeconds = host.now();
  return shots;
}

// The web host's run: at every hold the page gives the input of that time,
// lets the host take it in and reads the canvas, then moves the horizon on.
std::vector<std::vector<std::uint32_t>> webShots(int& status, double& endSeconds) {
  test::TempDir user;
  test::FakeWebPage page;
  WebHostOptions options;
  options.virtualTime = true;
  options.date = "01-01-2000";
  WebHost host(page, options);
  Platform platform(host, DriveC(ZOK_DATA_DIR, user.path()));
  std::vector<std::vector<std::uint32_t>> shots;
  const std::vector<Step>& steps = tableSteps();
  std::size_t next = 0;
  host.runUntil(steps[0].atSeconds);
  page.whenHeld = [&] {
    const double at = steps[next].atSeconds;
    for (; next < steps.size() && steps[next].atSeconds == at; ++next) {
      const Step& step = steps[next];
      switch (step.kind) {
        case Step::Kind::Move:
          host.input().push(PageEvent::move(step.x, step.y));
          break;
        case Step::Kind::Press:
          host.input().push(PageEvent::press(step.x, step.y, 1));
          break;
        case Step::Kind::Release:
          host.input().push(PageEvent::release(step.x, step.y, 1));
          break;
        case Step::Kind::Key:
          host.input().push(PageEvent::typed(step.key));
          break;
        case Step::Kind::Shot:
          host.takeInputWhileHeld();
          shots.push_back(page.lastPicture);
          break;
      }
    }
    host.runUntil(next < steps.size() ? steps[next].atSeconds : 1e9);
  };
  status = runProgram(platform);
  endSeconds = host.now();
  return shots;
}

TEST(WebHostProgram, TestModeShowsTheHeadlessHostsPicturesForTheSameInput) {
  int headlessStatus = -1, webStatus = -1;
  double headlessEnd = 0, webEnd = 0;
  const auto expected = headlessShots(headlessStatus, headlessEnd);
  const auto actual = webShots(webStatus, webEnd);
  EXPECT_EQ(headlessStatus, 0);
  EXPECT_EQ(webStatus, 0);
  EXPECT_EQ(webEnd, headlessEnd) << "Escape ended both at the same virtual time";
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(actual[i] == expected[i]) << "shot " << i << " differs";
  }
  // The shots are not all one picture: loading screen, title, deal, table,
  // pointer, ..., the Escape ending, the high-score table.
  EXPECT_FALSE(expected[0] == expected[1]);
  EXPECT_FALSE(expected[1] == expected[2]);
  EXPECT_FALSE(expected[2] == expected[3]);
  EXPECT_FALSE(expected[3] == expected[4]);
  EXPECT_FALSE(expected[expected.size() - 2] == expected.back());
}

// The start-up answered by keys, the deal, and the Escape ending, as keys
// at times of the page's clock in real time, or of the virtual clock in
// the test mode.
std::vector<Step> keySteps() {
  std::vector<Step> keys;
  for (const Step& step : tableSteps()) {
    if (step.kind == Step::Kind::Key) keys.push_back(step);
  }
  return keys;
}

// When the dealt table's pointer first shows, in host seconds: in real time
// against a page whose clock moves only in the browser's turns, whose timers
// end a turn that much early or late, or in the test mode.
double dealtTableSeconds(bool realTime, double timerEarly = 0, double timerLate = 0) {
  test::TempDir user;
  test::FakeWebPage page;
  page.minimumTurnSeconds = 0.0003;
  page.timerEarlySeconds = timerEarly;
  page.timerLateSeconds = timerLate;
  page.frameOffsetSeconds = 0.005;  // the frames fall between the host's
  WebHostOptions options;
  options.virtualTime = !realTime;
  options.date = "01-01-2000";
  WebHost host(page, options);
  Platform platform(host, DriveC(ZOK_DATA_DIR, user.path()));
  const std::vector<Step> keys = keySteps();
  std::size_t next = 0;
  if (realTime) {
    host.runUntil(1e9);
    for (const Step& step : keys) {
      page.at(page.clock + step.atSeconds,
              [&host, step] { host.input().push(PageEvent::typed(step.key)); });
    }
  } else {
    host.runUntil(keys[0].atSeconds);
    page.whenHeld = [&] {
      const double at = keys[next].atSeconds;
      for (; next < keys.size() && keys[next].atSeconds == at; ++next) {
        host.input().push(PageEvent::typed(keys[next].key));
      }
      host.runUntil(next < keys.size() ? keys[next].atSeconds : 1e9);
    };
  }
  EXPECT_EQ(runProgram(platform), 0);
  return host.pointerFirstShownSeconds();
}

// In real time the page keeps the pace the game is written for: the title's
// melody, the prompts, the deal's flights, clock steps and tones end the deal
// when they do on the virtual clock, within a few frames, also where the
// browser's timers end turns a little early or up to two milliseconds late,
// as on a busy machine (a late end of every note's wait would add up).
TEST(WebHostProgram, InRealTimeTheDealKeepsThePaceOfTheVirtualClock) {
  const double designed = dealtTableSeconds(false);
  EXPECT_GT(designed, 40);
  for (const auto& [early, late] :
       {std::pair{0.0, 0.0}, {0.0006, 0.0}, {0.0, 0.0005}, {0.0, 0.002}}) {
    EXPECT_NEAR(dealtTableSeconds(true, early, late), designed, 3 * kFrameSeconds)
        << "timers " << early << " s early, " << late << " s late";
  }
}

}  // namespace
}  // namespace zok
