// One main for every test program: a QApplication on the offscreen platform
// (or the one QT_QPA_PLATFORM names) and a private settings folder, so no
// test touches the user's files.
#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/desktop.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir settingsHome;
  qputenv("XDG_CONFIG_HOME", settingsHome.path().toUtf8());
  qputenv("HOME", settingsHome.path().toUtf8());
  QApplication app(argc, argv);
  // The windows are driven under the same key rules as in the programs.
  platform::installDesktopKeys(app);
  return RUN_ALL_TESTS();
}
