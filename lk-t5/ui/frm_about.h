/*
 * Declares the About box, a fixed-size child window whose OK button closes it and whose second
 * button starts the system information tool.
 */
#pragma once
// The About box.
#include <QLabel>
#include <QPushButton>

#include "lk-t5/ui/app_context.h"

namespace lk5 {

class FrmAbout : public platform::ChildWindow {
  Q_OBJECT
 public:
  explicit FrmAbout(AppContext& ctx);
  void load() override;
  Qt::WindowFlags frameFlags() const override;
  void broughtToFront() override;
  // Slot for the System Info button; it shows a message when the tool cannot be found or started.
  void StartSysInfo();

  QLabel* picIcon;
  QLabel* lblTitle;
  QLabel* lblVersion;
  QLabel* lblDescription;
  QFrame* Line1;
  QLabel* lblDisclaimer;
  QPushButton* cmdOK;
  QPushButton* cmdSysInfo;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  AppContext& ctx_;
};

}  // namespace lk5
