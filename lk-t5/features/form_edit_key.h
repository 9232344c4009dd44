#pragma once
// The side-key window: the functions of side keys 2 and 3 on a short and a
// long press (block 60 bytes 8..11), with a picture marking the key whose
// list has the focus.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "lk-t5/ui/app_context.h"

namespace lk5 {

class FormEditKey : public platform::ChildWindow {
  Q_OBJECT
 public:
  explicit FormEditKey(AppContext& ctx);
  void load() override;
  void activated() override;

  // Shows bytes 8 to 11.
  void Load_Keys();

  QGroupBox* Frame_pf1;
  QLabel* Label_PF1_s;
  QComboBox* Combo_pf1_S;
  QLabel* Label_PF1_L;
  QComboBox* Combo_pf1_L;
  QGroupBox* Frame_pf2;
  QLabel* Label_PF2_S;
  QComboBox* Combo_PF2_S;
  QLabel* Label_PF2_L;
  QComboBox* Combo_PF2_L;
  QLabel* Picture1;
  QLabel* Picture2;
  QPushButton* Command_Close;
  QPushButton* Command_help;

 private:
  void focusMoved(QWidget* now);
  std::array<QComboBox*, 4> lists() const { return {Combo_pf1_S, Combo_pf1_L, Combo_PF2_S, Combo_PF2_L}; }

  AppContext& ctx_;
};

}  // namespace lk5
