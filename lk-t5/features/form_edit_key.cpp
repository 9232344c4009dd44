#include "lk-t5/features/form_edit_key.h"

#include <QApplication>

#include "lk-t5/features/dtmf_key_bytes.h"
#include "lk-t5/features/feature_widgets.h"
#include "lk-t5/features/side_key_picture.h"
#include "platform/named_widget.h"
#include "platform/twips_layout.h"

namespace lk5 {

using featureui::list;
using featureui::rightLabel;
namespace ft = lk::features;

namespace {

QLabel* picture(QWidget* parent, const char* name, int key) {
  auto* l = platform::named<QLabel>(parent, name);
  l->setPixmap(sideKeyPicture(key, parent->palette().color(QPalette::Window)));
  // Sized to its picture.
  platform::placeTwips(l, 3960, 600, 0, 0);
  return l;
}

}  // namespace

FormEditKey::FormEditKey(AppContext& ctx) : ctx_(ctx) {
  setObjectName(kinds::Key);
  Frame_pf1 = platform::named<QGroupBox>(this, "Frame_pf1");
  Label_PF1_s = rightLabel(Frame_pf1, "Label_PF1_s");
  Combo_pf1_S = list(Frame_pf1, "Combo_pf1_S");
  Label_PF1_L = rightLabel(Frame_pf1, "Label_PF1_L");
  Combo_pf1_L = list(Frame_pf1, "Combo_pf1_L");
  Frame_pf2 = platform::named<QGroupBox>(this, "Frame_pf2");
  Label_PF2_S = rightLabel(Frame_pf2, "Label_PF2_S");
  Combo_PF2_S = list(Frame_pf2, "Combo_PF2_S");
  Label_PF2_L = rightLabel(Frame_pf2, "Label_PF2_L");
  Combo_PF2_L = list(Frame_pf2, "Combo_PF2_L");
  Picture1 = picture(this, "Picture1", 2);
  Picture2 = picture(this, "Picture2", 3);
  Command_Close = platform::named<QPushButton>(this, "Command_Close");
  Command_help = platform::named<QPushButton>(this, "Command_help");

  platform::placeTwips(Frame_pf1, 360, 600, 3375, 1455);
  platform::placeTwips(Label_PF1_s, 120, 360, 975, 255);
  platform::placeTwips(Combo_pf1_S, 1200, 360, 1935, 315);
  platform::placeTwips(Label_PF1_L, 120, 840, 975, 255);
  platform::placeTwips(Combo_pf1_L, 1200, 840, 1935, 315);
  platform::placeTwips(Frame_pf2, 360, 2280, 3375, 1455);
  platform::placeTwips(Label_PF2_S, 120, 360, 975, 255);
  platform::placeTwips(Combo_PF2_S, 1200, 360, 1935, 315);
  platform::placeTwips(Label_PF2_L, 120, 840, 975, 255);
  platform::placeTwips(Combo_PF2_L, 1200, 840, 1935, 315);
  platform::placeTwips(Command_Close, 1440, 3960, 975, 495);
  platform::placeTwips(Command_help, 2760, 3960, 975, 495);

  const auto all = lists();
  for (std::size_t i = 0; i < all.size(); ++i) {
    QComboBox* box = all[i];
    const int byte = ft::kSideKeyFirstByte + static_cast<int>(i);
    auto store = [this, box, byte] {
      const int k = box->currentIndex();
      if (k >= 0) ctx_.core.Radio_Data.set(lk::kOptionBlock, byte, static_cast<std::uint8_t>(k));
    };
    connect(box, &QComboBox::currentIndexChanged, this, store);
    featureui::onListTyped(box, this, store);
  }
  // The picture follows the focus among the lists only.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
  connect(Command_Close, &QPushButton::clicked, this, &FormEditKey::closeWindow);
}

void FormEditKey::focusMoved(QWidget* now) {
  if (!now) return;
  auto holds = [now](QComboBox* box) { return box == now || box->isAncestorOf(now); };
  if (holds(Combo_pf1_S) || holds(Combo_pf1_L)) {
    Picture1->show();
    Picture2->hide();
  } else if (holds(Combo_PF2_S) || holds(Combo_PF2_L)) {
    Picture1->hide();
    Picture2->show();
  }
}

void FormEditKey::load() {
  featureui::placeWindow(*this, ctx_, ft::FeatureWindow::Key);
  for (QComboBox* box : lists()) featureui::fillList(box, {});
  Picture1->show();
  Picture2->hide();

  setCaption(ctx_.tx("键设定", "Key Assingment"));
  Frame_pf1->setTitle(ctx_.tx("侧键 2  功能", "Side Button 2"));
  Frame_pf2->setTitle(ctx_.tx("侧键 3  功能", "Side Button 3"));
  for (QLabel* l : {Label_PF1_s, Label_PF2_S}) l->setText(ctx_.tx("短按", "Short Press"));
  for (QLabel* l : {Label_PF1_L, Label_PF2_L}) l->setText(ctx_.tx("长按", "Long Press"));
  Command_Close->setText(ctx_.tx("关闭", "Close"));
  Command_help->setText(ctx_.tx("帮助", "Help"));
  const QStringList rest{ctx_.tx("监听", "Monitor"),
                         ctx_.tx("扫描  开/关", "Scan On/Off"),
                         ctx_.tx("扫描暂时取消", "Scan+Temporary Delete"),
                         ctx_.tx("高/低功率", "High/Low Power"),
                         ctx_.tx("脱网", "Talk Around"),
                         ctx_.tx("频率反转", "Reverse Frequency"),
                         ctx_.tx("声控 开/关", "VOX On/Off")};
  featureui::fillList(Combo_pf1_S, QStringList{ctx_.tx("无", "No Function")} + rest);
  for (QComboBox* box : {Combo_pf1_L, Combo_PF2_S, Combo_PF2_L}) {
    featureui::fillList(box, QStringList{ctx_.tx("无", "None")} + rest);
  }
  Load_Keys();
  platform::fitTwips(this);
}

void FormEditKey::activated() { Load_Keys(); }

void FormEditKey::Load_Keys() {
  const auto all = lists();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const int byte = ft::kSideKeyFirstByte + static_cast<int>(i);
    all[i]->setCurrentIndex(ft::keyFunctionIndex(ctx_.core.Radio_Data.get(lk::kOptionBlock, byte)));
  }
}

}  // namespace lk5
