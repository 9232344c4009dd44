#pragma once
// The optional features window: squelch, VOX, TOT, voice, PTT-ID, the
// flag bits of block 60 byte 3, the ANI, the read password and the working
// frequency range.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "lk-t5/features/option_bytes.h"
#include "lk-t5/features/range_rules.h"
#include "lk-t5/ui/app_context.h"

namespace lk5 {

class FrmOption : public platform::ChildWindow {
  Q_OBJECT
 public:
  explicit FrmOption(AppContext& ctx);
  void load() override;
  void unload() override;
  void activated() override;

  // Shows rows 59 to 62 and recomputes Range_Low and Range_High.
  void Load_Options();

  QGroupBox* Frame1;
  QLabel* Label_tot;
  QComboBox* Combo_TOT;
  QLabel* Label_vox;
  QComboBox* Combo_vox;
  QLabel* Label_sql;
  QComboBox* Combo_Sql;
  QLabel* Label_voice;
  QComboBox* Combo_Voice;
  QGroupBox* Frame2;
  QCheckBox* Check_Beep;
  QCheckBox* Check_STE;
  QCheckBox* Check_Roger;
  QCheckBox* Check_Save;
  QCheckBox* Check_PttOff_Code;
  QGroupBox* Frame3;
  QLabel* Label_pttID;
  QComboBox* Combo_pttID;
  QLabel* Label_ANI;
  QLineEdit* Text_ANI;
  QLabel* Label_PassWord;
  QLineEdit* Text_PASSWORD;
  QGroupBox* Frame_Freq_range;
  QLineEdit* Text_pvfo_d0;
  QLabel* Label_to;
  QLineEdit* Text_pvfo_d1;
  QLabel* Label3;
  QPushButton* Command_Close;
  QPushButton* Command_Help;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void storeByte(int byte, int value);
  void storeFlag(lk::features::OptionFlag flag, bool ticked);
  void passwordChanged();
  void aniChanged();
  void rangeFocusLost(lk::features::RangeSide side);
  void readRangeLimits();

  AppContext& ctx_;
  bool unloaded_ = false;
  bool focusingBack_ = false;
};

}  // namespace lk5
