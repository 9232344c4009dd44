#include "platform/start_up.h"

#include "platform/fonts.h"

namespace platform {

int runProgram(int& argc, char** argv, const QString& name,
               const std::function<std::unique_ptr<QWidget>()>& openMainWindow) {
  const std::unique_ptr<QApplication> app = makeApplication(argc, argv);
  QApplication::setApplicationName(name);
  installCjkFallback();
  loadQtTranslation(*app);
  // The main window goes before the application does.
  const std::unique_ptr<QWidget> window = openMainWindow();
  return QApplication::exec();
}

}  // namespace platform
