/*
 * The login box asks for an access code. Its caption, label, button texts and error text come from
 * LoginBoxTexts for the language at construction. On each show it is centred and the field is
 * focused and selected. Enter in the field moves focus to OK, and Enter on OK clicks it. OK checks
 * the code with AccessCodeMatches. Cancel and the close box both fail the login, but only the
 * close box or Escape goes through reject and sets unloadRequested_.
 */
#include "hw-22t/ui/frm_show_hide.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "hw-22t/core/hidden_band.h"
#include "hw-22t/ui/dialog_frame.h"
#include "platform/message_box.h"
#include "platform/named_widget.h"

namespace hw {

frmShowHide::frmShowHide(HwApp& app, QWidget* owner) : QDialog(owner, fixedDialogFlags()), app_(app) {
  setObjectName(QStringLiteral("frmShowHide"));
  const LoginTexts texts = LoginBoxTexts(app.core.LangCode);
  setWindowTitle(QString::fromStdString(texts.caption));
  clearDialogIcon(this);
  // Kept from construction, so the error message stays in that language even if the language
  // changes later.
  invalidText_ = QString::fromStdString(texts.invalid);

  lblLabels = new QLabel(QString::fromStdString(texts.label), this);
  lblLabels->setObjectName(QStringLiteral("lblLabels"));
  txtPassword = platform::named<QLineEdit>(this, "txtPassword");
  txtPassword->setEchoMode(QLineEdit::Password);
  txtPassword->setMaxLength(kPasswordMaxLength);
  txtPassword->setMinimumWidth(180);
  // Shown as "*" like the rest of the program's fields, not as the style's dot.
  txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
  // Routes the field's focus events to eventFilter, which selects the whole text each time the
  // field gains focus.
  txtPassword->installEventFilter(this);
  lblLabels->setBuddy(txtPassword);

  CmdOK = new QPushButton(QString::fromStdString(texts.ok), this);
  CmdOK->setObjectName(QStringLiteral("CmdOK"));
  CmdCancel = new QPushButton(QString::fromStdString(texts.cancel), this);
  CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
  // Enter in the text only moves on to OK; Enter on OK then presses it.
  for (QPushButton* b : {CmdOK, CmdCancel}) b->setMinimumWidth(90);
  // Routes OK's key presses to eventFilter so Enter on OK clicks it.
  CmdOK->installEventFilter(this);
  connect(txtPassword, &QLineEdit::returnPressed, this, [this] { CmdOK->setFocus(Qt::TabFocusReason); });
  connect(CmdOK, &QPushButton::clicked, this, &frmShowHide::onOK);
  connect(CmdCancel, &QPushButton::clicked, this, &frmShowHide::onCancel);

  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  row->addWidget(lblLabels);
  row->addWidget(txtPassword, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(CmdOK);
  buttons->addWidget(CmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 12);
  layout->setSpacing(16);
  layout->addLayout(row);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmShowHide::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  centreOnScreen(this);
  txtPassword->setFocus(Qt::OtherFocusReason);
  // Selecting after setting focus leaves the whole code highlighted, ready to be typed over.
  selectPassword();
}

bool frmShowHide::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtPassword && event->type() == QEvent::FocusIn) {
    // After the focus change has placed the cursor.
    QTimer::singleShot(0, txtPassword, [this] { selectPassword(); });
  }
  if (watched == CmdOK && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      CmdOK->click();
      // The key is consumed here, so nothing else handles it.
      return true;
    }
  }
  // All other events, on any watched object, go on to the base class.
  return QDialog::eventFilter(watched, event);
}

void frmShowHide::selectPassword() { txtPassword->selectAll(); }

void frmShowHide::onOK() {
  if (!AccessCodeMatches(txtPassword->text().toStdString(), app_.accessCode())) {
    // No icon and an empty title; the field then regains focus with its text selected so a retry
    // replaces it.
    platform::showMessage(this, platform::MsgIcon::None, QString(), invalidText_);
    txtPassword->setFocus(Qt::OtherFocusReason);
    selectPassword();
    return;
  }
  LoginSucceeded = true;
  // The field is cleared because the box is only hidden between uses, and the code must not still
  // be there next time.
  txtPassword->clear();
  // done() rather than reject() or accept(), so the reject override, and with it unloadRequested_,
  // is never reached from OK or Cancel.
  done(QDialog::Accepted);
}

void frmShowHide::onCancel() {
  LoginSucceeded = false;
  txtPassword->clear();
  done(QDialog::Rejected);
}

// QDialog calls reject for Escape and for the close box; unlike onCancel, this path leaves the
// field's text in place.
void frmShowHide::reject() {
  LoginSucceeded = false;
  unloadRequested_ = true;
  QDialog::reject();
}

}  // namespace hw
