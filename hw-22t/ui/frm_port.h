#pragma once
// The port dialog: probes COM1 to COM20 when it opens and offers the ports
// that opened; OK takes the chosen one.
#include <QDialog>
#include <array>

#include "hw-22t/ui/app_context.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace hw {

class frmPort : public QDialog {
  Q_OBJECT
 public:
  // Loads the dialog: captions, the probe of every port, the selection.
  frmPort(HwApp& app, QWidget* owner);

  QGroupBox* Frame1;
  std::array<QRadioButton*, kComPorts> OptComPort{};
  QPushButton* CmdOK;
  QPushButton* CmdCancel;

 private:
  void onOK();

  HwApp& app_;
  QButtonGroup* group_;
};

}  // namespace hw
