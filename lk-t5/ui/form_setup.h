/*
 * Declares the port window, which picks one of COM1 to COM8 into the core's Com_Port.
 */
#pragma once
// The port window: COM1 to COM8.
#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "lk-t5/ui/app_context.h"

namespace lk5 {

class FormSetup : public platform::ChildWindow {
  Q_OBJECT
 public:
  explicit FormSetup(AppContext& ctx);
  void load() override;
  void confirm();

  QGroupBox* Frame1;
  // Option[n-1] is the button for COMn, which has id n in group_.
  std::array<QRadioButton*, 8> Option{};
  QPushButton* Command_ok;
  QPushButton* Command1;

 private:
  AppContext& ctx_;
  QButtonGroup* group_;
};

}  // namespace lk5
