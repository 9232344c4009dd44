/*
 * Starts the given path as a detached program with no arguments, but only when it is an executable
 * file.
 */
#include "lk-t5/ui/system_info.h"

#include <QFileInfo>
#include <QProcess>

namespace lk5 {

bool NoSystemInfoTool::start(const QString& path) {
  if (!QFileInfo(path).isExecutable()) return false;
  return QProcess::startDetached(path, {});
}

}  // namespace lk5
