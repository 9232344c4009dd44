// Saves pictures of every window of both programs, in both languages, into
// the folder named on the command line:
//   screenshots FOLDER [--gtest_filter=Lk5*|Hw22*]
// Each picture set is one case; a set whose picture cannot be written fails.
#include <QDir>
#include <QString>
#include <cstdio>
#include <gtest/gtest.h>

#include "tests/support/screenshots/shots.h"
#include "tests/support/test_app.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER [--gtest_filter=PATTERN]\n", argv[0]);
    return 2;
  }
  const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "%s: cannot make the folder %s\n", argv[0], argv[1]);
    return 1;
  }
  shots::setFolder(folder);
  return testsupport::runTestApplication(argc, argv);
}
