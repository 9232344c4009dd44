#include "tests/support/test_app.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/desktop.h"

namespace testsupport {

int runTestApplication(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir settingsHome;
  qputenv("XDG_CONFIG_HOME", settingsHome.path().toUtf8());
  qputenv("HOME", settingsHome.path().toUtf8());
  QApplication app(argc, argv);
  // The windows are driven under the same key rules as in the programs.
  platform::installDesktopKeys(app);
  return RUN_ALL_TESTS();
}

}  // namespace testsupport
