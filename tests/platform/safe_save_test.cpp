// Whole-file saves: a failure anywhere keeps the old file, only regular
// files are ever replaced, and a new file has the old one's rights.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

struct stat statOf(const QString& path) {
  struct stat st {};
  EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
  return st;
}

// Sets the umask while it lives.
class Umask {
 public:
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }

 private:
  mode_t old_;
};

// Run as root: a save neither widens a file's rights (0444 to 0644, 0000 to
// 0600) nor takes it from its owner, whatever the umask; a link's target
// keeps its own. A new name gets what a new file gets.
TEST(SafeSave, ANewFileHasTheOldOnesModeOwnerAndGroupExactly) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  constexpr uid_t owner = 12345;
  constexpr gid_t group = 12346;
  for (const mode_t mask : {mode_t(0), mode_t(077)}) {
    for (const mode_t mode : {0444, 0000, 0200, 0640, 0604, 0666, 06750, 01777}) {
      QTemporaryDir dir;
      const QString old = dir.filePath("old.dat");
      const QString target = dir.filePath("target.dat");
      for (const QString& path : {old, target}) {
        writeAll(path, "old");
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), owner, group), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
      }
      ASSERT_TRUE(QFile::link(target, dir.filePath("link.dat")));
      {
        const Umask umask(mask);
        ASSERT_TRUE(platform::saveWholeFile(old, "new").saved) << std::oct << mode;
        ASSERT_TRUE(platform::saveWholeFile(dir.filePath("link.dat"), "new").saved) << std::oct << mode;
        ASSERT_TRUE(platform::saveWholeFile(dir.filePath("fresh.dat"), "new").saved);
      }
      for (const QString& path : {old, target}) {
        const struct stat st = statOf(path);
        EXPECT_EQ(st.st_mode & 07777, mode) << std::oct << mode << " umask " << mask;
        EXPECT_EQ(st.st_uid, owner) << std::oct << mode;
        EXPECT_EQ(st.st_gid, group) << std::oct << mode;
        EXPECT_EQ(readAll(path), "new");
      }
      EXPECT_TRUE(testsupport::isLinkTo(dir.filePath("link.dat"), target));
      const struct stat fresh = statOf(dir.filePath("fresh.dat"));
      EXPECT_EQ(fresh.st_mode & 07777, 0666 & ~mask) << std::oct << mask;
      EXPECT_EQ(fresh.st_uid, 0u);
      EXPECT_EQ(entries(dir.path()), "fresh.dat link.dat old.dat target.dat");
    }
  }
}

// A plain user keeps the mode where the group is theirs. Where it is a group
// they are not in, the new file's group is theirs, and that group gets no
// more than everybody else had. A file they may not write stays as it was.
TEST(SafeSave, AUsersNewFileGivesNoOneMoreRightsThanTheOldOne) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to a group not one's own needs root";
  struct Case {
    mode_t mode;
    gid_t group;
    bool saved;
    mode_t newMode;
    gid_t newGroup;
  };
  const gid_t own = testsupport::plainGid();
  const Case cases[] = {
      {0640, own, true, 0640, own}, {0604, own, true, 0604, own}, {0664, 0, true, 0644, own},
      {0660, 0, true, 0600, own},   {0672, 0, true, 0622, own},   {0444, own, false, 0444, own},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    testsupport::giveToPlainUser(dir.path());
    const QString path = dir.filePath("old.dat");
    writeAll(path, "old");
    testsupport::giveToPlainUser(path, c.group);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.mode), 0);
    {
      const testsupport::AsPlainUser user;
      EXPECT_EQ(platform::saveWholeFile(path, "new").saved, c.saved) << std::oct << c.mode;
    }
    const struct stat st = statOf(path);
    EXPECT_EQ(st.st_mode & 07777, c.newMode) << std::oct << c.mode;
    EXPECT_EQ(st.st_uid, testsupport::plainUid()) << std::oct << c.mode;
    EXPECT_EQ(st.st_gid, c.newGroup) << std::oct << c.mode;
    EXPECT_EQ(readAll(path), c.saved ? "new" : "old") << std::oct << c.mode;
    EXPECT_EQ(entries(dir.path()), "old.dat") << std::oct << c.mode;
  }
}

}  // namespace
