#pragma once
// Files for tests: whole-file reads and writes, a cap on the size of the
// files the process writes (a write past it fails as on a full disk), a disk
// that fails to store what was written to it, a guard that keeps a pipe from
// ever blocking a test, a device node that links may point at, and a plain
// user for a test run as root to act as.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <sys/resource.h>
#include <sys/types.h>
#include <thread>
#include <vector>

#include "platform/safe_save.h"

namespace testsupport {

// The whole content of a file; empty when it cannot be read.
QByteArray readAll(const QString& path);
// Makes `bytes` the whole content of a file; a failure fails the test.
void writeAll(const QString& path, const QByteArray& bytes);

// While it lives no file of this process grows past `bytes`: the write that
// would fails with EFBIG, as a full disk fails one with ENOSPC. The signal
// that would otherwise end the process is ignored meanwhile.
class FileSizeCap {
 public:
  explicit FileSizeCap(rlim_t bytes);
  ~FileSizeCap();
  FileSizeCap(const FileSizeCap&) = delete;
  FileSizeCap& operator=(const FileSizeCap&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

// While it lives every flush of a saved file's data to the disk fails with
// the error `error` (EIO: the disk could not store it).
class FailingDiskFlush {
 public:
  explicit FailingDiskFlush(int error);
  ~FailingDiskFlush();
  FailingDiskFlush(const FailingDiskFlush&) = delete;
  FailingDiskFlush& operator=(const FailingDiskFlush&) = delete;
  int flushes() const;  // how many flushes failed meanwhile

 private:
  platform::DiskFlush old_ = nullptr;
};

// Watches the pipe at `path` while it lives. Whenever the test's process has
// it open (or is blocked opening it) for reading or writing, the guard opens
// the other end, so a test of code that should never open it fails on
// touched() instead of hanging.
class FifoGuard {
 public:
  explicit FifoGuard(const QString& path);
  ~FifoGuard();
  FifoGuard(const FifoGuard&) = delete;
  FifoGuard& operator=(const FifoGuard&) = delete;
  bool touched() const { return touched_; }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<bool> touched_{false};
  std::thread thread_;
};

// A character device that behaves as /dev/null, for links to point at: a
// node of its own in `dir` when the process may make one, so a broken save
// could only ever harm that node; otherwise /dev/null itself.
QString nullDevice(const QString& dir);

// While it lives, a process run as root acts as a plain user: user and group
// kPlainId, in no other group, without root's rights to files. A process run
// as a user already stays as it is. The user is `plainUid()` / `plainGid()`.
class AsPlainUser {
 public:
  static constexpr uid_t kPlainId = 12345;
  AsPlainUser();
  ~AsPlainUser();
  AsPlainUser(const AsPlainUser&) = delete;
  AsPlainUser& operator=(const AsPlainUser&) = delete;

 private:
  bool wasRoot_ = false;
  gid_t oldGid_ = 0;
  std::vector<gid_t> oldGroups_;
};
uid_t plainUid();
gid_t plainGid();
// Gives the file at `path` to the plain user (and `gid`, by default theirs);
// a failure fails the test. Run as a user, only a group of theirs is given.
void giveToPlainUser(const QString& path, gid_t gid = plainGid());

// True when `path` (not followed if a link) is a pipe / a character device
// / a link naming `target`.
bool isFifo(const QString& path);
bool isCharDevice(const QString& path);
bool isLinkTo(const QString& path, const QString& target);

}  // namespace testsupport
