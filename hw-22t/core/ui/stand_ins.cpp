#include "hw-22t/core/ui/stand_ins.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>

#include "hw-22t/core/freq_codec.h"
#include "hw-22t/core/ui/dialog_frame.h"
#include "platform/twips.h"

namespace hw {

namespace {

constexpr int kGridColumns = 3;  // channel number, receive and transmit frequency

// A decoded frequency (a count of 10 Hz) as the grid shows it; "" for none.
QString gridFreq(const std::string& units) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(units.data(), units.data() + units.size(), value);
  if (units.empty() || error != std::errc() || end != units.data() + units.size()) return {};
  return QString::fromStdString(FormatFreqUnits(value));
}

QPushButton* makeButton(QWidget* parent, const char* name) {
  auto* b = new QPushButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setMinimumWidth(90);
  return b;
}

}  // namespace

ChannelFormStandIn::ChannelFormStandIn(HwApp& app) : ChannelWindowBase(app) {
  ChannelGrid = new QTableWidget(app.core.ChannelCount, kGridColumns, this);
  ChannelGrid->setObjectName(QStringLiteral("ChannelGrid"));
  ChannelGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ChannelGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  ChannelGrid->verticalHeader()->setVisible(false);
  ChannelGrid->verticalHeader()->setDefaultSectionSize(ChannelGrid->fontMetrics().height() + 6);
  ChannelGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  ChannelGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const int widths[kGridColumns] = {600, 1100, 1100};
  for (int c = 0; c < kGridColumns; ++c) ChannelGrid->setColumnWidth(c, platform::twipsToPx(widths[c]));
  for (int row = 0; row < app.core.ChannelCount; ++row) {
    auto* number = new QTableWidgetItem(QString::number(row + 1));
    number->setTextAlignment(Qt::AlignCenter);
    ChannelGrid->setItem(row, 0, number);
    for (int c = 1; c < kGridColumns; ++c) {
      auto* cell = new QTableWidgetItem;
      cell->setTextAlignment(Qt::AlignCenter);
      ChannelGrid->setItem(row, c, cell);
    }
  }
  Command1 = makeButton(this, "Command1");
  connect(Command1, &QPushButton::clicked, this, [this] { closeByUser(); });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Command1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(ChannelGrid, 1);
  layout->addLayout(buttons);

  int width = 0;
  for (int c = 0; c < kGridColumns; ++c) width += ChannelGrid->columnWidth(c);
  ChannelGrid->setFixedWidth(width + ChannelGrid->verticalScrollBar()->sizeHint().width() +
                             2 * ChannelGrid->frameWidth());
}

void ChannelFormStandIn::load() {
  if (QMdiSubWindow* f = frame()) {
    const int height = platform::twipsToPx(0.95 * app().clientHeightTwips());
    f->resize(f->minimumSizeHint().width(), std::max(height, f->minimumSizeHint().height()));
    f->move(0, 0);
  }
  RefreshChannel();
}

void ChannelFormStandIn::RefreshChannel() {
  setWindowTitle(app().resText(1100));
  if (frame()) frame()->setWindowTitle(windowTitle());
  Command1->setText(app().resText(1135));
  ChannelGrid->setHorizontalHeaderLabels({app().resText(1120), app().resText(1121), app().resText(1122)});
  HwCore& core = app().core;
  for (int n = 1; n <= core.ChannelCount && n <= kChannels; ++n) {
    const int address = ChannelAddress(n);
    const int raster = core.RadioMemory[static_cast<size_t>(address + 9)] >> 5;
    core.FreqStep = (raster == 0 || raster == 2 || raster == 4) ? 625 : 500;
    const std::string rx = DecodeChannelFreq(core, n, "Rx");
    ChannelGrid->item(n - 1, 1)->setText(gridFreq(rx));
    ChannelGrid->item(n - 1, 2)->setText(rx.empty() ? QString() : gridFreq(DecodeChannelFreq(core, n, "Tx")));
  }
}

std::string ChannelFormStandIn::cellText(int row, int col) const {
  if (row < 1 || row > ChannelGrid->rowCount() || col < 0 || col >= kGridColumns) return {};
  const QTableWidgetItem* item = ChannelGrid->item(row - 1, col);
  return item ? item->text().toStdString() : std::string();
}

FunctionSetStandIn::FunctionSetStandIn(HwApp& app) : FunctionSetWindow(app) {
  setObjectName(QStringLiteral("frmSet"));
  ok_ = makeButton(this, "Command1_0");
  cancel_ = makeButton(this, "Command1_1");
  connect(ok_, &QPushButton::clicked, this, [this] { closeWindow(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { closeWindow(); });
  auto* buttons = new QHBoxLayout(this);
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
}

void FunctionSetStandIn::load() {
  RefreshSetFace();
  setOuterSize(platform::twipsToPx(6600), platform::twipsToPx(2400));
}

void FunctionSetStandIn::RefreshSetFace() {
  setCaption(app().resText(1371));
  ok_->setText(app().resText(1156));
  cancel_->setText(app().resText(1157));
}

BatchStandIn::BatchStandIn(HwApp& app) : MarkedChildWindow(app, kBatchToolKey) {
  setObjectName(QStringLiteral("FrmBatch"));
  close_ = makeButton(this, "CmdClose");
  connect(close_, &QPushButton::clicked, this, [this] { closeWindow(); });
  auto* buttons = new QHBoxLayout(this);
  buttons->addStretch(1);
  buttons->addWidget(close_);
}

void BatchStandIn::load() {
  setCaption(app().resText(1346));
  close_->setText(app().resText(1348));
  setOuterSize(platform::twipsToPx(6600), platform::twipsToPx(2400));
}

void runCloneStandIn(HwApp& app) {
  const bool write = app.core.CloneDirection == 1;
  QDialog dialog(app.mainWidget(), fixedDialogFlags());
  dialog.setObjectName(QStringLiteral("frmClone"));
  dialog.setWindowTitle(app.resText(write ? 1247 : 1246));
  auto* percent = new QLabel(app.resText(1330) + QStringLiteral(":  0%"), &dialog);
  percent->setObjectName(QStringLiteral("lblPercent"));
  percent->setAlignment(Qt::AlignCenter);
  auto* progress = new QProgressBar(&dialog);
  progress->setObjectName(QStringLiteral("prgPercent"));
  progress->setRange(0, write ? 116 : 131);
  progress->setValue(0);
  progress->setTextVisible(false);
  auto* begin = makeButton(&dialog, "CmdBegin");
  begin->setText(app.resText(write ? 1117 : 1116));
  begin->setEnabled(false);  // no transfer in this build
  auto* cancel = makeButton(&dialog, "CmdCancel");
  cancel->setText(app.resText(1157));
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(begin);
  buttons->addSpacing(24);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(&dialog);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->setSpacing(10);
  layout->addWidget(percent);
  layout->addWidget(progress);
  layout->addLayout(buttons);
  dialog.setFixedWidth(platform::twipsToPx(4680));
  layout->setSizeConstraint(QLayout::SetFixedSize);
  dialog.exec();
}

void runTestModeStandIn(HwApp& app) {
  QDialog dialog(app.mainWidget(), fixedDialogFlags());
  dialog.setObjectName(QStringLiteral("frmTestMode"));
  dialog.setWindowTitle(app.resText(1403));
  auto* close = makeButton(&dialog, "CmdDev_1");
  close->setText(app.resText(1348));
  QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
  auto* buttons = new QHBoxLayout(&dialog);
  buttons->setContentsMargins(16, 12, 16, 12);
  buttons->addStretch(1);
  buttons->addWidget(close);
  dialog.resize(platform::twipsToPx(4800), dialog.sizeHint().height());
  dialog.exec();
}

WindowFactories standInWindows() {
  WindowFactories w;
  w.channel = [](HwApp& app) -> ChannelWindowBase* { return new ChannelFormStandIn(app); };
  w.functionSet = [](HwApp& app) -> FunctionSetWindow* { return new FunctionSetStandIn(app); };
  w.batch = [](HwApp& app) -> MarkedChildWindow* { return new BatchStandIn(app); };
  w.clone = runCloneStandIn;
  w.testMode = runTestModeStandIn;
  return w;
}

}  // namespace hw
