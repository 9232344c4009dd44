/*
 * Runs the program under the name LK-T5 with a main window that has every window kind registered
 * before it starts up.
 */
#include <memory>

#include "lk-t5/app_windows.h"
#include "lk-t5/ui/mdi_main.h"
#include "platform/start_up.h"

int main(int argc, char** argv) {
  return platform::runProgram(argc, argv, QStringLiteral("LK-T5"), [] {
    auto window = std::make_unique<lk5::MDImain>();
    lk5::registerAllWindows(*window);
    window->startUp();
    return window;
  });
}
