#pragma once
// Helpers for tests that run a simulated radio on a pseudo-terminal behind
// the program's real serial port and timers.
#include <atomic>
#include <functional>
#include <thread>

namespace testsupport {

// Runs the event loop until `done` holds or `timeoutMs` have passed, asking
// every `pollMs` (a precise timer, without the sleeps of QTest::qWaitFor,
// which would add to every reply). Returns whether `done` holds.
bool waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs = 1);

// A simulated radio's pseudo-terminal served on a thread of its own, from
// start() until stop() or the end of the scope (also when an assertion
// leaves the test early).
class ServingThread {
 public:
  ServingThread() = default;
  template <class Pty>
  explicit ServingThread(Pty& pty) {
    start(pty);
  }
  ServingThread(const ServingThread&) = delete;
  ServingThread& operator=(const ServingThread&) = delete;
  ~ServingThread() { stop(); }

  template <class Pty>
  void start(Pty& pty) {
    stop();
    stop_ = false;
    thread_ = std::thread([this, &pty] { pty.serve(stop_); });
  }
  void stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace testsupport
