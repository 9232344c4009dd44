/*
 * Tests the two timer services. VirtualClock runs scheduled callbacks only when the test advances
 * its microsecond time; QtTimerService fires real timers from the Qt event loop. Timers from
 * createTimer take milliseconds in start, while nowUs, schedule and advanceBy count microseconds.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include "platform/timer_service.h"

namespace {

// Events due at the same time run in the order they were scheduled (1 before 2), and a cancelled
// event never runs. advanceTo leaves the time at its target even when nothing is due there.
TEST(VirtualClock, RunsEventsInTimeThenSchedulingOrder) {
  platform::VirtualClock clock;
  std::vector<int> order;
  clock.schedule(30, [&] { order.push_back(3); });
  clock.schedule(10, [&] { order.push_back(1); });
  clock.schedule(10, [&] { order.push_back(2); });
  auto cancelled = clock.schedule(20, [&] { order.push_back(99); });
  clock.cancel(cancelled);
  clock.advanceTo(25);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(clock.nowUs(), 25);
  clock.advanceBy(100);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(clock.idle());
}

// Traced: the restart at 10000 µs moves the due time to 25000, so only one tick happens. The
// repeating start at 110000 then ticks at 310000, 510000 and 710000 before the time reaches
// 760000.
TEST(VirtualClock, TimersRestartStopAndRepeat) {
  platform::VirtualClock clock;
  std::vector<std::int64_t> ticks;
  auto t = clock.createTimer([&] { ticks.push_back(clock.nowUs()); });
  t->start(15);
  clock.advanceBy(10'000);
  t->start(15);  // restart: counts from now
  clock.advanceBy(100'000);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{25'000}));
  EXPECT_FALSE(t->isActive());

  ticks.clear();
  t->start(200, true);
  clock.advanceBy(650'000);
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{310'000, 510'000, 710'000}));
  t->stop();
  clock.advanceBy(1'000'000);
  EXPECT_EQ(ticks.size(), 3u);
}

// The first tick resets t, destroying the repeating timer from inside its own callback, and no
// tick follows. Then a and b are both due at 10 ms: a, started first, runs first and stops b,
// which must not fire although it was already due.
TEST(VirtualClock, ATickMayStopOrDestroyItsTimer) {
  platform::VirtualClock clock;
  int ticks = 0;
  std::unique_ptr<platform::Timer> t;
  t = clock.createTimer([&] {
    ++ticks;
    t.reset();
  });
  t->start(5, true);
  clock.advanceBy(100'000);
  EXPECT_EQ(ticks, 1);

  // Two timers due at the same moment: the first stops the second.
  std::unique_ptr<platform::Timer> a, b;
  int bTicks = 0;
  a = clock.createTimer([&] { b->stop(); });
  b = clock.createTimer([&] { ++bTicks; });
  a->start(10);
  b->start(10);
  clock.advanceBy(50'000);
  EXPECT_EQ(bTicks, 0);
}

// A real 50 ms single shot fires once, no more than 1 ms early, and is inactive afterwards; a
// repeating one keeps firing until it is destroyed.
TEST(QtTimerService, PreciseSingleShotAndRepeatingTimers) {
  platform::QtTimerService service;
  int ticks = 0;
  std::int64_t firstAt = 0;
  const std::int64_t start = service.nowUs();
  auto t = service.createTimer([&] {
    if (ticks++ == 0) firstAt = service.nowUs();
  });
  t->start(50);
  EXPECT_TRUE(t->isActive());
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 2000));
  EXPECT_FALSE(t->isActive());
  EXPECT_GE(firstAt - start, 49'000);  // a coarse timer may fire up to 5 % early
  QTest::qWait(120);
  EXPECT_EQ(ticks, 1);

  ticks = 0;
  t->start(20, true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 2000));
  t.reset();  // destroying a running timer stops it
  const int seen = ticks;
  QTest::qWait(100);
  EXPECT_EQ(ticks, seen);
}

}  // namespace
