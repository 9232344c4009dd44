// Whole-file saves: a failure anywhere keeps the old file, and only regular
// files are ever replaced.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/safe_save.h"
#include "tests/support/file_faults.h"

namespace {

using testsupport::FileSizeCap;

using testsupport::readAll;
using testsupport::writeAll;

std::string entries(const QString& dir) {
  return QDir(dir)
      .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)
      .join(' ')
      .toStdString();
}

// The disk takes only `cap` bytes of each file; the save says why it failed.
// The sizes go both sides of 16 KiB, the size of Qt's write buffer.
TEST(SafeSave, AWriteThatDoesNotReachTheDiskKeepsTheOldFileAndMakesNoNewOne) {
  struct Case {
    qsizetype size;
    rlim_t cap;
  };
  const Case cases[] = {{337, 0}, {337, 100}, {16 * 1024 - 1, 8000}, {16 * 1024 + 1, 0}, {100000, 30000}};
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString old = dir.filePath("old.dat");
    const QByteArray oldBytes(500, 'o');
    writeAll(old, oldBytes);
    const QByteArray bytes(c.size, 'n');
    platform::SaveResult over, fresh;
    {
      FileSizeCap full(c.cap);
      over = platform::saveWholeFile(old, bytes);
      fresh = platform::saveWholeFile(dir.filePath("new.dat"), bytes);
    }
    EXPECT_FALSE(over.saved) << c.size << " " << c.cap;
    EXPECT_EQ(over.error, qt_error_string(EFBIG)) << c.size << " " << c.cap;
    EXPECT_FALSE(fresh.saved) << c.size << " " << c.cap;
    EXPECT_TRUE(readAll(old) == oldBytes) << c.size << " " << c.cap;
    EXPECT_EQ(entries(dir.path()), "old.dat") << c.size << " " << c.cap;
  }
}

// Every byte was written, but the disk reports that it could not store them.
TEST(SafeSave, AFailedFlushToTheDiskKeepsTheOldFileAndMakesNoNewOne) {
  for (const int error : {EIO, ENOSPC, EDQUOT}) {
    QTemporaryDir dir;
    const QString old = dir.filePath("old.dat");
    writeAll(old, "the old file");
    platform::SaveResult over, fresh;
    {
      testsupport::FailingDiskFlush disk(error);
      over = platform::saveWholeFile(old, QByteArray(20000, 'n'));
      fresh = platform::saveWholeFile(dir.filePath("new.dat"), "new");
      EXPECT_EQ(disk.flushes(), 2);
    }
    EXPECT_FALSE(over.saved) << error;
    EXPECT_EQ(over.error, qt_error_string(error));
    EXPECT_FALSE(fresh.saved) << error;
    EXPECT_EQ(readAll(old), "the old file") << error;
    EXPECT_EQ(entries(dir.path()), "old.dat") << error;
  }
}

TEST(SafeSave, SavesReplaceTheWholeFileAndFollowLinksToRegularFiles) {
  QTemporaryDir dir;
  const QString target = dir.filePath("real.dat");
  writeAll(target, QByteArray(30000, 'o'));
  ASSERT_TRUE(QFile::link(target, dir.filePath("link.dat")));
  EXPECT_TRUE(platform::saveWholeFile(dir.filePath("link.dat"), "new").saved);
  EXPECT_EQ(readAll(target), "new");
  EXPECT_TRUE(testsupport::isLinkTo(dir.filePath("link.dat"), target));
  EXPECT_TRUE(platform::saveWholeFile(dir.filePath("fresh.dat"), "").saved);
  EXPECT_TRUE(QFileInfo(dir.filePath("fresh.dat")).isFile());
  EXPECT_EQ(entries(dir.path()), "fresh.dat link.dat real.dat");
}

TEST(SafeSave, WhatIsNotARegularFileIsRefusedAndLeftAsItIs) {
  QTemporaryDir dir;
  const QString device = testsupport::nullDevice(dir.path());
  const QString fifo = dir.filePath("pipe.dat");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(device, dir.filePath("null.dat")));
  ASSERT_TRUE(QFile::link(fifo, dir.filePath("pipelink.dat")));
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.dat"));
  const std::string before = entries(dir.path());
  testsupport::FifoGuard guard(fifo);
  for (const char* name : {"pipe.dat", "pipelink.dat", "null.dat", "folder.dat"}) {
    EXPECT_TRUE(platform::isNonRegularFile(dir.filePath(name))) << name;
    const platform::SaveResult result = platform::saveWholeFile(dir.filePath(name), QByteArray(100, 'x'));
    EXPECT_FALSE(result.saved) << name;
    EXPECT_EQ(result.error, QStringLiteral("Not a regular file")) << name;
  }
  EXPECT_FALSE(guard.touched());
  EXPECT_EQ(entries(dir.path()), before);
  EXPECT_TRUE(testsupport::isFifo(fifo));
  EXPECT_TRUE(testsupport::isCharDevice(device));
  EXPECT_TRUE(testsupport::isLinkTo(dir.filePath("null.dat"), device));
  EXPECT_EQ(entries(dir.filePath("folder.dat")), "");
  EXPECT_FALSE(platform::isNonRegularFile(dir.filePath("missing.dat")));
}

}  // namespace
