/*
 * Implements Timer twice: over QTimer for the running program, and over a VirtualClock whose
 * events run only when a test advances it. A virtual timer keeps its state in a shared object that
 * queued events reach through a weak pointer, so destroying the timer turns an event already
 * queued for it into nothing. The clock keeps a set ordered by (time, id) and a map from id to
 * function; cancel drops only the map entry, and stale set entries are removed when they reach the
 * front.
 */
#include "platform/timer_service.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <chrono>

namespace platform {

// ---- Qt timers --------------------------------------------------------------

namespace {

class QtTimer final : public Timer {
 public:
  explicit QtTimer(std::function<void()> onTick) : timer_(new QTimer), onTick_(std::move(onTick)) {
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
      // The tick may destroy this object; the QTimer itself is only released
      // later (see the destructor), so returning into Qt stays safe.
      auto tick = onTick_;
      tick();
    });
  }
  ~QtTimer() override {
    if (timer_) {
      timer_->stop();
      QObject::disconnect(timer_, nullptr, nullptr, nullptr);
      timer_->deleteLater();
    }
  }
  void startUs(std::int64_t intervalUs, bool repeating) override {
    if (!timer_) return;
    // Rounds to the nearest millisecond: 1499 us gives 1 ms and 1500 us gives 2 ms. The clamp to
    // one day keeps the value within int for QTimer::start and turns negatives into 0.
    std::int64_t ms = std::clamp<std::int64_t>((intervalUs + 500) / 1000, 0, 24LL * 3600 * 1000);
    timer_->setSingleShot(!repeating);
    timer_->start(static_cast<int>(ms));
  }
  void stop() override {
    if (timer_) timer_->stop();
  }
  bool isActive() const override { return timer_ && timer_->isActive(); }

 private:
  QPointer<QTimer> timer_;
  std::function<void()> onTick_;
};

}  // namespace

std::unique_ptr<Timer> QtTimerService::createTimer(std::function<void()> onTick) {
  return std::make_unique<QtTimer>(std::move(onTick));
}

std::int64_t QtTimerService::nowUs() const {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// ---- Virtual clock ----------------------------------------------------------

namespace {

struct VirtualTimerState {
  VirtualClock* clock = nullptr;
  std::function<void()> onTick;
  VirtualClock::EventId pending = 0;
  bool active = false;
  bool repeating = false;
  std::int64_t interval = 0;
  std::int64_t due = 0;
};

void armVirtualTimer(const std::shared_ptr<VirtualTimerState>& s);

void fireVirtualTimer(const std::weak_ptr<VirtualTimerState>& weak) {
  std::shared_ptr<VirtualTimerState> s = weak.lock();
  if (!s || !s->active) return;
  s->pending = 0;
  if (s->repeating) {
    // The next due time counts from the last due time, not from now, so ticks do not drift: with
    // interval 100 and due 100, ticks fall at 200, 300. Re-arming before the tick lets a tick that
    // calls stop() or startUs() cancel or replace that next event.
    s->due += s->interval;
    armVirtualTimer(s);
  } else {
    s->active = false;
  }
  // `s` keeps the state alive even if the tick destroys the timer object.
  auto tick = s->onTick;
  if (tick) tick();
}

void armVirtualTimer(const std::shared_ptr<VirtualTimerState>& s) {
  std::weak_ptr<VirtualTimerState> weak = s;
  s->pending = s->clock->schedule(s->due, [weak] { fireVirtualTimer(weak); });
}

class VirtualTimer final : public Timer {
 public:
  VirtualTimer(VirtualClock& clock, std::function<void()> onTick) : s_(std::make_shared<VirtualTimerState>()) {
    s_->clock = &clock;
    s_->onTick = std::move(onTick);
  }
  ~VirtualTimer() override { stop(); }
  void startUs(std::int64_t intervalUs, bool repeating) override {
    stop();
    // A repeating timer gets at least 1 us, so a zero interval cannot schedule tick after tick at
    // the same instant; a single shot may fire at once.
    s_->interval = std::max<std::int64_t>(intervalUs, repeating ? 1 : 0);
    s_->repeating = repeating;
    s_->active = true;
    s_->due = s_->clock->nowUs() + s_->interval;
    armVirtualTimer(s_);
  }
  void stop() override {
    if (s_->pending) s_->clock->cancel(s_->pending);
    s_->pending = 0;
    s_->active = false;
  }
  bool isActive() const override { return s_->active; }

 private:
  std::shared_ptr<VirtualTimerState> s_;
};

}  // namespace

std::unique_ptr<Timer> VirtualClock::createTimer(std::function<void()> onTick) {
  return std::make_unique<VirtualTimer>(*this, std::move(onTick));
}

VirtualClock::EventId VirtualClock::schedule(std::int64_t atUs, std::function<void()> fn) {
  EventId id = nextId_++;
  // A time in the past is moved up to now. Equal times order by id, which rises with each call,
  // giving scheduling order.
  order_.insert({std::max(atUs, now_), id});
  events_.emplace(id, std::move(fn));
  return id;
}

// The (time, id) entry stays in order_ until dropCancelled meets it at the front. An unknown or
// already run id changes nothing.
void VirtualClock::cancel(EventId id) { events_.erase(id); }

void VirtualClock::dropCancelled() const {
  while (!order_.empty() && !events_.count(order_.begin()->second)) order_.erase(order_.begin());
}

std::optional<std::int64_t> VirtualClock::nextEventTime() const {
  dropCancelled();
  if (order_.empty()) return std::nullopt;
  return order_.begin()->first;
}

bool VirtualClock::runNext() {
  dropCancelled();
  if (order_.empty()) return false;
  auto [at, id] = *order_.begin();
  order_.erase(order_.begin());
  // The function leaves the map before it runs, so an event that schedules or cancels others does
  // not disturb the one being called.
  auto node = events_.extract(id);
  now_ = std::max(now_, at);
  node.mapped()();
  return true;
}

void VirtualClock::advanceTo(std::int64_t t) {
  while (true) {
    auto next = nextEventTime();
    // Events that running events schedule at or before t also run here, since the next time is
    // looked up afresh each round.
    if (!next || *next > t) break;
    runNext();
  }
  now_ = std::max(now_, t);
}

bool VirtualClock::runUntil(const std::function<bool()>& done, std::int64_t limitUs) {
  while (!done()) {
    auto next = nextEventTime();
    if (!next || *next > limitUs) return false;
    runNext();
  }
  return true;
}

}  // namespace platform
