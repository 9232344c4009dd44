/*
 * Builds the Model window: one model and the bands, both in editable combo boxes that revert any
 * typing to their first item. Choosing a band runs the core's band change and puts the returned
 * text in status panel 7. load also sets the core's frequency range from the stored band. The file
 * also holds the placement that the port window shares.
 */
#include "lk-t5/ui/form_type.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "lk-t5/core/tables.h"
#include "platform/named_widget.h"
#include "platform/twips.h"
#include "platform/twips_layout.h"

namespace lk5 {

// Example: a 1000 by 800 client and a 500 by 444 window give left 250, and top is 178 less 500
// twips converted to pixels.
QRect centredDialogGeometry(QSize inner, int width, int height) {
  const int left = (inner.width() - width) / 2;
  const int top = (inner.height() - height) / 2 - platform::twipsToPx(500);
  return QRect(left, top, width, height);
}

FormType::FormType(AppContext& ctx) : ctx_(ctx) {
  setObjectName(kinds::Type);
  Frame1 = platform::named<QGroupBox>(this, "Frame1");
  Label1 = platform::named<QLabel>(Frame1, "Label1");
  Combo_type = platform::named<QComboBox>(Frame1, "Combo_type");
  Label2 = platform::named<QLabel>(Frame1, "Label2");
  Combo_Band = platform::named<QComboBox>(Frame1, "Combo_Band");
  Command_enter = platform::named<QPushButton>(this, "Command_enter");
  Command_Cancel = platform::named<QPushButton>(this, "Command_Cancel");
  // The boxes are editable so text can be typed, and NoInsert keeps typed text out of the lists.
  Combo_type->setEditable(true);
  Combo_Band->setEditable(true);
  Combo_type->setInsertPolicy(QComboBox::NoInsert);
  Combo_Band->setInsertPolicy(QComboBox::NoInsert);

  auto* grid = new QGridLayout(Frame1);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Combo_type, 0, 1);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(Combo_Band, 1, 1);
  grid->setColumnStretch(1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command_enter);
  buttons->addWidget(Command_Cancel);
  buttons->addStretch();
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(Frame1);
  outer->addLayout(buttons);

  // Index -1 is set while the list is cleared or refilled, and it applies nothing.
  connect(Combo_Band, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) applySelectedBand();
  });
  // Any typing selects band 0 and applies it. The direct call covers the case where band 0 is
  // already current and no index change is signalled. The edit text is then put back to item 0.
  connect(Combo_Band->lineEdit(), &QLineEdit::textEdited, this, [this] {
    Combo_Band->setCurrentIndex(0);
    applySelectedBand();
    Combo_Band->setEditText(Combo_Band->itemText(0));
  });
  // The model list has one entry, so any typing just reverts to it.
  connect(Combo_type->lineEdit(), &QLineEdit::textEdited, this, [this] {
    Combo_type->setCurrentIndex(0);
    Combo_type->setEditText(Combo_type->itemText(0));
  });
  // Confirm and Cancel both only close the window; each band choice takes effect when it is made.
  connect(Command_enter, &QPushButton::clicked, this, &FormType::closeWindow);
  connect(Command_Cancel, &QPushButton::clicked, this, &FormType::closeWindow);
}

// Counts every application in applied_. When the core returns empty text, panel 7 is left
// unchanged.
void FormType::applySelectedBand() {
  const int k = Combo_Band->currentIndex();
  if (k < 0) return;
  ++applied_;
  const std::string panel = lk::applyBand(ctx_.core, k);
  if (!panel.empty()) ctx_.setPanel(7, QString::fromStdString(panel));
}

void FormType::load() {
  setCaption(ctx_.tx("机型选择", "Model Select"));
  Label1->setText(ctx_.tx("机  型", "Model"));
  Label2->setText(ctx_.tx("频  段", "Band"));
  Command_enter->setText(ctx_.tx("确 定", "Confirm"));
  Command_Cancel->setText(ctx_.tx("取 消", "Cancel"));
  // The layout gives each button at least the room its caption takes.
  for (QPushButton* b : {Command_enter, Command_Cancel}) b->setMinimumWidth(platform::textNeed(b).width());

  const QSize inner = ctx_.innerSize();
  const QRect g = centredDialogGeometry(inner, inner.width() / 2, static_cast<int>(inner.height() / 1.8));
  setOuterGeometry(g.x(), g.y(), g.width(), g.height());

  // Filled quietly, so the only selection the handler sees is the stored one.
  {
    const QSignalBlocker block(Combo_type);
    Combo_type->clear();
    Combo_type->addItem(QString::fromStdString(lk::Model_Names()[0]));
    Combo_type->setCurrentIndex(-1);
  }
  Combo_type->setCurrentIndex(0);
  {
    const QSignalBlocker block(Combo_Band);
    Combo_Band->clear();
    for (int k = 0; k < lk::kBands; ++k) Combo_Band->addItem(QString::fromStdString(lk::bandItemText(k)));
    // Index -1 makes the setCurrentIndex below a real change, so the band handler runs once for
    // Band_Index even when that is 0.
    Combo_Band->setCurrentIndex(-1);
  }
  Combo_Band->setCurrentIndex(ctx_.core.Band_Index);

  // The range is taken from Band_Index as stored, and Range_High is set one past the table's high
  // edge.
  const lk::BandEdges edges = lk::Band_Table(ctx_.core.Band_Index);
  ctx_.core.Range_Low = edges.low;
  ctx_.core.Range_High = edges.high + 1;
}

}  // namespace lk5
