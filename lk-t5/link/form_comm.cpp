#include "lk-t5/link/form_comm.h"

#include "platform/named_widget.h"
#include "platform/twips_layout.h"

namespace lk5 {

CommWindow::CommWindow(AppContext& ctx, lk::LinkKind kind, LinkEnvironment env, const QString& startName, Texts texts)
    : LinkWindow(ctx, kind, std::move(env)), texts_(texts) {
  start_ = new QPushButton(this);
  start_->setObjectName(startName);
  Command_Cancel = platform::named<QPushButton>(this, "Command_Cancel");
  Command_Help = platform::named<QPushButton>(this, "Command_Help");
  Label_tr_count = platform::named<QLabel>(this, "Label_tr_count");

  platform::placeTwips(ProgressBar1, 120, 240, 5775, 495);
  platform::placeTwips(Label_tr_count, 120, 840, 5775, 375);
  platform::placeTwips(start_, 1320, 1320, 975, 495);
  platform::placeTwips(Command_Cancel, 2760, 1320, 975, 495);
  platform::placeTwips(Command_Help, 4200, 1320, 975, 495);
  setTabOrder(start_, Command_Cancel);
  setTabOrder(Command_Cancel, Command_Help);

  connect(start_, &QPushButton::clicked, this, [this] {
    if (lk::Link_Engine* e = engine()) e->Command_Start();
  });
  connect(Command_Cancel, &QPushButton::clicked, this, [this] {
    if (lk::Link_Engine* e = engine()) e->Command_Cancel();
  });
  // Help has no action.
}

void CommWindow::load() {
  setCaption(ctx_.tx(texts_.captionZh, texts_.captionEn));
  start_->setText(ctx_.tx(texts_.startZh, texts_.startEn));
  Command_Cancel->setText(ctx_.tx("取消", "Cancel"));
  Command_Help->setText(ctx_.tx("帮助", "Help"));
  Label_tr_count->clear();
  ProgressBar1->setValue(0);

  const QSize outer = ctx_.outerSize();
  const int w = static_cast<int>(outer.width() / 1.6);
  const int h = outer.height() / 3;
  setOuterGeometry((outer.width() - w) / 2, static_cast<int>((outer.height() - h) / 1.45), w, h);
  platform::fitTwips(this);

  if (lk::Link_Engine* e = engine()) e->Form_Load();
  start_->setFocus(Qt::OtherFocusReason);
}

void CommWindow::setLabel(const std::string& text) { Label_tr_count->setText(QString::fromStdString(text)); }

FormCommRead::FormCommRead(AppContext& ctx, LinkEnvironment env)
    : CommWindow(ctx, lk::LinkKind::Read, std::move(env), QStringLiteral("Command_read"),
                 {"从对讲机读取数据", "Read Data From Radio", "读取", "Read"}) {
  setObjectName(kinds::Read);
  Command_read = startButton();
}

FormCommWrite::FormCommWrite(AppContext& ctx, LinkEnvironment env)
    : CommWindow(ctx, lk::LinkKind::Write, std::move(env), QStringLiteral("Command_Write"),
                 {"写数据到对讲机", "Write Data to Radio", "写入", "Write"}) {
  setObjectName(kinds::Write);
  Command_Write = startButton();
}

}  // namespace lk5
