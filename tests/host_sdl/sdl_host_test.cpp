// The window host's polls and waits on the real clock. They need a display:
// the program test sdl_host_test.sh runs them under Xvfb with
// ZOK_TEST_DISPLAY=1; elsewhere they are skipped, so that no window opens on
// a developer's desktop in the middle of a test run.
#include "platform/host/sdl/sdl_host.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

using Steady = std::chrono::steady_clock;

double secondsBetween(Steady::time_point a, Steady::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// How long before host time t the clock the game reads last changed (a tick
// or a whole second; the host's day starts at time 0).
double sinceClockChange(double t) {
  return std::min(std::fmod(t, kTickSeconds), t - std::floor(t));
}

SDL_Event keyPress(SDL_Scancode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = key;
  return e;
}

SDL_Event pointerMove(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x, e.motion.y = y;
  return e;
}

SDL_Event buttonPress(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x, e.button.y = y;
  return e;
}

class SdlHostTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("ZOK_TEST_DISPLAY")) {
      GTEST_SKIP() << "needs a display; tests/program/sdl_host_test.sh runs it under Xvfb";
    }
    SdlHostOptions options;
    options.scale = 1;
    host = std::make_unique<SdlHost>(options);
    platform = std::make_unique<Platform>(*host, DriveC::directory(driveC.path()));
    platform->screen.setUp();
    platform->mouse.mouseInit();
    // The window's first events (shown, exposed, focus) come and go.
    const Steady::time_point start = Steady::now();
    while (secondsBetween(start, Steady::now()) < 0.3) host->poll();
  }

  // A pass of a loop of the game's kind: the keyboard and the mouse.
  void pass() {
    platform->keyboard.readKey();
    platform->mouse.mousePoll();
  }

  // Polls until the clock has moved on from the reading `from` at least
  // `delaySeconds`, as the game's timed waits do; returns the passes made.
  int pollUntilClockMoves(double delaySeconds) {
    Clock& clock = platform->clock;
    const float from = clock.clockSeconds();
    int passes = 0;
    while (Clock::elapsed(from, clock.clockSeconds()) < delaySeconds) {
      pass();
      ++passes;
    }
    return passes;
  }

  // Waits until the next clock change is at least 40 ms away.
  void startFarFromAClockChange() {
    do {
      platform->clock.waitSeconds(0.01);
    } while (host->now() - std::floor(host->now()) > 0.9);
  }

  test::TempDir driveC;
  std::unique_ptr<SdlHost> host;
  std::unique_ptr<Platform> platform;
};

// Xvfb's OpenGL is always a software one: the picture goes straight into
// the window's framebuffer.
TEST_F(SdlHostTest, WithOnlySoftwareOpenGlThePictureGoesIntoTheWindowsFramebuffer) {
  EXPECT_EQ(host->presentation(), "window framebuffer");
}

TEST_F(SdlHostTest, ARendererTheUserNamesIsUsed) {
  platform.reset();
  host.reset();
  setenv("SDL_RENDER_DRIVER", "software", 1);
  SdlHostOptions options;
  options.scale = 1;
  SdlHost named(options);
  unsetenv("SDL_RENDER_DRIVER");
  EXPECT_EQ(named.presentation(), "renderer software");
}

// These two run on the real clock: another program that takes the machine
// for a moment can make one wait late. Each is measured up to three times
// and the best measurement counts; a host that does not keep the pace (that
// misses every other tick, or sleeps past the change) fails every time.
constexpr int kMeasurements = 3;

struct PaceMeasurement {
  double ticks = 0;
  int passes = 0;
};

TEST_F(SdlHostTest, ALoopWaitingOnTheClockByPollingKeepsItsPace) {
  PaceMeasurement best{1e9, 0};
  for (int m = 0; m < kMeasurements && std::abs(best.ticks - 18) >= 0.5; ++m) {
    pollUntilClockMoves(0.01);  // just after a tick
    const float from = platform->clock.clockSeconds();
    PaceMeasurement now;
    for (int i = 0; i < 18; ++i) now.passes += pollUntilClockMoves(0.01);
    now.ticks = Clock::elapsed(from, platform->clock.clockSeconds()) / kTickSeconds;
    if (std::abs(now.ticks - 18) < std::abs(best.ticks - 18)) best = now;
  }
  EXPECT_NEAR(best.ticks, 18, 0.5) << "every wait of one tick ends at the next tick";
  EXPECT_LT(best.passes, 18 * 5) << "the polls slept until the tick instead of every millisecond";
}

// A loop that never reads the clock: each poll that waits ends at the next
// tick or whole second, just after it.
TEST_F(SdlHostTest, APollWithNothingNewReturnsAtTheNextClockChange) {
  int fewestLate = 1 << 30, waited = 0;
  for (int m = 0; m < kMeasurements && fewestLate > 0; ++m) {
    const double hostAtStart = host->now();
    const Steady::time_point start = Steady::now();
    int late = 0;
    waited = 0;
    while (secondsBetween(start, Steady::now()) < 1.0) {
      const Steady::time_point before = Steady::now();
      platform->mouse.mousePoll();
      const Steady::time_point after = Steady::now();
      const double pollSeconds = secondsBetween(before, after);
      ASSERT_LT(pollSeconds, kTickSeconds + 0.01) << "no poll waits past the next tick";
      if (pollSeconds < 0.01) continue;
      ++waited;
      const double hostAfter = hostAtStart + secondsBetween(start, after);
      if (sinceClockChange(hostAfter) >= 0.005) ++late;
    }
    fewestLate = std::min(fewestLate, late);
  }
  EXPECT_EQ(fewestLate, 0) << "a waiting poll ends just after a change";
  EXPECT_GE(waited, 10) << "about 19 clock changes a second; most polls wait for one";
}

// A loop whose every pass changes the picture (the idle effect's burst):
// its polls run a frame's worth at a time, the clock the game reads 1 ms
// further at each and never more than a frame ahead of the real clock, and
// the host sleeps about once a frame, not once a poll.
TEST_F(SdlHostTest, ABurstOfPollsRunsAFrameAtATimeOnAClockAtMostAFrameAhead) {
  const double hostStart = host->now();
  const Steady::time_point start = Steady::now();
  const std::uint64_t sleepsBefore = host->sleeps();
  int polls = 0;
  double furthestAhead = 0;
  while (secondsBetween(start, Steady::now()) < 0.5) {
    ++host->framebuffer().version;
    host->poll();
    ++polls;
    const double now = host->now();
    furthestAhead = std::max(furthestAhead, now - hostStart - secondsBetween(start, Steady::now()));
  }
  const double frames = secondsBetween(start, Steady::now()) / kFrameSeconds;
  EXPECT_LE(furthestAhead, kFrameSeconds + 0.001) << "never more than a frame ahead";
  EXPECT_LE(polls, (host->now() - hostStart) / 0.001 + 1) << "the clock moves on 1 ms a poll";
  EXPECT_LE(host->sleeps() - sleepsBefore, frames + 3) << polls << " polls";
}

// A discard of waiting keys takes what is there and never sleeps, even
// where each read would otherwise wait for the next clock change.
TEST_F(SdlHostTest, ADiscardOfKeysNeverSleeps) {
  for (int i = 0; i < 3; ++i) {
    SDL_Event key = keyPress(SDL_SCANCODE_A);
    SDL_PushEvent(&key);
  }
  host->now();  // the game has seen the clock: a poll would wait for its change
  const std::uint64_t sleepsBefore = host->sleeps();
  for (int i = 0; i < 50; ++i) platform->keyboard.discardKey();
  EXPECT_EQ(host->sleeps(), sleepsBefore);
  EXPECT_TRUE(host->keys().empty());
}

struct InputCase {
  const char* name;
  std::function<SDL_Event()> event;
  std::function<bool(SdlHost&)> seen;
};

void PrintTo(const InputCase& c, std::ostream* out) {
  *out << c.name;
}

class SdlHostInput : public SdlHostTest, public testing::WithParamInterface<InputCase> {};

TEST_P(SdlHostInput, EndsABlockedPollAtOnce) {
  startFarFromAClockChange();
  const SDL_Event event = GetParam().event();
  Steady::time_point pushed;
  std::thread desktop([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    pushed = Steady::now();
    SDL_Event copy = event;
    SDL_PushEvent(&copy);
  });
  const Steady::time_point before = Steady::now();
  platform->mouse.mousePoll();
  const Steady::time_point after = Steady::now();
  desktop.join();
  EXPECT_GE(secondsBetween(before, after), 0.014) << "the poll waited for the event";
  EXPECT_LT(secondsBetween(pushed, after), 0.01) << "the event ended the wait";
  EXPECT_TRUE(GetParam().seen(*host));
}

// During a sleep the pointer's moves are taken in as they come, and a key
// ends the sleep.
TEST_F(SdlHostTest, ASleepEndsOnAKeyAndTakesInThePointerOnTheWay) {
  Steady::time_point keyPushed;
  std::thread desktop([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    SDL_Event move = pointerMove(50, 60);
    SDL_PushEvent(&move);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    keyPushed = Steady::now();
    SDL_Event key = keyPress(SDL_SCANCODE_RETURN);
    SDL_PushEvent(&key);
  });
  const std::uint64_t presentedBefore = host->presentedFrames();
  host->pointer().setVisible(true);
  host->sleepUntil(host->now() + 0.5);
  const Steady::time_point woke = Steady::now();
  desktop.join();
  EXPECT_LT(secondsBetween(keyPushed, woke), 0.01) << "the key ended the sleep";
  EXPECT_EQ(host->keys().back(), "\r");
  EXPECT_EQ(host->pointer().x(), 50);
  EXPECT_GE(host->presentedFrames(), presentedBefore + 2) << "the pointer shown, then moved";
}

INSTANTIATE_TEST_SUITE_P(
    Events, SdlHostInput,
    testing::Values(
        InputCase{"PointerMove", [] { return pointerMove(123, 234); },
                  [](SdlHost& h) { return h.pointer().x() == 123 && h.pointer().y() == 234; }},
        InputCase{"KeyPress", [] { return keyPress(SDL_SCANCODE_LEFT); },
                  [](SdlHost& h) {
                    return !h.keys().empty() && h.keys().back() == std::string("\0\x4b", 2);
                  }},
        InputCase{"ButtonPress", [] { return buttonPress(300, 200); },
                  [](SdlHost& h) { return h.pointer().buttons() == 1 && h.pointer().x() == 300; }}),
    [](const testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zok
