/*
 * The model dialog pairs a model list with a range list. The constructor builds the widgets, then
 * RefreshModelFace fills both lists from app_.core.BandIndex and records that value as the start
 * code. Picking a model refills the ranges. OK turns the two selections into a code. If the code
 * equals the start code, the dialog simply closes. Otherwise, after confirmation, the code is
 * written into the radio memory and the band, memory and channel window are refreshed.
 */
#include "hw-22t/ui/frm_model.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "hw-22t/core/model_table.h"
#include "hw-22t/core/text_ids.h"
#include "hw-22t/ui/dialog_frame.h"
#include "platform/message_box.h"
#include "platform/named_widget.h"

namespace hw {

namespace {

// Replaces the list with the strings in order; an empty vector leaves the combo empty, with
// current index -1.
void fill(QComboBox* combo, const std::vector<std::string>& items) {
  combo->clear();
  for (const std::string& item : items) combo->addItem(QString::fromStdString(item));
}

}  // namespace

frmModel::frmModel(HwApp& app, QWidget* owner) : QDialog(owner, fixedDialogFlags()), app_(app) {
  setObjectName(QStringLiteral("frmModel"));
  Label1 = platform::named<QLabel>(this, "Label1");
  Label2 = platform::named<QLabel>(this, "Label2");
  for (int i = 0; i < 2; ++i) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(QStringLiteral("CboModel%1").arg(i));
    // Editable, but NoInsert means typed text never becomes an item; selectedItem relies on that
    // to tell typed text from a chosen item.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumWidth(170);
    CboModel[static_cast<size_t>(i)] = combo;
  }
  for (int i = 0; i < 2; ++i) {
    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("Command1_%1").arg(i));
    button->setMinimumWidth(90);
    Command1[static_cast<size_t>(i)] = button;
  }
  // activated fires only on a user's choice, so the setCurrentIndex calls in RefreshModelFace do
  // not refill the ranges.
  connect(CboModel[0], &QComboBox::activated, this, &frmModel::modelClicked);
  connect(Command1[0], &QPushButton::clicked, this, &frmModel::onOK);
  connect(Command1[1], &QPushButton::clicked, this, &QDialog::reject);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(10);
  grid->addWidget(Label1, 0, 0, Qt::AlignRight);
  grid->addWidget(CboModel[0], 0, 1);
  grid->addWidget(Label2, 1, 0, Qt::AlignRight);
  grid->addWidget(CboModel[1], 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Command1[0]);
  buttons->addWidget(Command1[1]);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 12);
  layout->setSpacing(16);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  RefreshModelFace();
}

void frmModel::RefreshModelFace() {
  setWindowTitle(app_.resText(kText1368ModelInformation));
  Label1->setText(app_.resText(kText1369Model) + QStringLiteral(" :"));
  Label2->setText(app_.resText(kText1370Frequency) + QStringLiteral(" :"));
  Command1[0]->setText(app_.resText(kText1156Ok));
  Command1[1]->setText(app_.resText(kText1157Cancel));

  // The start code is taken again on every refresh; onOK compares the chosen code against it.
  startCode_ = app_.core.BandIndex;
  const ModelFace face = hw::RefreshModelFace(startCode_);
  CboModel[0]->clear();
  for (const char* name : kModelNames) CboModel[0]->addItem(QString::fromLatin1(name));
  CboModel[0]->setCurrentIndex(face.modelItem);
  fill(CboModel[1], face.ranges);
  CboModel[1]->setCurrentIndex(face.rangeIndex);
}

void frmModel::modelClicked() {
  const int model = selectedItem(CboModel[0]);
  // Any selection other than item 0 picks range list 1, including -1 for typed text.
  fill(CboModel[1], ModelRanges(model == 0 ? 0 : 1));
  CboModel[1]->setCurrentIndex(0);
}

int frmModel::selectedItem(const QComboBox* combo) {
  const int index = combo->currentIndex();
  // If item 0 is selected and the user then types over its text, currentText no longer equals
  // itemText(0), so the result is -1.
  if (index < 0 || combo->currentText() != combo->itemText(index)) return -1;
  return index;
}

void frmModel::onOK() {
  const int code = ModelCodeFromSelection(selectedItem(CboModel[0]), selectedItem(CboModel[1]));
  // An unchanged code closes the dialog without writing or clearing anything.
  if (code == startCode_) {
    accept();
    return;
  }
  if (platform::showMessage(this, platform::MsgIcon::Information, QStringLiteral("HW-22T"),
                            app_.resText(kText10000DataWillBeClearedContinue),
                            platform::MsgButtons::OkCancel) != platform::MsgResult::Ok)
    return;
  // The new code goes into the radio memory before the band is read again and the memory is reset.
  WriteModelCode(app_.core.RadioMemory, code);
  app_.readBand();
  ResetMemory(app_.core);
  ChannelWindowBase& channel = app_.channelWindow();
  channel.RefreshChannel();
  app_.setProgramMark(kChannelToolKey, true);
  channel.showWindow();
  accept();
}

}  // namespace hw
