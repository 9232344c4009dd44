#pragma once
// The DTMF window: pre-time, interval and duration (block 60 bytes 5..7)
// and the side tone (bit 6 of byte 3).
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "lk-t5/ui/app_context.h"

namespace lk5 {

class FrmDtmf : public platform::ChildWindow {
  Q_OBJECT
 public:
  explicit FrmDtmf(AppContext& ctx);
  void load() override;
  void activated() override;

  // Shows bytes 5, 6, 7 and bit 6 of byte 3.
  void Load_Dtmf();

  QGroupBox* Frame1;
  QLabel* Label_First_Delay;
  QComboBox* Combo_First_delay;
  QLabel* Label_Dtmf_Space;
  QComboBox* Combo_DTMF_SPACE;
  QLabel* Label_Dtmf_Delay;
  QComboBox* Combo_DTMF_DELAY;
  QCheckBox* Check_dtmfST;
  QPushButton* Command_Close;
  QPushButton* Command_help;

 private:
  AppContext& ctx_;
};

}  // namespace lk5
