#pragma once
// The embedded-message window: two lines of up to 32 characters in blocks
// 48 to 51. It has no open flag, so a language switch leaves it as it is.
#include <QLineEdit>
#include <QPushButton>

#include "lk-t5/ui/app_context.h"

namespace lk5 {

class FormEditMessage : public platform::ChildWindow {
  Q_OBJECT
 public:
  explicit FormEditMessage(AppContext& ctx);
  void load() override;
  void activated() override;

  // Shows both lines; stores nothing.
  void Load_Messages();

  QLineEdit* Text_MS1;
  QLineEdit* Text_MS2;
  QPushButton* Command_Close;
  QPushButton* Command_help;

 private:
  void storeLine(int line);
  AppContext& ctx_;
};

}  // namespace lk5
