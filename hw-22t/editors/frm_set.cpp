#include "hw-22t/editors/frm_set.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <iterator>

#include "hw-22t/core/text_ids.h"
#include "platform/named_widget.h"
#include "platform/twips.h"
#include "platform/twips_layout.h"

namespace hw {

frmSet::frmSet(HwApp& app, QWidget* parent) : FunctionSetWindow(app, parent) {
  setObjectName(QStringLiteral("frmSet"));
  auto* frame1 = platform::named<QWidget>(this, "Frame1");
  platform::placeTwips(frame1, 120, 0, 6495, 3375);
  Frame2 = platform::named<QGroupBox>(frame1, "Frame2");
  platform::placeTwips(Frame2, 3480, 120, 2895, 2295);

  for (int i = 0; i < kSetLists; ++i) {
    QWidget* parentBox = (i == 8 || i == 9) ? static_cast<QWidget*>(Frame2) : frame1;
    auto* label = new QLabel(parentBox);
    label->setObjectName(QStringLiteral("LblSet_%1").arg(i));
    auto* list = new QComboBox(parentBox);
    list->setObjectName(QStringLiteral("CboSet_%1").arg(i));
    list->installEventFilter(this);
    if (i < 8) {
      const int top = 240 + 360 * i;
      platform::placeTwips(label, 120, top, 1215, 255);
      platform::placeTwips(list, 1320, top, 1600, 315);
    } else if (i < 10) {
      const int top = i == 8 ? 840 : 1200;
      platform::placeTwips(label, 120, top, 1575, 255);
      platform::placeTwips(list, 1680, top, 975, 315);
    } else {
      platform::placeTwips(label, 3600, 2760, 1575, 255);
      platform::placeTwips(list, 4680, 2760, 1455, 315);
    }
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LblSet[static_cast<size_t>(i)] = label;
    CboSet[static_cast<size_t>(i)] = list;
  }
  ChkSet1 = platform::named<QCheckBox>(Frame2, "ChkSet_1");
  platform::placeTwips(ChkSet1, 120, 1680, 2415, 180);
  ChkSet1->installEventFilter(this);

  for (int i = 0; i < 2; ++i) {
    auto* b = new QPushButton(this);
    b->setObjectName(QStringLiteral("Command1_%1").arg(i));
    platform::placeTwips(b, i == 0 ? 1800 : 3720, 3480, 975, 375);
    Command1[static_cast<size_t>(i)] = b;
  }
  connect(Command1[0], &QPushButton::clicked, this, [this] {
    SaveSetData();
    closeWindow();
  });
  connect(Command1[1], &QPushButton::clicked, this, [this] { closeWindow(); });

  // Tab (and Enter) follow the lists top to bottom, then the VOX box, the
  // channel display and the buttons.
  QWidget* order[] = {CboSet[0], CboSet[1], CboSet[2], CboSet[3], CboSet[4],  CboSet[5],   CboSet[6],
                      CboSet[7], CboSet[8], CboSet[9], ChkSet1,   CboSet[10], Command1[0], Command1[1]};
  for (size_t k = 1; k < std::size(order); ++k) setTabOrder(order[k - 1], order[k]);
}

Qt::WindowFlags frmSet::frameFlags() const {
  return Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
         Qt::MSWindowsFixedSizeDialogHint;
}

void frmSet::load() {
  setOuterSize(platform::twipsToPx(6885), platform::twipsToPx(4560));
  fillLists();
  RefreshSetFace();
  LoadSetData();
}

QStringList frmSet::items(int list) {
  const auto t = [this](int n) { return app().resText(n); };
  QStringList out;
  switch (list) {
    case 0:
      for (int k = 0; k <= 9; ++k) out << QString::number(k);
      break;
    case 1:
    case 4: out << t(kText1150Off) << t(kText1149On); break;
    case 2:
      out << t(kText1150Off);
      for (int k = 1; k <= 7; ++k) out << QString::number(k) + t(kText1388Minutes);
      break;
    case 3: out << t(kText1393CarrierOperation) << t(kText1392TimeOperation); break;
    case 5: out << t(kText1149On) << t(kText1150Off); break;
    case 6:
      out << t(kText1150Off);
      for (int k = 1; k <= 15; ++k) out << QString::number(k) + t(kText1394Hours);
      break;
    case 7: out << t(kText1395VfoMode) << t(kText1396FrequencyMode) << t(kText1397ChannelMode); break;
    case 8:
      for (int k = 1; k <= 8; ++k) out << QString::number(k);
      break;
    case 9:
      for (int k = 1; k <= 4; ++k) out << QString::number(k) + t(kText1387Seconds);
      break;
    case 10: out << t(kText1398Alias) << t(kText1370Frequency); break;
    default: break;
  }
  return out;
}

void frmSet::fillLists() {
  for (int i = 0; i < kSetLists; ++i) {
    QComboBox* list = CboSet[static_cast<size_t>(i)];
    list->clear();
    list->addItems(items(i));
  }
}

void frmSet::RefreshSetFace() {
  setCaption(app().resText(kText1371OptionalFeatures));
  Command1[0]->setText(app().resText(kText1156Ok));
  Command1[1]->setText(app().resText(kText1157Cancel));
  static constexpr int labels[kSetLists] = {
      kText1161SqLevel,      kText1164BatterySave,  kText1386Tot,           0,
      kText1165Beep,         kText1389RogerTone,    kText1390AutoPowerOff,  kText1178Mode,
      kText1173VoxGainLevel, kText1174VoxDelayTime, kText1391ChannelDisplay};
  for (int i = 0; i < kSetLists; ++i) {
    const QString text =
        i == 3 ? app().resText(kText1195Scan) + app().resText(kText1178Mode) : app().resText(labels[i]);
    LblSet[static_cast<size_t>(i)]->setText(text);
  }
  Frame2->setTitle(app().resText(kText1171Vox));
  ChkSet1->setText(app().resText(kText1177VoxInhibitOnReceive));
  for (int i = 1; i < kSetLists; ++i) {
    if (i == 8) continue;
    QComboBox* list = CboSet[static_cast<size_t>(i)];
    const QStringList texts = items(i);
    for (int k = 0; k < list->count() && k < texts.size(); ++k) list->setItemText(k, texts[k]);
  }
  platform::fitTwips(this);
}

void frmSet::LoadSetData() {
  const SetFields f = LoadSetFields(app().core.RadioMemory);
  for (int i = 0; i < kSetLists; ++i) CboSet[static_cast<size_t>(i)]->setCurrentIndex(f.list[static_cast<size_t>(i)]);
  ChkSet1->setChecked(f.voxInhibit);
}

void frmSet::SaveSetData() {
  SetFields f;
  for (int i = 0; i < kSetLists; ++i) f.list[static_cast<size_t>(i)] = CboSet[static_cast<size_t>(i)]->currentIndex();
  f.voxInhibit = ChkSet1->isChecked();
  SaveSetFields(app().core.RadioMemory, f);
}

bool frmSet::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  return FunctionSetWindow::eventFilter(watched, event);
}

}  // namespace hw
