/*
 * Builds the About box with fixed twip positions and fills its texts from the shared About_Texts
 * when it loads. OK closes the box, and Enter, Return or Esc press it through keyPressEvent. The
 * System Info button asks the context's tool to find and start the system information program, and
 * shows a message when that fails. A focus filter on that button moves the default-button state
 * between the two buttons.
 */
#include "lk-t5/ui/frm_about.h"

#include <QKeyEvent>

#include "lk-t5/ui/system_info.h"
#include "platform/fonts.h"
#include "platform/message_box.h"
#include "platform/named_widget.h"
#include "platform/twips.h"
#include "platform/twips_layout.h"

namespace lk5 {

FrmAbout::FrmAbout(AppContext& ctx) : ctx_(ctx) {
  setObjectName(kinds::About);
  picIcon = platform::named<QLabel>(this, "picIcon");
  lblTitle = platform::named<QLabel>(this, "lblTitle");
  lblVersion = platform::named<QLabel>(this, "lblVersion");
  lblDescription = platform::named<QLabel>(this, "lblDescription");
  Line1 = platform::named<QFrame>(this, "Line1");
  lblDisclaimer = platform::named<QLabel>(this, "lblDisclaimer");
  cmdOK = platform::named<QPushButton>(this, "cmdOK");
  cmdSysInfo = platform::named<QPushButton>(this, "cmdSysInfo");

  // The icon comes from the Qt resource and is drawn at 32 by 32 pixels.
  picIcon->setPixmap(QIcon(QStringLiteral(":/lk5/icon.png")).pixmap(32, 32));
  lblTitle->setFont(platform::cjkFont(QStringLiteral("宋体"), 10.5));
  lblDescription->setFont(platform::cjkFont(QStringLiteral("隶书"), 12));
  lblDescription->setFrameStyle(QFrame::Box | QFrame::Plain);
  lblDescription->setStyleSheet(QStringLiteral("color: #000080;"));
  // Word wrap lets the longer texts fill their fixed boxes.
  lblDescription->setWordWrap(true);
  lblDisclaimer->setWordWrap(true);
  lblTitle->setWordWrap(true);
  Line1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  Line1->setLineWidth(1);

  platform::placeTwips(picIcon, 240, 240, 540, 540);
  platform::placeTwips(lblTitle, 1050, 240, 4400, 480);
  platform::placeTwips(lblVersion, 1050, 780, 4400, 225);
  platform::placeTwips(lblDescription, 1050, 1125, 4400, 1170);
  platform::placeTwips(Line1, 225, 2430, 5310, 30);
  platform::placeTwips(lblDisclaimer, 255, 2625, 3200, 825);
  platform::placeTwips(cmdOK, 3500, 2625, 2040, 345);
  platform::placeTwips(cmdSysInfo, 3500, 3075, 2040, 345);
  // The captions must fit the fixed box.
  QFont small = cmdSysInfo->font();
  small.setPointSizeF(8);
  cmdOK->setFont(small);
  cmdSysInfo->setFont(small);

  // OK is the box's default button: Enter that no focused button takes, and
  // Esc from anywhere in the box, press it (keyPressEvent). While System Info
  // has the focus Enter presses that one, and OK is not drawn as the default.
  cmdOK->setDefault(true);
  // The filter watches only System Info's focus changes; see eventFilter.
  cmdSysInfo->installEventFilter(this);
  setFocusPolicy(Qt::StrongFocus);
  connect(cmdOK, &QPushButton::clicked, this, &FrmAbout::closeWindow);
  connect(cmdSysInfo, &QPushButton::clicked, this, &FrmAbout::StartSysInfo);
}

// Gives a title bar with the system menu and close button only, with no minimize or maximize.
Qt::WindowFlags FrmAbout::frameFlags() const {
  return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
         Qt::WindowCloseButtonHint;
}

void FrmAbout::load() {
  // Rebuilt on each load, so the texts follow the current language.
  Set_About_Texts(ctx_);
  // 5775 by 3990 twips, centred in the client area and raised 500 twips, as centredDialogGeometry
  // places the other dialogs.
  const int width = platform::twipsToPx(5775);
  const int height = platform::twipsToPx(3990);
  const QSize inner = ctx_.innerSize();
  setOuterGeometry((inner.width() - width) / 2, (inner.height() - height) / 2 - platform::twipsToPx(500), width,
                   height);
  // The frame is fixed at this size, so the box cannot be resized around its twip layout.
  if (QMdiSubWindow* f = frame()) f->setFixedSize(width, height);
  lblTitle->setText(ctx_.About_Texts[AboutTitle]);
  lblVersion->setText(ctx_.About_Texts[AboutVersion]);
  lblDescription->setText(ctx_.About_Texts[AboutDescription]);
  lblDisclaimer->setText(ctx_.About_Texts[AboutDisclaimer]);
  cmdOK->setText(ctx_.About_Texts[AboutOk]);
  cmdSysInfo->setText(ctx_.About_Texts[AboutSysInfo]);
  platform::fitTwips(this);
  cmdOK->setFocus(Qt::OtherFocusReason);
}

// Each time the box comes to the front, the focus returns to OK.
void FrmAbout::broughtToFront() { cmdOK->setFocus(Qt::OtherFocusReason); }

void FrmAbout::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // Keypad Enter carries KeypadModifier, which the mask drops. Shift+Enter or Ctrl+Esc goes on to
  // the base class.
  if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    cmdOK->click();
    return;
  }
  platform::ChildWindow::keyPressEvent(event);
}

bool FrmAbout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cmdSysInfo && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    // Focus coming in clears OK's default state, and focus going out restores it.
    cmdOK->setDefault(event->type() == QEvent::FocusOut);
  }
  return platform::ChildWindow::eventFilter(watched, event);
}

void FrmAbout::StartSysInfo() {
  SystemInfoTool& tool = ctx_.systemInfo();
  // A program that is not found and a start that fails both fall through to the message.
  if (std::optional<QString> path = tool.locate()) {
    if (tool.start(*path)) return;
  }
  // The message has no icon and an empty title.
  platform::showMessage(ctx_.mainWidget(), platform::MsgIcon::None, QString(), QStringLiteral("此时系统信息不可用"));
}

}  // namespace lk5
