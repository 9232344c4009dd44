#pragma once
// The clone window: a modal, fixed dialog with the progress label and bar,
// the start button (Read or Write, by CloneDirection) and Cancel. The transfer
// itself is CloneEngine's; this window shows what it asks and hands it the
// clicks, the close box, the port's events and the timer ticks.
#include <QDialog>
#include <functional>
#include <memory>

#include "hw-22t/link/clone_engine.h"
#include "hw-22t/link/link_services.h"
#include "hw-22t/link/link_session.h"
#include "hw-22t/ui/app_context.h"

class QEventLoop;
class QLabel;
class QProgressBar;
class QPushButton;

namespace hw {

class frmClone : public QDialog, public CloneView {
  Q_OBJECT
 public:
  frmClone(HwApp& app, const LinkServices& services, QWidget* owner);
  ~frmClone() override;

  CloneEngine& engine() { return *engine_; }
  LinkSession& session() { return *session_; }
  // After exec(): a Cancel hides the window and closes it 300 ms later; this
  // waits for that close.
  void finishPendingClose();

  QLabel* lblPercent;
  QProgressBar* prgPercent;
  QPushButton* CmdBegin;
  QPushButton* CmdCancel;

  // CloneView
  void setProgress(int value) override;
  void setLabel(const std::string& text) override;
  void setBeginEnabled(bool enabled) override;
  void portError(const std::string& description) override;
  bool askRetry(const std::string& text) override;
  void completed(const std::string& text) override;
  void hideWindow() override;
  void closeWindow() override;
  void readBand() override;
  void refreshChannel() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void showEvent(QShowEvent* event) override;

 private:
  HwApp& app_;
  std::unique_ptr<LinkSession> session_;
  std::unique_ptr<CloneEngine> engine_;
  QEventLoop* closeLoop_ = nullptr;
};

// Shows the clone window modally over the main window; returns when it has
// closed.
void runClone(HwApp& app, const LinkServices& services);
std::function<void(HwApp&)> cloneRunner(LinkServices services);

}  // namespace hw
