#include "platform/safe_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

DiskFlush diskFlush = &::fdatasync;

// Writes every byte to `fd`; 0, or the error that stopped the writing.
int writeAll(int fd, QByteArrayView bytes) {
  const char* next = bytes.data();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, next, static_cast<size_t>(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    next += n;
    left -= n;
  }
  return 0;
}

// Gives the new file at `fd` the owner, the group and the mode bits of the
// file it replaces, as far as the process may: the owner and the group are
// taken over where the process may give them (as root; a user may give a
// group they belong to), and a failure to is no error. The mode bits are set
// after the owner, whose change clears the set-user and set-group bits.
// Where the group could not be kept, its bits go to a group whose members
// had only the bits of everybody else: they get no more than those.
// 0, or the error that kept the mode bits from being set.
int keepRights(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  mode_t mode = old.st_mode & 07777;
  struct stat now {};
  if (::fstat(fd, &now) != 0 || now.st_gid != old.st_gid) mode &= ~(S_IRWXG & ~((old.st_mode & S_IRWXO) << 3));
  return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

}  // namespace

DiskFlush replaceDiskFlush(DiskFlush flush) {
  const DiskFlush previous = diskFlush;
  diskFlush = flush;
  return previous;
}

bool isNonRegularFile(const QString& path) {
  const QFileInfo info(path);
  return info.exists() && !info.isFile();
}

SaveResult saveWholeFile(const QString& path, QByteArrayView bytes) {
  SaveResult result;
  // Putting the temporary file in the place of a pipe or a device would
  // replace it, and the directory of a linked device is no place for one.
  if (isNonRegularFile(path)) {
    result.error = QStringLiteral("Not a regular file");
    return result;
  }
  // The file replaced, if any: the new one gets its rights. A link is
  // followed, as the save writes into the file it names.
  // A file the process may not write is not replaced either: the rename
  // would need only the folder's rights.
  const QByteArray name = QFile::encodeName(path);
  struct stat old {};
  const bool replacing = ::stat(name.constData(), &old) == 0;
  if ((!replacing && errno != ENOENT) ||
      (replacing && ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0)) {
    result.error = qt_error_string(errno);
    return result;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    result.error = file.errorString();
    return result;
  }
  // The bytes go to the descriptor directly: Qt's buffered write reports a
  // write that stops short (a full disk, the file-size limit) without the
  // reason, and commit() would not see a failed flush of its buffer.
  const int error = writeAll(file.handle(), bytes);
  if (error != 0) {
    result.error = qt_error_string(error);
    file.cancelWriting();  // the temporary file goes when `file` does
    return result;
  }
  // commit() flushes the data to the disk as well but ignores the outcome;
  // a disk that failed to store it must not get the new file in place of
  // the old one.
  if (diskFlush(file.handle()) != 0) {
    result.error = qt_error_string(errno);
    file.cancelWriting();
    return result;
  }
  // A new file with wider rights than the old one must not take its place.
  if (const int rightsError = replacing ? keepRights(file.handle(), old) : 0; rightsError != 0) {
    result.error = qt_error_string(rightsError);
    file.cancelWriting();
    return result;
  }
  if (!file.commit()) {
    result.error = file.errorString();
    return result;
  }
  result.saved = true;
  return result;
}

QString saveFailureLines(const QString& path, const SaveResult& result) {
  return QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(path), result.error);
}

}  // namespace platform
