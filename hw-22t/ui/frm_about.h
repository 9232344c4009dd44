#pragma once
// The About box: program name, version and release date.
#include <QDialog>

#include "hw-22t/ui/app_context.h"

class QLabel;
class QPushButton;

namespace hw {

class frmAbout : public QDialog {
  Q_OBJECT
 public:
  frmAbout(HwApp& app, QWidget* owner);

  QLabel* LblAbout;
  QPushButton* CmdClose;

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace hw
