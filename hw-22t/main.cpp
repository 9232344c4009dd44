#include <QApplication>

#include "hw-22t/core/ui/mdi_form.h"
#include "hw-22t/core/ui/serial_probe.h"
#include "platform/fonts.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("HW-22T"));
  platform::installCjkFallback();
  hw::MDIForm1 window;
  window.setProbePorts([] { return std::make_unique<hw::SerialProbePort>(); }, hw::WaitAtLeast);
  window.startUp();
  return app.exec();
}
