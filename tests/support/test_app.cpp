#include "tests/support/test_app.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/start_up.h"

namespace testsupport {

int runTestApplication(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir settingsHome;
  qputenv("XDG_CONFIG_HOME", settingsHome.path().toUtf8());
  qputenv("HOME", settingsHome.path().toUtf8());
  // The windows are driven under the same key rules as in the programs.
  const auto app = platform::makeApplication(argc, argv);
  return RUN_ALL_TESTS();
}

}  // namespace testsupport
