/*
 * Starts the program: it builds the main window, registers every window kind, supplies the serial
 * probe port and the wait after each probe, and runs the window's start-up.
 */
#include <memory>

#include "hw-22t/app_windows.h"
#include "hw-22t/ui/mdi_form.h"
#include "hw-22t/ui/serial_probe.h"
#include "platform/start_up.h"

int main(int argc, char** argv) {
  return platform::runProgram(argc, argv, QStringLiteral("HW-22T"), [] {
    auto window = std::make_unique<hw::MDIForm1>();
    hw::registerAllWindows(*window);
    window->setProbePorts([] { return std::make_unique<hw::SerialProbePort>(); }, hw::WaitAtLeast);
    window->startUp();
    return window;
  });
}
