#include "lk-t5/features/frm_dtmf.h"

#include "lk-t5/features/dtmf_key_bytes.h"
#include "lk-t5/features/feature_widgets.h"
#include "lk-t5/features/option_bytes.h"
#include "platform/named_widget.h"
#include "platform/twips_layout.h"

namespace lk5 {

using featureui::list;
using featureui::rightLabel;
namespace ft = lk::features;

FrmDtmf::FrmDtmf(AppContext& ctx) : ctx_(ctx) {
  setObjectName(kinds::Dtmf);
  Frame1 = platform::named<QGroupBox>(this, "Frame1");
  Label_First_Delay = rightLabel(Frame1, "Label_First_Delay");
  Combo_First_delay = list(Frame1, "Combo_First_delay");
  Label_Dtmf_Space = rightLabel(Frame1, "Label_Dtmf_Space");
  Combo_DTMF_SPACE = list(Frame1, "Combo_DTMF_SPACE");
  Label_Dtmf_Delay = rightLabel(Frame1, "Label_Dtmf_Delay");
  Combo_DTMF_DELAY = list(Frame1, "Combo_DTMF_DELAY");
  Check_dtmfST = platform::named<QCheckBox>(Frame1, "Check_dtmfST");
  Command_Close = platform::named<QPushButton>(this, "Command_Close");
  Command_help = platform::named<QPushButton>(this, "Command_help");

  platform::placeTwips(Frame1, 240, 120, 3855, 4095);
  platform::placeTwips(Label_First_Delay, 240, 840, 2055, 255);
  platform::placeTwips(Combo_First_delay, 2400, 840, 1095, 315);
  platform::placeTwips(Label_Dtmf_Space, 240, 1440, 2055, 255);
  platform::placeTwips(Combo_DTMF_SPACE, 2400, 1440, 1095, 315);
  platform::placeTwips(Label_Dtmf_Delay, 240, 2040, 2055, 255);
  platform::placeTwips(Combo_DTMF_DELAY, 2400, 2040, 1095, 315);
  platform::placeTwips(Check_dtmfST, 360, 3120, 1695, 495);
  platform::placeTwips(Command_Close, 4920, 3720, 1095, 495);
  platform::placeTwips(Command_help, 6360, 3720, 975, 495);

  // The list index is the code of its byte; typing means entry 0.
  for (auto [l, byte] : {std::pair{Combo_First_delay, ft::kPreTimeByte}, std::pair{Combo_DTMF_SPACE, ft::kIntervalByte},
                         std::pair{Combo_DTMF_DELAY, ft::kDurationByte}}) {
    QComboBox* box = l;
    const int b = byte;
    auto store = [this, box, b] {
      const int i = box->currentIndex();
      if (i >= 0) ctx_.core.Radio_Data.set(lk::kOptionBlock, b, static_cast<std::uint8_t>(i));
    };
    connect(box, &QComboBox::currentIndexChanged, this, store);
    featureui::onListTyped(box, this, store);
  }
  connect(Check_dtmfST, &QCheckBox::toggled, this, [this](bool on) {
    lk::RadioImage& image = ctx_.core.Radio_Data;
    image.set(lk::kOptionBlock, ft::kFlagsByte, ft::withSideTone(image.get(lk::kOptionBlock, ft::kFlagsByte), on));
  });
  connect(Command_Close, &QPushButton::clicked, this, &FrmDtmf::closeWindow);
}

void FrmDtmf::load() {
  featureui::placeWindow(*this, ctx_, ft::FeatureWindow::Dtmf);
  setCaption(ctx_.tx("DTMF 设置", "DTMF Setting"));
  Command_Close->setText(ctx_.tx("关闭", "Close"));
  Command_help->setText(ctx_.tx("帮助", "Help"));
  Label_First_Delay->setText(ctx_.tx("首位数码延迟时间(毫秒)", "Pre-Time(ms)"));
  Label_Dtmf_Space->setText(ctx_.tx("数码间隔时间(毫秒)", "Intervals(ms)"));
  Label_Dtmf_Delay->setText(ctx_.tx("数码延迟时间(毫秒)", "Duration(ms)"));
  Check_dtmfST->setText(ctx_.tx("DTMF 侧音", "DTMF Side Tone"));
  QStringList pre;
  for (int k = 0; k < ft::kPreTimeEntries; ++k) pre << QString::number(ft::preTimeMs(k));
  QStringList tone;
  for (int k = 0; k < ft::kToneTimeEntries; ++k) tone << QString::number(ft::toneTimeMs(k));
  featureui::fillList(Combo_First_delay, pre);
  featureui::fillList(Combo_DTMF_SPACE, tone);
  featureui::fillList(Combo_DTMF_DELAY, tone);
  Load_Dtmf();
  platform::fitTwips(this);
}

void FrmDtmf::activated() { Load_Dtmf(); }

void FrmDtmf::Load_Dtmf() {
  auto option = [this](int byte) { return ctx_.core.Radio_Data.get(lk::kOptionBlock, byte); };
  Combo_First_delay->setCurrentIndex(ft::dtmfIndex(option(ft::kPreTimeByte), Combo_First_delay->count()));
  Combo_DTMF_SPACE->setCurrentIndex(ft::dtmfIndex(option(ft::kIntervalByte), Combo_DTMF_SPACE->count()));
  Combo_DTMF_DELAY->setCurrentIndex(ft::dtmfIndex(option(ft::kDurationByte), Combo_DTMF_DELAY->count()));
  Check_dtmfST->setChecked(ft::sideToneOn(option(ft::kFlagsByte)));
}

}  // namespace lk5
