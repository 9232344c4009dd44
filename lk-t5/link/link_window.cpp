#include "lk-t5/link/link_window.h"

#include <QMetaObject>

#include "platform/message_box.h"
#include "platform/named_widget.h"

namespace lk5 {

LinkWindow::LinkWindow(AppContext& ctx, lk::LinkKind kind, LinkEnvironment env) : ctx_(ctx) {
  ProgressBar1 = platform::named<QProgressBar>(this, "ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
  session_ = std::make_unique<lk::LinkSession>(kind, ctx.core, *this, env.makePort, *env.timers);
}

LinkWindow::~LinkWindow() { session_.reset(); }

void LinkWindow::unload() { session_.reset(); }

void LinkWindow::showMessage(const std::string& title, const std::string& text) {
  ++boxes_;
  platform::showMessage(ctx_.mainWidget(), platform::MsgIcon::Exclamation, QString::fromStdString(title),
                        QString::fromStdString(text));
  --boxes_;
  // A close asked for while the box was up waits until the step that showed
  // the box has returned.
  if (closePending_ && boxes_ == 0) postClose();
}

void LinkWindow::setProgress(int value) { ProgressBar1->setValue(value); }

// The engine asks from inside one of its steps: the window (and the session
// with it) goes from the event loop, never while the step still runs.
void LinkWindow::closeWindow() {
  closePending_ = true;
  if (boxes_ == 0) postClose();
}

void LinkWindow::postClose() {
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Only while this copy is still the open one: a reopened window of the
        // same kind must not be closed by its predecessor's request.
        if (!closePending_ || boxes_ > 0 || !host() || host()->window(kind()) != this) return;
        closePending_ = false;
        platform::ChildWindow::closeWindow();
      },
      Qt::QueuedConnection);
}

}  // namespace lk5
