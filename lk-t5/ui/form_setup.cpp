/*
 * Builds the port window, a group of eight exclusive radio buttons COM1 to COM8, and ties it to
 * the core's port number. load shows the stored Com_Port and gives that button the focus. confirm
 * stores the checked port, writes it into status panel 3, and closes the window only while the
 * core reports no port error.
 */
#include "lk-t5/ui/form_setup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "lk-t5/ui/form_type.h"
#include "platform/named_widget.h"
#include "platform/twips_layout.h"

namespace lk5 {

FormSetup::FormSetup(AppContext& ctx) : ctx_(ctx) {
  setObjectName(kinds::Setup);
  Frame1 = platform::named<QGroupBox>(this, "Frame1");
  group_ = new QButtonGroup(this);
  auto* grid = new QGridLayout(Frame1);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setHorizontalSpacing(0);
  // Button n gets id n in the group and sits in a grid of two rows by four, so COM5 is row 1,
  // column 0.
  for (int n = 1; n <= 8; ++n) {
    auto* b = new QRadioButton(QStringLiteral("COM%1").arg(n), Frame1);
    b->setObjectName(QStringLiteral("Option%1").arg(n));
    group_->addButton(b, n);
    grid->addWidget(b, (n - 1) / 4, (n - 1) % 4);
    Option[static_cast<size_t>(n - 1)] = b;
  }
  Command_ok = platform::named<QPushButton>(this, "Command_ok");
  Command1 = platform::named<QPushButton>(this, "Command1");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command_ok);
  buttons->addWidget(Command1);
  buttons->addStretch();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  outer->addWidget(Frame1);
  outer->addLayout(buttons);

  connect(Command_ok, &QPushButton::clicked, this, &FormSetup::confirm);
  connect(Command1, &QPushButton::clicked, this, &FormSetup::closeWindow);
}

void FormSetup::load() {
  setCaption(ctx_.tx("通讯端口设置", "Communication Port Setup"));
  Frame1->setTitle(ctx_.tx("端口设置", "Port Setup"));
  Command_ok->setText(ctx_.tx("确 定", "Confirm"));
  Command1->setText(ctx_.tx("取 消", "Cancel"));
  // The layout gives each button at least the room its caption takes.
  for (QPushButton* b : {Command_ok, Command1}) b->setMinimumWidth(platform::textNeed(b).width());
  const QSize inner = ctx_.innerSize();
  // The window is half the client width and the client height over 1.8, so a 900 by 720 client
  // gives 450 by 400.
  const QRect g = centredDialogGeometry(inner, inner.width() / 2, static_cast<int>(inner.height() / 1.8));
  setOuterGeometry(g.x(), g.y(), g.width(), g.height());

  // An exclusive group cannot show "none set"; clear with exclusivity off.
  group_->setExclusive(false);
  for (QRadioButton* b : Option) b->setChecked(false);
  group_->setExclusive(true);
  // The keyboard starts on the port that is set, so that Space and the
  // arrow keys act from it.
  if (QAbstractButton* b = group_->button(ctx_.core.Com_Port)) {
    b->setChecked(true);
    b->setFocus(Qt::OtherFocusReason);
  }
}

void FormSetup::confirm() {
  // The group lets at most one button be checked; with none checked, Com_Port keeps its value.
  for (int n = 1; n <= 8; ++n) {
    if (Option[static_cast<size_t>(n - 1)]->isChecked()) ctx_.core.Com_Port = n;
  }
  ctx_.setPanel(3, QStringLiteral("COM%1").arg(ctx_.core.Com_Port));
  // With a nonzero Port_Error the window stays open.
  if (ctx_.core.Port_Error == 0) closeWindow();
}

}  // namespace lk5
