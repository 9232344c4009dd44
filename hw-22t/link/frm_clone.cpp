/*
 * Gives CloneEngine its Qt window. The constructor builds the dialog and routes the LinkSession's
 * receive and tick events and the two button clicks into the engine. The CloneView methods turn
 * the engine's requests into widget changes and message boxes. The close event, reject and the
 * destructor all call Form_Unload. runClone runs the dialog modally, then waits in a nested event
 * loop for the delayed close that a Cancel leaves behind.
 */
#include "hw-22t/link/frm_clone.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "hw-22t/core/text_ids.h"
#include "hw-22t/ui/dialog_frame.h"
#include "platform/message_box.h"
#include "platform/named_widget.h"
#include "platform/qt_serial_port.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "platform/twips_layout.h"

namespace hw {

using platform::qs;

LinkServices qtLinkServices() {
  // One timer service, kept for the program's lifetime, serves every clone window; each call
  // creates a new QtSerialPort.
  static platform::QtTimerService timers;
  return {[] { return std::unique_ptr<platform::SerialPort>(std::make_unique<platform::QtSerialPort>()); }, &timers};
}

frmClone::frmClone(HwApp& app, const LinkServices& services, QWidget* owner)
    : QDialog(owner, fixedDialogFlags()), app_(app) {
  setObjectName(QStringLiteral("frmClone"));
  setModal(true);
  clearDialogIcon(this);

  lblPercent = platform::named<QLabel>(this, "lblPercent");
  platform::placeTwips(lblPercent, 1080, 120, 2655, 240);
  lblPercent->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  prgPercent = platform::named<QProgressBar>(this, "prgPercent");
  platform::placeTwips(prgPercent, 360, 480, 4005, 375);
  prgPercent->setTextVisible(false);
  prgPercent->setMinimum(0);
  CmdBegin = platform::named<QPushButton>(this, "CmdBegin");
  platform::placeTwips(CmdBegin, 960, 1200, 1095, 375);
  CmdCancel = platform::named<QPushButton>(this, "CmdCancel");
  platform::placeTwips(CmdCancel, 2520, 1200, 1095, 375);
  // 4680 twips wide and 2200 high outside; the client area is what remains
  // inside the frame and the caption.
  setFixedSize(platform::twipsToPx(4590), platform::twipsToPx(1815));

  // The session comes first because the engine keeps a reference to it. The handlers are set only
  // after the engine exists, since their lambdas dereference engine_.
  session_ = std::make_unique<LinkSession>(services.makePort(), *services.timers);
  engine_ = std::make_unique<CloneEngine>(app.core, &app.channelWindow().cells(), *session_, *this);
  session_->setHandlers({.onReceive = [this] { engine_->OnReceive(); },
                         .onError = {},
                         .onTick = [this](LinkTimer t) { engine_->Tick(t); },
                         .onLineState = {}});
  connect(CmdBegin, &QPushButton::clicked, this, [this] { engine_->CmdBegin_Click(); });
  connect(CmdCancel, &QPushButton::clicked, this, [this] { engine_->CmdCancel_Click(); });

  // Opening (RefreshCloneFace).
  const bool write = app.core.CloneDirection == kCloneWrite;
  setWindowTitle(app.resText(write ? kText1247WriteDataToRadio : kText1246ReadDataFromRadio));
  // The bar counts data steps only: 131 for a read, 116 for a write.
  prgPercent->setMaximum(hw::LastStep(write ? kCloneWrite : kCloneRead) - 1);
  CmdBegin->setText(app.resText(write ? kText1117Write : kText1116Read));
  CmdCancel->setText(app.resText(kText1157Cancel));
  platform::fitTwips(this);
  // Called last, so the engine starts from a face that is already titled and labelled.
  engine_->Form_Load();
}

frmClone::~frmClone() {
  // After this body the members are destroyed in reverse order, engine_ before session_, so the
  // engine never outlives the LinkIo it refers to.
  engine_->Form_Unload();
  session_->detach();
}

void frmClone::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CmdBegin->setFocus(Qt::OtherFocusReason);
}

void frmClone::setProgress(int value) { prgPercent->setValue(value); }
void frmClone::setLabel(const std::string& text) {
  lblPercent->setText(qs(text));
  // The progress text changes as the transfer runs; the window makes room
  // for it where the font needs more than the design gives.
  const QSize need = platform::textNeed(lblPercent);
  // The window is refitted only when the new text no longer fits the label.
  if (need.width() > lblPercent->width() || need.height() > lblPercent->height()) platform::fitTwips(this);
}
void frmClone::setBeginEnabled(bool enabled) { CmdBegin->setEnabled(enabled); }

void frmClone::portError(const std::string& description) {
  platform::showMessage(this, platform::MsgIcon::Exclamation, QStringLiteral("HW-22T"), qs(description));
}

bool frmClone::askRetry(const std::string& text) {
  return platform::showMessage(this, platform::MsgIcon::Critical, QStringLiteral("Error"), qs(text),
                               platform::MsgButtons::RetryCancel) == platform::MsgResult::Retry;
}

void frmClone::completed(const std::string& text) {
  platform::showMessage(this, platform::MsgIcon::Information, QStringLiteral("HW-22T"), qs(text));
}

void frmClone::hideWindow() { hide(); }

void frmClone::closeWindow() {
  // Ends finishPendingClose's nested loop when one is running; done() ends exec() when the dialog
  // is still running.
  if (closeLoop_) closeLoop_->quit();
  done(QDialog::Accepted);
}

// Returns at once when the engine has already closed or the window is still visible. Otherwise it
// runs a nested event loop until closeWindow quits it.
void frmClone::finishPendingClose() {
  if (engine_->closed()) return;
  if (isVisible()) return;  // not hidden by a Cancel: the owner closes it
  QEventLoop loop;
  closeLoop_ = &loop;
  loop.exec();
  closeLoop_ = nullptr;
}

void frmClone::readBand() { app_.readBand(); }
void frmClone::refreshChannel() { app_.channelWindow().RefreshChannel(); }

void frmClone::closeEvent(QCloseEvent* event) {
  // QDialog's close event calls reject(), so one click on the close box runs Form_Unload twice,
  // and the destructor runs it again.
  engine_->Form_Unload();
  QDialog::closeEvent(event);
}

void frmClone::reject() {
  // Reached by the close box (QDialog's close event rejects); Esc has no part
  // in this window and never gets here.
  engine_->Form_Unload();
  QDialog::reject();
}

void runClone(HwApp& app, const LinkServices& services) {
  // The window lives on this stack frame; it is destroyed only after any pending close has
  // finished.
  frmClone window(app, services, app.mainWidget());
  window.exec();
  window.finishPendingClose();
}

std::function<void(HwApp&)> cloneRunner(LinkServices services) {
  // The services are captured by value, so the runner keeps its own copy.
  return [services](HwApp& app) { runClone(app, services); };
}

}  // namespace hw
