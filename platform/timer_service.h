#pragma once
// Timers for the step engines: precise Qt timers in the programs, a virtual
// clock in tests (so a 5000 ms pause or a 24 s failure takes no real time).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

namespace platform {

class Timer {
 public:
  virtual ~Timer() = default;
  // Starts the timer, or restarts it when it runs: the first tick comes
  // `intervalUs` from now, further ones every `intervalUs` while `repeating`.
  // A single-shot timer is inactive again when its tick runs.
  virtual void startUs(std::int64_t intervalUs, bool repeating) = 0;
  void start(int ms, bool repeating = false) { startUs(std::int64_t{ms} * 1000, repeating); }
  // No tick comes after stop(), even one that was already due.
  virtual void stop() = 0;
  virtual bool isActive() const = 0;
};

class TimerService {
 public:
  virtual ~TimerService() = default;
  // A stopped timer that calls onTick at each tick. The tick may destroy the
  // timer that raised it.
  virtual std::unique_ptr<Timer> createTimer(std::function<void()> onTick) = 0;
  // Monotonic time in microseconds.
  virtual std::int64_t nowUs() const = 0;
};

// QTimer with Qt::PreciseTimer (coarse timers may be 5 % off, 50 ms on a
// 1000 ms time-out); intervals are rounded to whole milliseconds. Needs a Qt
// event loop on the calling thread.
class QtTimerService final : public TimerService {
 public:
  std::unique_ptr<Timer> createTimer(std::function<void()> onTick) override;
  std::int64_t nowUs() const override;
};

// A clock that moves only when told to. Events (timer ticks and anything a
// fake schedules) run in time order, and in the order they were scheduled
// when due at the same microsecond. The clock must outlive its timers.
class VirtualClock final : public TimerService {
 public:
  using EventId = std::uint64_t;

  std::unique_ptr<Timer> createTimer(std::function<void()> onTick) override;
  std::int64_t nowUs() const override { return now_; }

  // Runs fn at atUs (not before now). Returns an id for cancel().
  EventId schedule(std::int64_t atUs, std::function<void()> fn);
  void cancel(EventId id);

  // Runs the earliest pending event, moving the time to it; false when none.
  bool runNext();
  // Runs every event due up to t, then sets the time to t.
  void advanceTo(std::int64_t t);
  void advanceBy(std::int64_t us) { advanceTo(now_ + us); }
  // Runs events until done() holds (checked after each) or the next event
  // lies beyond limitUs; returns done().
  bool runUntil(const std::function<bool()>& done, std::int64_t limitUs);
  std::optional<std::int64_t> nextEventTime() const;
  bool idle() const { return !nextEventTime().has_value(); }

 private:
  void dropCancelled() const;

  std::int64_t now_ = 0;
  EventId nextId_ = 1;
  mutable std::set<std::pair<std::int64_t, EventId>> order_;
  std::unordered_map<EventId, std::function<void()>> events_;
};

}  // namespace platform
