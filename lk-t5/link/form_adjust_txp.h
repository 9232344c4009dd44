#pragma once
// The transmit-power test window Form_Adjust_Txp: two bars for the low and
// high power tuning values, sent to the radio at every change.
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "lk-t5/link/link_window.h"

namespace lk5 {

class FormAdjustTxp : public LinkWindow {
  Q_OBJECT
 public:
  FormAdjustTxp(AppContext& ctx, LinkEnvironment env);
  void load() override;

  QLabel* Label_Low;
  QScrollBar* HScroll_L;
  QLabel* Label_L;
  QLabel* Label_High;
  QScrollBar* HScroll_H;
  QLabel* Label_H;
  QPushButton* Command_Close;
  QPushButton* Command_Help;

  // LinkView
  void setLabel(const std::string&) override {}
  void showLowPower(int value) override;
  void showHighPower(int value) override;
  void hideProgress() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool shown_ = false;
};

}  // namespace lk5
