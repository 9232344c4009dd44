#pragma once
// How both programs and the test programs start: the application and the
// desktop conventions installed on it.
#include <QApplication>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/desktop.h"

namespace platform {

// The application under the desktop's key rules (installDesktopKeys), of the
// class `App` (a QApplication or a class derived from it). `argc` and `argv`
// must outlive it, as for any QApplication.
template <class App = QApplication>
std::unique_ptr<App> makeApplication(int& argc, char** argv) {
  auto app = std::make_unique<App>(argc, argv);
  installDesktopKeys(*app);
  return app;
}

// Runs the program `name`: its application (makeApplication) with the CJK
// fallback fonts and Qt's own translation for the system's language, in a
// process where a file that cannot grow past the size limit fails the write
// instead of ending the process; then
// `openMainWindow` builds and shows the main window, which lives until the
// event loop ends. Returns the event loop's exit code.
int runProgram(int& argc, char** argv, const QString& name,
               const std::function<std::unique_ptr<QWidget>()>& openMainWindow);

}  // namespace platform
