#include "platform/safe_save.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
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
  if (!file.commit()) {
    result.error = file.errorString();
    return result;
  }
  result.saved = true;
  return result;
}

}  // namespace platform
