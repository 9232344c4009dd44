#pragma once
// The function-settings window: eleven lists and a check box over the
// settings block, read when the window opens and written on OK.
#include <array>

#include "hw-22t/editors/function_settings.h"
#include "hw-22t/ui/app_context.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace hw {

class frmSet : public FunctionSetWindow {
  Q_OBJECT
 public:
  explicit frmSet(HwApp& app, QWidget* parent = nullptr);

  void load() override;
  void RefreshSetFace() override;
  Qt::WindowFlags frameFlags() const override;

  std::array<QComboBox*, kSetLists> CboSet;
  std::array<QLabel*, kSetLists> LblSet;
  QCheckBox* ChkSet1;
  QGroupBox* Frame2;
  std::array<QPushButton*, 2> Command1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fillLists();
  void LoadSetData();
  void SaveSetData();
  // Item texts of a list in the current language.
  QStringList items(int list);
};

}  // namespace hw
