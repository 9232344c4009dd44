#include "lk-t5/features/form_edit_scan.h"

#include <QApplication>
#include <algorithm>

#include "lk-t5/features/feature_widgets.h"
#include "lk-t5/features/scan_bytes.h"
#include "platform/message_box.h"
#include "platform/named_widget.h"
#include "platform/twips_layout.h"

namespace lk5 {

using featureui::list;
using featureui::rightLabel;
namespace ft = lk::features;

namespace {

// Enabled controls get the window background, disabled ones the button
// face, as a field that takes no input looks.
void setFieldEnabled(QWidget* w, bool enabled) {
  w->setEnabled(enabled);
  QPalette pal = w->palette();
  const QPalette system = QApplication::palette(w);
  pal.setColor(QPalette::Base, enabled ? system.color(QPalette::Active, QPalette::Base)
                                       : system.color(QPalette::Active, QPalette::Button));
  w->setPalette(pal);
}

}  // namespace

FormEditScan::FormEditScan(AppContext& ctx) : ctx_(ctx) {
  setObjectName(kinds::Scan);
  Label_pri = rightLabel(this, "Label_pri");
  Combo_pri = list(this, "Combo_pri");
  Label_prich = rightLabel(this, "Label_prich");
  Text_prich = platform::named<QLineEdit>(this, "Text_prich");
  Label_BA = rightLabel(this, "Label_BA");
  Combo_BA = list(this, "Combo_BA");
  Label_BB = rightLabel(this, "Label_BB");
  Combo_BB = list(this, "Combo_BB");
  Label_BC = rightLabel(this, "Label_BC");
  Combo_BC = list(this, "Combo_BC");
  Label_RYC = rightLabel(this, "Label_RYC");
  Combo_RYC = list(this, "Combo_RYC");
  Label_TYC = rightLabel(this, "Label_TYC");
  Combo_TYC = list(this, "Combo_TYC");
  Command_close = platform::named<QPushButton>(this, "Command_close");
  Command_help = platform::named<QPushButton>(this, "Command_help");

  platform::placeTwips(Label_pri, 120, 360, 2535, 255);
  platform::placeTwips(Combo_pri, 2880, 360, 1695, 315);
  platform::placeTwips(Label_prich, 120, 840, 2535, 255);
  platform::placeTwips(Text_prich, 2880, 840, 1695, 285);
  platform::setValueRoom(Text_prich, QStringLiteral("00"));
  platform::placeTwips(Label_BA, 240, 1320, 2535, 255);
  platform::placeTwips(Combo_BA, 2880, 1320, 1695, 315);
  platform::placeTwips(Label_BB, 120, 1800, 2535, 255);
  platform::placeTwips(Combo_BB, 2880, 1800, 1695, 315);
  platform::placeTwips(Label_BC, 120, 2280, 2535, 255);
  platform::placeTwips(Combo_BC, 2880, 2280, 1695, 315);
  platform::placeTwips(Label_RYC, 120, 2760, 2535, 255);
  platform::placeTwips(Combo_RYC, 2880, 2760, 1695, 315);
  platform::placeTwips(Label_TYC, 120, 3240, 2535, 255);
  platform::placeTwips(Combo_TYC, 2880, 3240, 1695, 315);
  platform::placeTwips(Command_close, 2400, 4080, 975, 495);
  platform::placeTwips(Command_help, 3600, 4080, 975, 495);

  connect(Combo_pri, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) modeChosen();
  });
  featureui::onListTyped(Combo_pri, this, [this] { modeChosen(); });

  for (auto [l, byte] : {std::pair{Combo_BA, ft::kLookBackAByte}, std::pair{Combo_BB, ft::kLookBackBByte}}) {
    QComboBox* box = l;
    const int b = byte;
    auto store = [this, box, b] {
      if (box->currentIndex() >= 0) setScanByte(b, ft::lookBackCode(box->currentIndex()));
    };
    connect(box, &QComboBox::currentIndexChanged, this, store);
    featureui::onListTyped(box, this, store);
  }

  connect(Combo_BC, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) revertChosen();
  });
  featureui::onListTyped(Combo_BC, this, [this] { revertChosen(); });

  for (auto [l, byte] : {std::pair{Combo_RYC, ft::kDropoutByte}, std::pair{Combo_TYC, ft::kDwellByte}}) {
    QComboBox* box = l;
    const int b = byte;
    auto store = [this, box, b] {
      if (box->currentIndex() < 0) return;
      const auto bytes = ft::delayBytes(box->currentIndex());
      setScanByte(b, bytes[0]);
      setScanByte(b + 1, bytes[1]);
    };
    connect(box, &QComboBox::currentIndexChanged, this, store);
    featureui::onListTyped(box, this, store);
  }

  featureui::installKeyFilter(Text_prich, [](const QString& current, char32_t key) {
    return ft::priorityChannelKey(current.toStdString(), key);
  });
  connect(Text_prich, &QLineEdit::textChanged, this, &FormEditScan::priorityChannelChanged);
  connect(Command_close, &QPushButton::clicked, this, &FormEditScan::closeWindow);
}

void FormEditScan::load() {
  featureui::placeWindow(*this, ctx_, ft::FeatureWindow::Scan);
  setCaption(ctx_.tx("扫描信息", "Scan Information"));
  Label_pri->setText(ctx_.tx("优先", "Priority"));
  Label_prich->setText(ctx_.tx("优先信道", "Priority Channel"));
  Label_BA->setText(ctx_.tx("回扫时间 A(秒)", "Look Back Time A(s)"));
  Label_BB->setText(ctx_.tx("回扫时间 B(秒)", "Look Back Time B(s)"));
  Label_BC->setText(ctx_.tx("返回信道", "Revert Channel"));
  Label_RYC->setText(ctx_.tx("扫描接收恢复延迟时间(秒)", "Dropout Delay Time (s)"));
  Label_TYC->setText(ctx_.tx("扫描发射恢复延迟时间(秒)", "TX Dwell Time (s)"));
  Command_close->setText(ctx_.tx("关闭", "Close"));
  Command_help->setText(ctx_.tx("帮助", "Help"));
  featureui::fillList(Combo_pri, {ctx_.tx("无", "None"), ctx_.tx("固定", "Fixed"), ctx_.tx("选定", "Selected")});
  QStringList lookBack;
  for (int k = 0; k < ft::kLookBackEntries; ++k) lookBack << QString::fromStdString(ft::lookBackText(k));
  featureui::fillList(Combo_BA, lookBack);
  featureui::fillList(Combo_BB, lookBack);
  QStringList seconds;
  for (int s = 0; s < ft::kDelayEntries; ++s) seconds << QString::number(s);
  featureui::fillList(Combo_RYC, seconds);
  featureui::fillList(Combo_TYC, seconds);
  Load_Scan();
  platform::fitTwips(this);
}

void FormEditScan::activated() { Load_Scan(); }

std::uint8_t FormEditScan::scanByte(int byte) const { return ctx_.core.Radio_Data.get(lk::kScanBlock, byte); }

void FormEditScan::setScanByte(int byte, int value) {
  ctx_.core.Radio_Data.set(lk::kScanBlock, byte, static_cast<std::uint8_t>(value));
}

void FormEditScan::Load_Scan() {
  // Every step reads its byte afresh: the handlers run by an earlier step
  // (the mode's among them, which runs all of this once more) write bytes.
  Combo_pri->setCurrentIndex(ft::scanModeIndex(scanByte(ft::kScanModeByte)));
  const int channel = ft::priorityChannelShown(scanByte(ft::kPriorityChannelByte));
  Text_prich->setText(channel > 0 ? QString::number(channel) : QString());
  Combo_BA->setCurrentIndex(ft::lookBackIndex(scanByte(ft::kLookBackAByte)));
  Combo_BB->setCurrentIndex(ft::lookBackIndex(scanByte(ft::kLookBackBByte)));

  const int mode = std::max(0, Combo_pri->currentIndex());
  QStringList revert;
  if (mode != 2) revert << ctx_.tx("选定", "Selected") << ctx_.tx("选定+当前通话", "Selected+Talk Back");
  if (mode != 0) revert << ctx_.tx("优先", "Priority") << ctx_.tx("优先+当前通话", "Priority+Talk Back");
  featureui::fillList(Combo_BC, revert);
  Combo_BC->setCurrentIndex(ft::revertIndex(scanByte(ft::kRevertByte), mode));

  Combo_RYC->setCurrentIndex(ft::delayShown(scanByte(ft::kDropoutByte), scanByte(ft::kDropoutByte + 1)));
  Combo_TYC->setCurrentIndex(ft::delayShown(scanByte(ft::kDwellByte), scanByte(ft::kDwellByte + 1)));
  applyModeEnabling(mode);
}

void FormEditScan::applyModeEnabling(int mode) {
  if (mode != 1) Text_prich->clear();
  setFieldEnabled(Text_prich, mode == 1);
  setFieldEnabled(Combo_BA, mode != 0);
  setFieldEnabled(Combo_BB, mode != 0);
}

void FormEditScan::modeChosen() {
  const int mode = Combo_pri->currentIndex();
  if (mode < 0) return;
  setScanByte(ft::kScanModeByte, mode);
  Load_Scan();
  revertChosen();
}

void FormEditScan::revertChosen() {
  const int i = Combo_BC->currentIndex();
  if (i < 0) return;
  setScanByte(ft::kRevertByte, i + ft::revertCodeOffset(Combo_pri->currentIndex()));
}

void FormEditScan::priorityChannelChanged() {
  if (Combo_pri->currentIndex() != 1) return;
  const ft::PriorityChange change = ft::priorityChannelChange(Text_prich->text().toStdString());
  if (change.warn) {
    platform::showMessage(ctx_.mainWidget(), platform::MsgIcon::Exclamation, promptTitle(ctx_),
                          ctx_.tx("优先信道号在 1 - 16 之间 ！", "Priority channel number is between 1 - 16 !"));
    Text_prich->clear();  // stores "no channel"
    return;
  }
  setScanByte(ft::kPriorityChannelByte, change.code);
}

}  // namespace lk5
