#include "tests/support/test_app.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

#include "platform/start_up.h"
#include "tests/support/after_input.h"

namespace testsupport {

namespace {

std::map<const AfterInput*, std::function<void()>>& afterInputChecks() {
  static std::map<const AfterInput*, std::function<void()>> checks;
  return checks;
}

bool isInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Shortcut: return true;
    default: return false;
  }
}

// The application of the tests: it runs the after-input checks once the
// outermost delivery of an input event has returned.
class TestApplication : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    const QEvent::Type type = event->type();
    ++depth_;
    const bool result = QApplication::notify(receiver, event);
    --depth_;
    if (depth_ == 0 && isInput(type)) {
      // A check may be removed while the checks run.
      const auto checks = afterInputChecks();
      for (const auto& [owner, check] : checks) check();
    }
    return result;
  }

 private:
  int depth_ = 0;
};

}  // namespace

AfterInput::AfterInput(std::function<void()> check) { afterInputChecks()[this] = std::move(check); }

AfterInput::~AfterInput() { afterInputChecks().erase(this); }

int runTestApplication(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir settingsHome;
  qputenv("XDG_CONFIG_HOME", settingsHome.path().toUtf8());
  qputenv("HOME", settingsHome.path().toUtf8());
  // The windows are driven under the same key rules as in the programs.
  const auto app = platform::makeApplication<TestApplication>(argc, argv);
  return RUN_ALL_TESTS();
}

}  // namespace testsupport
