/*
 * Keeps the picture folder in a function-local static that setFolder fills once, and save lets
 * pending events run three times, grabs the widget and writes it there as a PNG, failing the
 * running test when the file cannot be written.
 */
#include "tests/support/screenshots/shots.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <cstdio>
#include <gtest/gtest.h>

namespace shots {

namespace {
QString& folderName() {
  static QString folder;
  return folder;
}
}  // namespace

void setFolder(const QString& folder) { folderName() = folder; }

void save(QWidget* w, const QString& name) {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  const QString path = QDir(folderName()).filePath(name + QStringLiteral(".png"));
  EXPECT_TRUE(w->grab().save(path)) << path.toStdString();
  std::printf("%s\n", qPrintable(path));
}

}  // namespace shots
