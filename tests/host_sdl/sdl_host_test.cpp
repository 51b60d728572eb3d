// The window host's polls and waits on the real clock. They need a display:
// the program test sdl_host_test.sh runs them under Xvfb with
// ZOK_TEST_DISPLAY=1; elsewhere they are skipped, so that no window opens on
// a developer's desktop in the middle of a test run.
#include "platform/host/sdl/sdl_host.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/fatal.hpp"
#include "platform/platform.hpp"
#include "tests/host_sdl/window_host_test.hpp"
#include "tests/host_sdl/x_messages.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

using Steady = std::chrono::steady_clock;

double secondsBetween(Steady::time_point a, Steady::time_point b) {
  return std::chrono::duration<double>(b - a).count();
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

class SdlHostTest : public test::WindowHostTest {
 protected:
  void SetUp() override {
    WindowHostTest::SetUp();
    if (IsSkipped()) return;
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
  // Then polls until the host, with nothing new to see, has begun to wait:
  // the next poll blocks until something happens.
  void startFarFromAClockChange() {
    do {
      platform->clock.waitSeconds(0.01);
    } while (host->now() - std::floor(host->now()) > 0.9);
    const std::uint64_t waitsBefore = host->waitsBegun();
    for (int i = 0; i < 20 && host->waitsBegun() == waitsBefore; ++i) host->poll();
    host->now();  // the game has seen the clock: a poll would wait for its change
  }

  test::TempDir driveC;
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
  try {
    SdlHost named(test::smallWindow());
    EXPECT_EQ(named.presentation(), "renderer software");
  } catch (const FatalError& error) {
    ADD_FAILURE() << error.message;
  }
  unsetenv("SDL_RENDER_DRIVER");
}

// The pace is checked by what the host asks for, which no load of the
// machine changes: each wait is to end at the next clock change, no sooner
// and no later. How late the system then wakes the host is the figure of
// bench/window_pace.cpp.

// How long after host time t the clock the game reads changes next.
double untilClockChange(double t) {
  const double tick = (std::floor(t / kTickSeconds) + 1) * kTickSeconds;
  return std::min(tick, std::floor(t) + 1) - t;
}

// Whether the host's latest wait was to end at the first clock change after
// it began; a wait whose end had passed before it began waited for nothing.
bool waitsForTheNextClockChange(const SdlHost::WaitRecord& wait) {
  if (wait.until <= wait.from) return true;
  return std::abs(wait.until - wait.from - untilClockChange(wait.from)) < 1e-5;
}

TEST_F(SdlHostTest, ALoopWaitingOnTheClockByPollingKeepsItsPace) {
  pollUntilClockMoves(0.01);  // just after a tick
  int passes = 0, waits = 0;
  for (int i = 0; i < 18; ++i) {
    const Clock& clock = platform->clock;
    const float from = clock.clockSeconds();
    while (Clock::elapsed(from, clock.clockSeconds()) < 0.01) {
      const std::uint64_t begun = host->waitsBegun();
      pass();
      ++passes;
      if (host->waitsBegun() == begun) continue;
      ++waits;
      EXPECT_TRUE(waitsForTheNextClockChange(host->lastWait()))
          << "a wait from " << host->lastWait().from << " to " << host->lastWait().until;
    }
  }
  EXPECT_GE(waits, 18) << "the polls waited for each tick";
  EXPECT_LT(passes, 18 * 5) << "the polls slept until the tick instead of every millisecond";
}

// A loop that never reads the clock: a poll with nothing new waits for the
// next tick or whole second.
TEST_F(SdlHostTest, APollWithNothingNewWaitsForTheNextClockChange) {
  int waits = 0;
  for (int k = 0; k < 40; ++k) {
    const std::uint64_t begun = host->waitsBegun();
    platform->mouse.mousePoll();
    if (host->waitsBegun() == begun) continue;
    ++waits;
    const SdlHost::WaitRecord& wait = host->lastWait();
    EXPECT_TRUE(waitsForTheNextClockChange(wait)) << "from " << wait.from << " to " << wait.until;
    EXPECT_FALSE(wait.endedByEvent);
  }
  EXPECT_GE(waits, 30) << "most polls wait for a clock change";
}

// Whether the thread is asleep (waiting in the kernel), from its
// /proc/self/task/TID/stat.
bool isAsleep(pid_t thread) {
  std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/stat");
  const std::string stat{std::istreambuf_iterator<char>(in), {}};
  const std::size_t name = stat.rfind(')');
  return name != std::string::npos && name + 2 < stat.size() && stat[name + 2] == 'S';
}

// The desktop's side: once the host has begun a wait after `begun` waits
// and sleeps in it, the event goes into SDL's queue. No timing: whatever
// the machine's load, the event comes while the host waits (or, rarely,
// just after its wait was over; the caller then tries again). The host
// sleeps on the display's connection, which all the desktop's input comes
// through, so a word from the display follows the event, as it would come
// with real input.
class Desktop {
 public:
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;
  Desktop(SdlHost& host, SDL_Event event)
      : thread_([&host, event, begun = host.waitsBegun(), main = ::gettid()] {
          while (host.waitsBegun() == begun || !isAsleep(main)) std::this_thread::yield();
          SDL_Event copy = event;
          SDL_PushEvent(&copy);
          test::sendMessageToWindowNamed("ZOK");
        }) {}
  ~Desktop() { thread_.join(); }

 private:
  std::thread thread_;
};

// A loop whose every pass changes the picture (the idle effect's burst):
// its polls run a frame's worth at a time, the clock the game reads 1 ms
// further at each and never more than a frame ahead of the real clock, and
// the host waits and asks the desktop for its events about once a frame,
// not once a poll.
TEST_F(SdlHostTest, ABurstOfPollsRunsAFrameAtATimeOnAClockAtMostAFrameAhead) {
  const double hostStart = host->now();
  const Steady::time_point start = Steady::now();
  const std::uint64_t waitsBefore = host->waitsBegun();
  const std::uint64_t askedBefore = host->desktopAsked();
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
  EXPECT_LE(host->waitsBegun() - waitsBefore, frames + 3) << polls << " polls";
  EXPECT_LE(host->desktopAsked() - askedBefore, frames + 3) << "the desktop asked once a frame";
}

// A loop slower than the clock (each pass longer than the poll spacing)
// never waits; the desktop is still asked for its events once a display
// frame only, not at every poll.
TEST_F(SdlHostTest, ALoopSlowerThanTheClockAsksTheDesktopOnceAFrame) {
  const Steady::time_point start = Steady::now();
  const std::uint64_t askedBefore = host->desktopAsked();
  int polls = 0;
  while (secondsBetween(start, Steady::now()) < 0.3) {
    const Steady::time_point pass = Steady::now();
    while (secondsBetween(pass, Steady::now()) < 0.002) {
    }
    ++host->framebuffer().version;
    host->poll();
    ++polls;
  }
  const double frames = secondsBetween(start, Steady::now()) / kFrameSeconds;
  EXPECT_LE(host->desktopAsked() - askedBefore, frames + 3) << polls << " polls";
}

// A discard of waiting keys takes what is there and never waits, even
// where each read would otherwise wait for the next clock change.
TEST_F(SdlHostTest, ADiscardOfKeysNeverWaits) {
  for (int i = 0; i < 3; ++i) {
    SDL_Event key = keyPress(SDL_SCANCODE_A);
    SDL_PushEvent(&key);
  }
  host->now();  // the game has seen the clock: a poll would wait for its change
  const std::uint64_t waitsBefore = host->waitsBegun();
  for (int i = 0; i < 50; ++i) platform->keyboard.discardKey();
  EXPECT_EQ(host->waitsBegun(), waitsBefore);
  EXPECT_TRUE(host->keys().empty());
}

// An animation's pass: draw, wait for the retrace, look for the player.
// Those looks come right after the wait and must not wait again for the
// clock's tick, or the animation would run at the clock's pace.
TEST_F(SdlHostTest, APollRightAfterAWaitDoesNotWaitForTheClock) {
  for (int pass = 0; pass < 5; ++pass) {
    host->framebuffer().pixels[pass] ^= 1;
    ++host->framebuffer().version;
    platform->clock.waitRetrace();
    host->now();  // the game has seen the clock
    const std::uint64_t waitsBefore = host->waitsBegun();
    host->poll();
    host->poll();
    EXPECT_EQ(host->waitsBegun(), waitsBefore) << "pass " << pass;
  }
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
  bool endedByTheEvent = false;
  for (int attempt = 0; attempt < 20 && !endedByTheEvent; ++attempt) {
    startFarFromAClockChange();
    {
      const Desktop desktop(*host, GetParam().event());
      platform->mouse.mousePoll();
    }
    endedByTheEvent = host->lastWait().endedByEvent;
    if (!endedByTheEvent) host->poll();  // the event came after the wait: taken, and again
  }
  EXPECT_TRUE(endedByTheEvent) << "the event ended the poll's wait";
  EXPECT_TRUE(GetParam().seen(*host)) << "and was taken in the same poll";
}

// During a sleep the pointer's moves are taken in as they come (and shown),
// and a key ends the sleep.
TEST_F(SdlHostTest, ASleepEndsOnAKeyAndTakesInThePointerOnTheWay) {
  host->pointer().setVisible(true);
  const std::uint64_t presentedBefore = host->presentedFrames();
  {
    const Desktop desktop(*host, pointerMove(50, 60));
    // A move does not end a sleep; the one during which it came shows it.
    while (host->pointer().x() != 50) host->sleepUntil(host->now() + 0.1);
  }
  EXPECT_EQ(host->pointer().x(), 50);
  EXPECT_GE(host->presentedFrames(), presentedBefore + 2) << "the pointer shown, then moved";
  // The key ends the wait it came in; should it come just after one, the
  // sleep ends at the next look, and the key is given again.
  bool endedByTheKey = false;
  for (int attempt = 0; attempt < 20 && !endedByTheKey; ++attempt) {
    const std::size_t keysBefore = host->keys().size();
    const double end = host->now() + 60;
    {
      const Desktop desktop(*host, keyPress(SDL_SCANCODE_RETURN));
      host->sleepUntil(end);
    }
    ASSERT_EQ(host->keys().size(), keysBefore + 1);
    EXPECT_EQ(host->keys().back(), "\r");
    EXPECT_LT(host->now(), end) << "the key ended the sleep";
    endedByTheKey = host->lastWait().endedByEvent;
  }
  EXPECT_TRUE(endedByTheKey) << "the key ended the wait it came in";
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
