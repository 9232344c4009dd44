/*
 * Runs the Qt event loop until a condition holds or a time limit passes, checking it on a precise
 * timer instead of sleeping.
 */
#include "tests/support/live_line.h"

#include <QEventLoop>
#include <QObject>
#include <QTimer>

namespace testsupport {

bool waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs) {
  if (done()) return true;
  QEventLoop loop;
  QTimer poll;
  poll.setTimerType(Qt::PreciseTimer);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  poll.start(pollMs);
  loop.exec();
  // Asked again because the loop may have quit on the timeout, so the result reflects the
  // condition as it stands now.
  return done();
}

}  // namespace testsupport
