#include "platform/start_up.h"

#include <csignal>

#include "platform/fonts.h"

namespace platform {

int runProgram(int& argc, char** argv, const QString& name,
               const std::function<std::unique_ptr<QWidget>()>& openMainWindow) {
  // A write past the process's file-size limit would otherwise end the
  // program with every unsaved edit; ignored, the write fails with EFBIG and
  // the save reports it like a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::unique_ptr<QApplication> app = makeApplication(argc, argv);
  QApplication::setApplicationName(name);
  installCjkFallback();
  loadQtTranslation(*app);
  // The main window goes before the application does.
  const std::unique_ptr<QWidget> window = openMainWindow();
  return QApplication::exec();
}

}  // namespace platform
