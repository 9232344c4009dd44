#include <QApplication>

#include "lk-t5/app_windows.h"
#include "lk-t5/ui/mdi_main.h"
#include "platform/desktop.h"
#include "platform/fonts.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("LK-T5"));
  platform::installCjkFallback();
  platform::installDesktopKeys(app);
  platform::loadQtTranslation(app);
  lk5::MDImain window;
  lk5::registerAllWindows(window);
  window.startUp();
  return app.exec();
}
