#include "lk-t5/features/form_edit_test.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QStyle>
#include <algorithm>
#include <cstdint>

#include "lk-t5/features/feature_widgets.h"
#include "lk-t5/features/fm_codes.h"
#include "platform/grid_table.h"
#include "platform/message_box.h"
#include "platform/named_widget.h"
#include "platform/twips_layout.h"
#include "platform/whole_cell_scroll.h"

namespace lk5 {

namespace ft = lk::features;

namespace {

QTableWidgetItem* cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(Qt::AlignCenter);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

}  // namespace

FormEditTest::FormEditTest(AppContext& ctx) : ctx_(ctx) {
  setObjectName(kinds::EditTest);
  MSF_chann = new platform::WholeCellScroll<QTableWidget>(ft::kFmChannels, 2, this);
  MSF_chann->setObjectName(QStringLiteral("MSF_chann"));
  Text_Edit = platform::named<QLineEdit>(this, "Text_Edit");
  Command_close = platform::named<QPushButton>(this, "Command_close");
  Command_help = platform::named<QPushButton>(this, "Command_help");

  MSF_chann->verticalHeader()->hide();
  MSF_chann->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MSF_chann->setSelectionMode(QAbstractItemView::SingleSelection);
  MSF_chann->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  MSF_chann->horizontalHeader()->setSectionsClickable(false);
  MSF_chann->horizontalHeader()->setHighlightSections(false);
  MSF_chann->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // The header texts carry blanks of their own: a point smaller, both fit.
  QFont headerFont = MSF_chann->horizontalHeader()->font();
  headerFont.setPointSizeF(headerFont.pointSizeF() - 1);
  MSF_chann->horizontalHeader()->setFont(headerFont);
  MSF_chann->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  MSF_chann->verticalHeader()->setMinimumSectionSize(1);
  MSF_chann->installEventFilter(this);

  Text_Edit->setFrame(false);
  Text_Edit->setAlignment(Qt::AlignCenter);
  QPalette white = Text_Edit->palette();
  white.setColor(QPalette::Base, Qt::white);
  Text_Edit->setPalette(white);
  Text_Edit->hide();
  Command_help->hide();

  platform::placeTwips(MSF_chann, 360, 120, 3015, 4215);
  platform::placeTwips(Text_Edit, 3840, 720, 975, 270);
  platform::placeTwips(Command_close, 2280, 4440, 975, 495);
  platform::placeTwips(Command_help, 3600, 4800, 975, 495);

  connect(MSF_chann, &QTableWidget::currentCellChanged, this,
          [this](int, int, int previousRow, int previousColumn) { leaveCell(previousRow, previousColumn); });
  connect(MSF_chann, &QTableWidget::cellClicked, this, [this] { Show_Radio_Editor(); });
  connect(Text_Edit, &QLineEdit::textChanged, this, &FormEditTest::editorTextChanged);
  connect(Command_close, &QPushButton::clicked, this, &FormEditTest::closeWindow);
  // A scroll under the open editor (the wheel, the scroll bars) abandons the
  // entry: the cell keeps its text and no editor stands over another
  // channel. A scroll that comes with the current cell moving on (a key that
  // leaves for a row out of view) belongs to that move, whose leave step
  // commits the entry. Keys reach the grid while the editor shows, and a
  // press on the scroll bars gives the grid the focus, as a press on a cell
  // does.
  editorRules_ = new platform::CellEditorRules(
      MSF_chann, {.cell = [this] { return editorRow_ < 0 ? QModelIndex() : MSF_chann->model()->index(editorRow_, 1); },
                  .follow = [this] { placeEditor(); },
                  .leave = [this] { abandonEntry(); },
                  .focusOnCellPressOnly = false});
  editorRules_->addEditor(Text_Edit);
}

void FormEditTest::load() {
  featureui::placeWindow(*this, ctx_, ft::FeatureWindow::Fm);
  for (int r = 0; r < ft::kFmChannels; ++r) MSF_chann->setItem(r, 0, cell(QString::number(r)));

  setCaption(ctx_.tx("收音机编辑", "Radio Frequency"));
  Command_close->setText(ctx_.tx("关闭", "Close"));
  Command_help->setText(ctx_.tx("帮助", "Help"));
  const QStringList headers{ctx_.tx("收  音  频  道 ", "Radio Channel "),
                            ctx_.tx("    频      率  (MHZ) ", " Frequency (MHZ)")};
  MSF_chann->setHorizontalHeaderLabels(headers);
  // Each column takes the room its header and its longest text need; the
  // frequency column takes the rest of the grid. Where the two need more,
  // the grid grows to the right as far as the window keeps its left margin
  // there too, and beyond that scrolls sideways. The 16 rows share its
  // height, each at least a line of text and the grid line.
  platform::fitTwips(this);
  QHeaderView* header = MSF_chann->horizontalHeader();
  const QStyle* style = MSF_chann->style();
  QStringList channels;
  for (int r = 0; r < ft::kFmChannels; ++r) channels.push_back(QString::number(r));
  QStringList frequencies;
  for (int code = 0; code <= ft::kFmLastCode; ++code) {
    frequencies.push_back(QString::fromStdString(ft::fmCellText(static_cast<std::uint8_t>(code))));
  }
  const int width0 =
      std::max(platform::headerTextWidth(header, {headers[0]}), platform::cellTextWidth(MSF_chann, channels));
  const int width1 =
      std::max(platform::headerTextWidth(header, {headers[1]}), platform::cellTextWidth(MSF_chann, frequencies));
  const int bar = style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, MSF_chann);
  const int line = MSF_chann->fontMetrics().height() + 1;
  int free = MSF_chann->height() - 2 * MSF_chann->frameWidth() - header->sizeHint().height();
  const int rowsBar = line * ft::kFmChannels > free ? bar : 0;
  const int needWidth = width0 + width1 + 2 * MSF_chann->frameWidth() + rowsBar;
  if (needWidth > MSF_chann->width()) {
    MSF_chann->resize(std::max(MSF_chann->width(), std::min(needWidth, width() - 2 * MSF_chann->x())),
                      MSF_chann->height());
  }
  const bool wide = needWidth > MSF_chann->width();
  MSF_chann->setColumnWidth(0, width0);
  header->setStretchLastSection(!wide);
  if (wide) {
    MSF_chann->setColumnWidth(1, width1);
    MSF_chann->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    free -= bar;
  }
  MSF_chann->verticalHeader()->setDefaultSectionSize(std::max(line, free / ft::kFmChannels));

  Load_Radio_Channels();
}

void FormEditTest::unload() { unloaded_ = true; }

void FormEditTest::activated() { Load_Radio_Channels(); }

void FormEditTest::setFrequencyCell(int tableRow, const QString& text) {
  if (QTableWidgetItem* item = MSF_chann->item(tableRow, 1)) {
    item->setText(text);
  } else {
    MSF_chann->setItem(tableRow, 1, cell(text));
  }
}

void FormEditTest::Load_Radio_Channels() {
  for (int i = 0; i < ft::kFmChannels; ++i) {
    setFrequencyCell(i, QString::fromStdString(ft::fmCellText(ctx_.core.Radio_Data.get(lk::kFmBlock, i))));
  }
}

void FormEditTest::Show_Radio_Editor() {
  const int row = MSF_chann->currentRow();
  if (MSF_chann->currentColumn() != 1 || row < 0) return;
  editorRow_ = row;
  Text_Edit->setText(MSF_chann->item(row, 1) ? MSF_chann->item(row, 1)->text() : QString());
  // A cell that shows only in part comes into view before the editor opens
  // over it.
  editorRules_->openEditor(
      Text_Edit, MSF_chann->model()->index(row, 1), [this] { placeEditor(); }, Qt::MouseFocusReason);
}

void FormEditTest::placeEditor() {
  const QRect r = MSF_chann->visualRect(MSF_chann->model()->index(editorRow_, 1));
  Text_Edit->setGeometry(QRect(MSF_chann->viewport()->mapTo(this, r.topLeft()), r.size()));
}

void FormEditTest::abandonEntry() {
  editorRow_ = -1;
  platform::hideCellEditor(Text_Edit, MSF_chann);
  Text_Edit->clear();
}

void FormEditTest::leaveCell(int row, int column) {
  const bool wasOpen = editorRow_ >= 0 && editorRow_ == row && column == 1;
  Text_Edit->hide();
  editorRow_ = -1;
  if (!wasOpen) return;
  const ft::FmLeave leave = ft::fmLeaveCell(Text_Edit->text().toStdString());
  if (leave.warn) warnFmRange();
  setFrequencyCell(row, QString::fromStdString(leave.cell));
  Text_Edit->clear();
}

void FormEditTest::editorTextChanged() {
  if (Text_Edit->text().size() <= ft::kFmEditorMaxChars) return;
  warnFmRange();
  Text_Edit->clear();
}

void FormEditTest::warnFmRange() {
  platform::showMessage(ctx_.mainWidget(), platform::MsgIcon::Exclamation, promptTitle(ctx_),
                        ctx_.tx("收音机频率超出范围 ！", "Over the range of FM frequency ."));
}

void FormEditTest::Store_Radio_Channel(int row, int column) {
  if (row < 1 || row > ft::kFmChannels) return;
  const QTableWidgetItem* item = MSF_chann->item(row - 1, column);
  const std::string text = item ? item->text().toStdString() : std::string();
  ctx_.core.Radio_Data.set(lk::kFmBlock, row - 1, ft::fmCode(text));
}

bool FormEditTest::eventFilter(QObject* watched, QEvent* event) {
  if (watched == MSF_chann && event->type() == QEvent::FocusOut && !unloaded_) {
    for (int row = 1; row <= ft::kFmChannels; ++row) Store_Radio_Channel(row, 1);
  }
  return platform::ChildWindow::eventFilter(watched, event);
}

}  // namespace lk5
