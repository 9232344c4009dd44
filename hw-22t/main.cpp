#include <QApplication>

#include "hw-22t/ui/mdi_form.h"
#include "hw-22t/ui/serial_probe.h"
#include "hw-22t/editors/editor_windows.h"
#include "hw-22t/link/frm_clone.h"
#include "hw-22t/link/frm_test_mode.h"
#include "platform/desktop.h"
#include "platform/fonts.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("HW-22T"));
  platform::installCjkFallback();
  platform::installDesktopKeys(app);
  platform::loadQtTranslation(app);
  hw::WindowFactories windows = hw::editorWindows();
  windows.clone = hw::cloneRunner(hw::qtLinkServices());
  windows.testMode = hw::testModeRunner(hw::qtLinkServices());
  hw::MDIForm1 window(windows);
  window.setProbePorts([] { return std::make_unique<hw::SerialProbePort>(); }, hw::WaitAtLeast);
  window.startUp();
  return app.exec();
}
