#pragma once
// The login box of the hidden band. It keeps the texts of the language in
// force when it was first loaded, and is only hidden between uses; its close
// box asks for it to be unloaded.
#include <QDialog>

#include "hw-22t/ui/app_context.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace hw {

class frmShowHide : public QDialog {
  Q_OBJECT
 public:
  frmShowHide(HwApp& app, QWidget* owner);

  // True after the right access code, false after Cancel or the close box.
  bool LoginSucceeded = false;
  // The box was closed by its close box: the owner unloads it.
  bool unloadRequested() const { return unloadRequested_; }

  QLabel* lblLabels;
  QLineEdit* txtPassword;
  QPushButton* CmdOK;
  QPushButton* CmdCancel;

  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onOK();
  void onCancel();
  void selectPassword();

  HwApp& app_;
  QString invalidText_;
  bool unloadRequested_ = false;
};

}  // namespace hw
