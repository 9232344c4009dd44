#include "platform/safe_save.h"

#include <QFileInfo>
#include <QSaveFile>

namespace platform {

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
  // The flush is checked on its own: commit() flushes the write buffer too,
  // but does not see a failure there and would put a short file in place.
  const bool written = file.write(bytes.data(), bytes.size()) == bytes.size() && file.flush();
  if (!written) {
    result.error = file.errorString();
    file.cancelWriting();  // the temporary file goes when `file` does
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
