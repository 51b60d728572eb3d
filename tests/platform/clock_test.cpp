/*
 * Checks the clock's readings and waits, and the random numbers, on a virtual host whose time the
 * tests can read exactly. The clock reading advances in whole ticks while host.now() runs finer,
 * so the wait tests compare the two. Each test builds its own TestRig and so starts from a fresh
 * host.
 */
#include "platform/clock.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/random.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

using test::TestRig;

TEST(Clock, ReadsTheTimeOfDayInWholeTicks) {
  TestRig rig;
  const float t = rig.platform.clock.clockSeconds();
  EXPECT_NEAR(t, 12 * 3600.0, kTickSeconds);
  const double ticks = t / kTickSeconds;
  // Near 43200 a float resolves only 1/256 of a second, so the quotient misses a whole number by a
  // small part of a tick.
  EXPECT_NEAR(ticks, std::round(ticks), 0.1) << "a whole tick, up to single precision";
  EXPECT_EQ(rig.platform.clock.timeText(), "12:00:00");
  EXPECT_EQ(rig.platform.clock.dateText(), "01-01-2000") << "the headless host's fixed date";
}

TEST(Clock, AShortWaitStartedJustAfterATickLastsUntilTheNextTick) {
  TestRig rig;
  Clock& clock = rig.platform.clock;
  clock.waitSeconds(0.01);  // now just after a tick
  const double start = rig.host.now();
  clock.waitSeconds(0.01);
  // The reading stands still between ticks, so even a wait of 0.01 s lasts a full tick.
  EXPECT_NEAR(rig.host.now() - start, kTickSeconds, 1e-6);
}

TEST(Clock, EighteenShortWaitsTakeEighteenTicks) {
  TestRig rig;
  const float start = rig.platform.clock.clockSeconds();
  for (int i = 0; i < 18; ++i) rig.platform.clock.waitSeconds(0.01);
  EXPECT_NEAR(Clock::elapsed(start, rig.platform.clock.clockSeconds()) / kTickSeconds, 18, 1e-2);
}

TEST(Clock, AWaitAcrossMidnightEnds) {
  VirtualHostOptions options = TestRig::testHostOptions();
  options.startTimeOfDay = kSecondsPerDay - 0.2;
  TestRig rig(options);
  const double start = rig.host.now();
  rig.platform.clock.waitSeconds(0.5);
  // A reading below 1 shows that the day has wrapped. Without the wrap in elapsed the difference
  // would be negative and the wait would not end.
  EXPECT_LT(rig.platform.clock.clockSeconds(), 1.0f);
  EXPECT_NEAR(rig.host.now() - start, 0.5, 2 * kTickSeconds);
  EXPECT_NEAR(Clock::elapsed(86399.9f, 0.1f), 0.2, 1e-2);
}

TEST(Clock, SixtyRetracesTakeOneSecond) {
  TestRig rig;
  // This first wait lines the start up with a retrace, so that sixty whole intervals follow.
  rig.platform.clock.waitRetrace();
  const double start = rig.host.now();
  for (int i = 0; i < 60; ++i) rig.platform.clock.waitRetrace();
  EXPECT_NEAR(rig.host.now() - start, 1.0, 1e-6);
}

TEST(Clock, SleepSecondsEndsEarlyOnAKeyAndLeavesIt) {
  TestRig rig;
  rig.host.schedule(0.3, [](VirtualHost& h) { h.pressKey("a"); });
  rig.platform.clock.sleepSeconds(1);
  EXPECT_NEAR(rig.host.now(), 0.3, 0.01);
  EXPECT_EQ(rig.platform.keyboard.readKey(), "a");
  // The key has been read by now, so this sleep runs its full second, from 0.3 to 1.3.
  rig.platform.clock.sleepSeconds(1);
  EXPECT_NEAR(rig.host.now(), 1.3, 0.01);
}

TEST(Random, TheSameNegativeArgumentGivesTheSameNumberAndSequence) {
  TestRig rig;
  Random& random = rig.platform.random;
  const float first = random.randomUnit(-1234.5f);
  const float a1 = random.randomUnit(), a2 = random.randomUnit();
  // The negative argument must restart the sequence even though two numbers have been drawn since.
  EXPECT_EQ(random.randomUnit(-1234.5f), first);
  EXPECT_EQ(random.randomUnit(), a1);
  EXPECT_EQ(random.randomUnit(), a2);
  EXPECT_NE(random.randomUnit(-1234.6f), first);
}

TEST(Random, NumbersStayInTheUnitInterval) {
  TestRig rig;
  double sum = 0;
  for (int i = 0; i < 20000; ++i) {
    const float r = rig.platform.random.randomUnit();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    sum += r;
  }
  // The mean of 20000 even draws strays by about 0.002, so the tolerance is some ten times that.
  EXPECT_NEAR(sum / 20000, 0.5, 0.02);
}

TEST(Random, ReseedingTwiceInOneTickStartsDifferentSequences) {
  // The shuffle redraws after a reseed until two positions differ; equal
  // sequences within one tick would never end.
  TestRig rig;
  Random& random = rig.platform.random;
  random.reseedRandom();
  const float first = random.randomUnit();
  random.reseedRandom();
  EXPECT_NE(random.randomUnit(), first);
}

}  // namespace
}  // namespace zok
