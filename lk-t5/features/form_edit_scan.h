#pragma once
// The scan window: priority mode and channel, look-back times, revert
// channel, dropout delay and TX dwell time (block 22 bytes 0..8). It has no
// open flag, so a language switch leaves it as it is.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "lk-t5/ui/app_context.h"

namespace lk5 {

class FormEditScan : public platform::ChildWindow {
  Q_OBJECT
 public:
  explicit FormEditScan(AppContext& ctx);
  void load() override;
  void activated() override;

  // Shows bytes 0 to 8; rebuilds the revert list for the mode shown.
  void Load_Scan();

  QLabel* Label_pri;
  QComboBox* Combo_pri;
  QLabel* Label_prich;
  QLineEdit* Text_prich;
  QLabel* Label_BA;
  QComboBox* Combo_BA;
  QLabel* Label_BB;
  QComboBox* Combo_BB;
  QLabel* Label_BC;
  QComboBox* Combo_BC;
  QLabel* Label_RYC;
  QComboBox* Combo_RYC;
  QLabel* Label_TYC;
  QComboBox* Combo_TYC;
  QPushButton* Command_close;
  QPushButton* Command_help;

 private:
  void modeChosen();
  void revertChosen();
  void priorityChannelChanged();
  void applyModeEnabling(int mode);
  std::uint8_t scanByte(int byte) const;
  void setScanByte(int byte, int value);

  AppContext& ctx_;
};

}  // namespace lk5
