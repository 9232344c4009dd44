#pragma once
// The model dialog: a model (VHF, UHF) and one of its frequency ranges make
// a model code; changing it, once confirmed, clears all data.
#include <QDialog>
#include <array>

#include "hw-22t/ui/app_context.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace hw {

class frmModel : public QDialog {
  Q_OBJECT
 public:
  frmModel(HwApp& app, QWidget* owner);

  std::array<QComboBox*, 2> CboModel{};  // 0 the model list, 1 the range list
  QLabel* Label1;
  QLabel* Label2;
  std::array<QPushButton*, 2> Command1{};  // 0 OK, 1 Cancel

  // The code the dialog opened with.
  int startCode() const { return startCode_; }

 private:
  void RefreshModelFace();
  void modelClicked();
  void onOK();
  // The selected item, or -1 when the field holds typed text.
  static int selectedItem(const QComboBox* combo);

  HwApp& app_;
  int startCode_ = 0;
};

}  // namespace hw
