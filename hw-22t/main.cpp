#include <memory>

#include "hw-22t/editors/editor_windows.h"
#include "hw-22t/link/frm_clone.h"
#include "hw-22t/link/frm_test_mode.h"
#include "hw-22t/ui/mdi_form.h"
#include "hw-22t/ui/serial_probe.h"
#include "platform/start_up.h"

int main(int argc, char** argv) {
  return platform::runProgram(argc, argv, QStringLiteral("HW-22T"), [] {
    hw::WindowFactories windows = hw::editorWindows();
    windows.clone = hw::cloneRunner(hw::qtLinkServices());
    windows.testMode = hw::testModeRunner(hw::qtLinkServices());
    auto window = std::make_unique<hw::MDIForm1>(windows);
    window->setProbePorts([] { return std::make_unique<hw::SerialProbePort>(); }, hw::WaitAtLeast);
    window->startUp();
    return window;
  });
}
