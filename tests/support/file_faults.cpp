/*
 * Test helpers that make file operations fail or behave unusually, each guard undoing its change
 * when it goes. FileSizeCap lowers the soft file size limit and ignores SIGXFSZ, FailingDiskFlush
 * swaps the platform's disk flush for one that fails and counts its calls, and FifoGuard runs a
 * thread that opens the far end of a pipe whenever someone holds one end. AsPlainUser drops root's
 * effective ids and groups, and the remaining functions read, write and inspect files without
 * following links.
 */
#include "tests/support/file_faults.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace testsupport {

QByteArray readAll(const QString& path) {
  QFile f(path);
  // An empty file and one that cannot be opened both give an empty array.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(f.write(bytes), bytes.size()) << path.toStdString();
}

FileSizeCap::FileSizeCap(rlim_t bytes) {
  ::getrlimit(RLIMIT_FSIZE, &old_);
  // Ignoring SIGXFSZ makes a write past the cap fail with EFBIG instead of ending the process.
  oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  // Only the soft limit is lowered; the hard limit is copied from old_, so the destructor can
  // raise the soft limit back.
  rlimit cap = old_;
  cap.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &cap);
}

FileSizeCap::~FileSizeCap() {
  ::setrlimit(RLIMIT_FSIZE, &old_);
  std::signal(SIGXFSZ, oldHandler_);
}

namespace {

int flushError = 0;
int failedFlushes = 0;

// A plain function pointer carries no state, so the error and the count live at file scope, shared
// by any guards alive at once.
int failFlush(int) {
  ++failedFlushes;
  errno = flushError;
  return -1;
}

}  // namespace

FailingDiskFlush::FailingDiskFlush(int error) {
  flushError = error;
  failedFlushes = 0;
  old_ = platform::replaceDiskFlush(&failFlush);
}

FailingDiskFlush::~FailingDiskFlush() { platform::replaceDiskFlush(old_); }

int FailingDiskFlush::flushes() const { return failedFlushes; }

FifoGuard::FifoGuard(const QString& path) {
  thread_ = std::thread([this, name = QFile::encodeName(path)] {
    // Each pass tries both ends and then sleeps 5 ms, so the loop sees stop_ within about one
    // pass.
    while (!stop_) {
      // Opening the write end without blocking succeeds only while someone
      // has the read end open.
      int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        touched_ = true;
        ::close(fd);
      }
      // With the read end open, a read sees end of file unless someone has
      // the write end open.
      fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
      if (fd >= 0) {
        char buf[256];
        // Data, or -1 such as EAGAIN when a writer holds the pipe with nothing written, both count
        // as touched; only 0, end of file with no writer, does not.
        if (::read(fd, buf, sizeof buf) != 0) touched_ = true;
        ::close(fd);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
}

FifoGuard::~FifoGuard() {
  stop_ = true;
  thread_.join();
}

QString nullDevice(const QString& dir) {
  const QString own = dir + QStringLiteral("/null-device");
  // Making a device node needs privilege; when mknod fails the shared /dev/null is given instead.
  if (::mknod(QFile::encodeName(own).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0) return own;
  return QStringLiteral("/dev/null");
}

AsPlainUser::AsPlainUser() {
  // A process that is not root changes nothing and restores nothing.
  if (::geteuid() != 0) return;
  wasRoot_ = true;
  // Groups and the group id are changed before the user id, since after giving up root the process
  // could no longer change them.
  oldGid_ = ::getegid();
  // getgroups with 0 gives only the count; the second call fills the list and trims it to what it
  // returned.
  oldGroups_.resize(static_cast<size_t>(::getgroups(0, nullptr)));
  oldGroups_.resize(static_cast<size_t>(::getgroups(static_cast<int>(oldGroups_.size()), oldGroups_.data())));
  // The saved user stays root, so the rights come back when the guard goes.
  EXPECT_TRUE(::setgroups(0, nullptr) == 0 && ::setegid(kPlainId) == 0 && ::seteuid(kPlainId) == 0)
      << "could not act as user " << kPlainId;
}

AsPlainUser::~AsPlainUser() {
  if (!wasRoot_) return;
  // The reverse order: root's user id first, which gives back the right to restore the group id
  // and the groups.
  EXPECT_EQ(::seteuid(0), 0);
  EXPECT_EQ(::setegid(oldGid_), 0);
  EXPECT_EQ(::setgroups(oldGroups_.size(), oldGroups_.data()), 0);
}

// This tests the real user id, so inside AsPlainUser a run as root still gives kPlainId.
uid_t plainUid() { return ::getuid() == 0 ? AsPlainUser::kPlainId : ::getuid(); }
gid_t plainGid() { return ::getuid() == 0 ? AsPlainUser::kPlainId : ::getgid(); }

void giveToPlainUser(const QString& path, gid_t gid) {
  ASSERT_EQ(::chown(QFile::encodeName(path).constData(), plainUid(), gid), 0) << path.toStdString();
}

namespace {

bool lstatIs(const QString& path, mode_t type) {
  struct stat st {};
  // lstat reports a link itself rather than what it names; a path that does not exist gives false.
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

}  // namespace

bool isFifo(const QString& path) { return lstatIs(path, S_IFIFO); }
bool isCharDevice(const QString& path) { return lstatIs(path, S_IFCHR); }
bool isLinkTo(const QString& path, const QString& target) {
  // Both sides are compared as absolute paths, so a relative target names the same file.
  return lstatIs(path, S_IFLNK) && QFileInfo(path).symLinkTarget() == QFileInfo(target).absoluteFilePath();
}

}  // namespace testsupport
