#pragma once
// What the three link windows share: the session (port, timers, engine) they
// own, and the view side of the engine (boxes, progress bar, label, closing).
#include <QPointer>
#include <QProgressBar>
#include <memory>

#include "lk-t5/link/link_windows.h"
#include "lk-t5/ui/app_context.h"

namespace lk5 {

class LinkWindow : public platform::ChildWindow, public lk::LinkView {
  Q_OBJECT
 public:
  LinkWindow(AppContext& ctx, lk::LinkKind kind, LinkEnvironment env);
  ~LinkWindow() override;

  // The close box, a reload and the program's exit end a running transfer
  // here: the session goes, nothing more is sent.
  void unload() override;

  // The engine while the window is loaded (nullptr after its unload).
  lk::Link_Engine* engine() { return session_ ? &session_->engine() : nullptr; }
  lk::LinkSession* session() { return session_.get(); }

  QProgressBar* ProgressBar1;

  // LinkView
  void showMessage(const std::string& title, const std::string& text) override;
  void setProgress(int value) override;
  void closeWindow() override;

 protected:
  AppContext& ctx_;

 private:
  void postClose();

  std::unique_ptr<lk::LinkSession> session_;
  int boxes_ = 0;  // message boxes showing (each runs its own event loop)
  bool closePending_ = false;
};

}  // namespace lk5
