#include "lk-t5/channels/frm_chann.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

#include "lk-t5/core/tables.h"
#include "platform/fonts.h"
#include "platform/grid_table.h"
#include "platform/message_box.h"
#include "platform/named_widget.h"
#include "platform/qt_text.h"
#include "platform/twips.h"
#include "platform/twips_layout.h"
#include "platform/whole_cell_scroll.h"

namespace lk5 {

namespace {

using lk::GridCell;
using Editor = lk::ChannelGridModel::Editor;
using platform::qs;

// Everything a column can show, to size it so that none of it is cut.
std::vector<std::string> columnSamples(int col, bool chinese) {
  std::vector<std::string> s;
  if (col == lk::kColChannel) return {"16"};
  if (col == lk::kColRxFreq || col == lk::kColTxFreq) return {"000.00000"};
  if (col == lk::kColDec || col == lk::kColEnc) {
    s.push_back(lk::toneText(0, 0, chinese));
    for (int j = 0; j <= lk::Tone_Last; ++j) s.push_back(lk::Tone_Table(j));
    return s;
  }
  s = lk::gridListItems(col, chinese);
  lk::Block r;
  r.fill(0x00);
  for (std::uint8_t flags : {0x00, 0x08, 0xF8}) {
    r[lk::kFlags] = flags;
    s.push_back(lk::rowTexts(r, chinese)[static_cast<std::size_t>(col - lk::kColRxFreq)]);
  }
  return s;
}

// The grid moves its current cell only by the mouse, the arrow keys and the
// editors' Enter, never by searching for typed text.
class ChannelTable : public platform::WholeCellScroll<QTableView> {
 public:
  explicit ChannelTable(QWidget* parent) : WholeCellScroll(parent) {}
  void keyboardSearch(const QString&) override {}
};

bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// Keys that deliver a character to a text box (the ones a key filter sees).
bool deliversCharacter(const QKeyEvent* k) {
  if (isEnter(k)) return true;
  if (k->key() == Qt::Key_Delete || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) return false;
  return !k->text().isEmpty();
}

}  // namespace

FrmChann::FrmChann(AppContext& ctx)
    : ctx_(ctx), model_(std::make_unique<lk::ChannelGridModel>(ctx.core, [this](lk::GridPrompt p) { prompt(p); })) {
  setObjectName(kinds::Chann);

  // The grid reads every cell from the model when it draws it; the model
  // names the rows that change.
  table_ =
      std::make_unique<platform::GridTable>(lk::ChannelGridModel::kRows, lk::kGridColumns, 0,
                                            [this](int row, int col, int role) { return cellData(row, col, role); });
  model_->onRowsChanged([this](int first, int last) { table_->rowsChanged(first - 1, last - 1); });
  MSF_Chann = new ChannelTable(this);
  MSF_Chann->setObjectName(QStringLiteral("MSF_Chann"));
  MSF_Chann->setModel(table_.get());
  MSF_Chann->verticalHeader()->hide();
  MSF_Chann->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The current cell shows by its focus frame only, as the editors cover it.
  MSF_Chann->setSelectionMode(QAbstractItemView::NoSelection);
  MSF_Chann->setFont(platform::cjkFont(QStringLiteral("宋体"), 9));
  MSF_Chann->setTextElideMode(Qt::ElideNone);
  MSF_Chann->setWordWrap(false);
  MSF_Chann->setTabKeyNavigation(false);
  MSF_Chann->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  QHeaderView* header = MSF_Chann->horizontalHeader();
  header->setFont(MSF_Chann->font());
  header->setSectionsClickable(false);
  header->setSectionsMovable(false);
  header->setHighlightSections(false);
  header->setSectionResizeMode(QHeaderView::Fixed);
  header->setDefaultAlignment(Qt::AlignCenter);
  header->setMinimumSectionSize(1);
  QHeaderView* rows = MSF_Chann->verticalHeader();
  rows->setSectionResizeMode(QHeaderView::Fixed);
  rows->setMinimumSectionSize(1);

  // One line of text a row, so that the header and all 16 rows fit the
  // grid's height.
  const int rowHeight = std::max(MSF_Chann->fontMetrics().height() + 2, platform::twipsToPx(240));
  rows->setDefaultSectionSize(rowHeight);
  header->setFixedHeight(rowHeight);

  Command_Clear = platform::named<QPushButton>(this, "Command_Clear");
  Command_Close = platform::named<QPushButton>(this, "Command_Close");
  Command_Edit = platform::named<QPushButton>(this, "Command_Edit");
  Command_help = platform::named<QPushButton>(this, "Command_help");
  platform::placeTwips(MSF_Chann, 0, 0, 9855, 4215);
  platform::placeTwips(Command_Clear, 5040, 4440, 1095, 495);
  platform::placeTwips(Command_Close, 6480, 4440, 1335, 495);
  platform::placeTwips(Command_Edit, 5640, 5520, 1335, 495);
  platform::placeTwips(Command_help, 6480, 4920, 1335, 495);
  Command_Edit->setEnabled(false);
  Command_Edit->hide();
  Command_help->hide();

  // The editors are laid over the grid, never inside it: they commit only
  // on Enter or when the current cell leaves them.
  Text_Edit = platform::named<QLineEdit>(this, "Text_Edit");
  Text_Edit->setFrame(false);
  Text_Edit->setFont(MSF_Chann->font());
  Text_Edit->setAlignment(Qt::AlignCenter);
  Text_Edit->setTextMargins(0, 0, 0, 0);
  QPalette white = Text_Edit->palette();
  white.setColor(QPalette::Base, Qt::white);
  white.setColor(QPalette::Text, Qt::black);
  Text_Edit->setPalette(white);
  Text_Edit->setAutoFillBackground(true);
  Text_Edit->resize(platform::twipsToPx(975), platform::twipsToPx(270));
  Text_Edit->hide();
  Text_Edit->installEventFilter(this);

  Combo_edit = platform::named<QComboBox>(this, "Combo_edit");
  Combo_edit->setEditable(true);
  Combo_edit->setFont(MSF_Chann->font());
  Combo_edit->setInsertPolicy(QComboBox::NoInsert);
  Combo_edit->setCompleter(nullptr);
  Combo_edit->setMaxVisibleItems(12);
  Combo_edit->resize(platform::twipsToPx(975), platform::twipsToPx(300));
  Combo_edit->hide();
  Combo_edit->installEventFilter(this);
  Combo_edit->lineEdit()->installEventFilter(this);

  connect(MSF_Chann, &QAbstractItemView::pressed, this,
          [this](const QModelIndex& index) { onCellPressed(index.row(), index.column()); });
  connect(MSF_Chann->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex&, const QModelIndex& previous) { onCurrentCellChanged(previous); });
  // Every scroll under a shown editor hides the text box, which stays opened
  // over its cell, and closes an open list: no editor stays over another
  // row. Keys reach the grid while an editor shows, and a press on the
  // scroll bars gives the grid the focus, as a press on a cell does.
  editorRules_ = new platform::CellEditorRules(
      MSF_Chann, {.cell =
                      [this] {
                        const GridCell at = model_->editorCell();
                        return model_->editor() == Editor::None ? QModelIndex() : table_->index(at.row - 1, at.col);
                      },
                  .follow = nullptr,
                  .leave = [this] { gridScrolled(); },
                  .focusOnCellPressOnly = false});
  editorRules_->addEditor(Text_Edit);
  editorRules_->addEditor(Combo_edit);
  connect(Combo_edit, &QComboBox::activated, this, [this](int index) {
    if (unloading_ || index < 0) return;
    model_->chooseItem(index);
  });
  connect(Combo_edit->lineEdit(), &QLineEdit::textEdited, this, &FrmChann::onComboTyped);
  // The model owns the text box's text; the widget hands it what the user
  // typed, and is filled from the model with its signals blocked.
  connect(Text_Edit, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (!unloading_ && model_->editor() == Editor::Text) model_->setTextBoxText(text.toStdString());
  });
  connect(Command_Clear, &QPushButton::clicked, this, &FrmChann::Command_Clear_Click);
  connect(Command_Close, &QPushButton::clicked, this, &FrmChann::Command_Close_Click);
  connect(Command_Edit, &QPushButton::clicked, this, &FrmChann::Command_Edit_Click);
}

FrmChann::~FrmChann() { unloading_ = true; }

void FrmChann::applyTexts() {
  const bool zh = ctx_.core.chinese();
  QStringList headers;
  for (const std::string& header : lk::gridHeaders(zh)) headers << qs(header);
  table_->setHeaders(headers);
  Command_Clear->setText(ctx_.tx("清除", "Clear"));
  Command_Close->setText(ctx_.tx("关闭", "Close"));
  Command_Edit->setText(ctx_.tx("信道编辑", "Channel Edit"));
  Command_help->setText(ctx_.tx("帮助", "Help"));
  sizeColumns();
}

void FrmChann::sizeColumns() {
  // Each column as wide as its header text, or as the widest text it can
  // show where that is wider; what the grid has left over is shared out.
  const bool zh = ctx_.core.chinese();
  QHeaderView* header = MSF_Chann->horizontalHeader();
  const QFontMetrics fm = MSF_Chann->fontMetrics();
  const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 4;
  std::array<int, lk::kGridColumns> widths{};
  int total = 0;
  for (int c = 0; c < lk::kGridColumns; ++c) {
    int width = header->fontMetrics().horizontalAdvance(table_->headerData(c, Qt::Horizontal).toString()) + margin;
    for (const std::string& s : columnSamples(c, zh)) width = std::max(width, fm.horizontalAdvance(qs(s)) + margin);
    widths[static_cast<std::size_t>(c)] = width;
    total += width;
  }
  const int spare = MSF_Chann->width() - 2 * MSF_Chann->frameWidth() - total;
  for (int c = 0; c < lk::kGridColumns; ++c) {
    int width = widths[static_cast<std::size_t>(c)];
    if (spare > 0) width += spare / lk::kGridColumns + (c < spare % lk::kGridColumns ? 1 : 0);
    MSF_Chann->setColumnWidth(c, width);
  }
}

void FrmChann::load() {
  applyTexts();
  const QSize outer = ctx_.outerSize();
  const QSize inner = ctx_.innerSize();
  const int width = static_cast<int>(outer.width() / 1.15);
  const int height = static_cast<int>(outer.height() / 1.3);
  setOuterGeometry((inner.width() - width) / 2, (inner.height() - height) / 8, width, height);
  if (QMdiSubWindow* f = frame()) f->setFixedSize(width, height);
  platform::fitTwips(this);
  hideEditor(Text_Edit);
  model_->fillNumbers();
  ctx_.core.Cur_Chann = 1;
  model_->showAllRows();
  // The grid starts on the first channel's number; no editor is open yet, so
  // the move has nothing to leave.
  MSF_Chann->setCurrentIndex(table_->index(0, lk::kColChannel));
  setCaption(ctx_.tx("信道参数编辑", "Channel Information"));
  settleFocus();
}

void FrmChann::unload() {
  unloading_ = true;
  hideEditors();
}

void FrmChann::activated() {
  if (unloading_) return;
  // An editor left open over an image that a load or a read has replaced
  // closes without a commit; the focus then rests on the grid.
  if (model_->activate()) hideEditors();
  settleFocus();
}

QVariant FrmChann::cellData(int row, int col, int role) const {
  if (role == Qt::DisplayRole) return qs(model_->cell(row + 1, col));
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
  return {};
}

QRect FrmChann::cellRect(int row, int col) const {
  const QRect r = MSF_Chann->visualRect(MSF_Chann->model()->index(row - 1, col));
  return QRect(MSF_Chann->viewport()->mapTo(this, r.topLeft()), r.size());
}

void FrmChann::hideEditor(QWidget* editor) { platform::hideCellEditor(editor, MSF_Chann); }

void FrmChann::settleFocus() {
  if (unloading_) return;
  if (model_->editor() == Editor::Text && Text_Edit->isVisible()) {
    Text_Edit->setFocus(Qt::OtherFocusReason);
  } else if (model_->editor() == Editor::Combo && Combo_edit->isVisible()) {
    Combo_edit->setFocus(Qt::OtherFocusReason);
  } else {
    MSF_Chann->setFocus(Qt::OtherFocusReason);
  }
}

void FrmChann::mousePressEvent(QMouseEvent* event) {
  // A click on the window outside its controls.
  settleFocus();
  platform::ChildWindow::mousePressEvent(event);
}

void FrmChann::hideEditors() {
  hideEditor(Text_Edit);
  hideEditor(Combo_edit);
  Text_Edit->clear();
  const QSignalBlocker block(Combo_edit);
  Combo_edit->clear();
  Combo_edit->setEditText(QString());
}

void FrmChann::prompt(lk::GridPrompt which) {
  platform::showMessage(ctx_.mainWidget(), platform::MsgIcon::Exclamation, promptTitle(ctx_),
                        qs(lk::gridPromptText(which, ctx_.core.chinese())));
}

void FrmChann::gridScrolled() {
  if (unloading_) return;
  hideEditor(Text_Edit);
  if (model_->gridScrolled()) hideEditors();
}

void FrmChann::openEditor(GridCell cell) {
  const Editor editor = model_->Show_Cell_Editor(cell);
  // A cell that shows only in part comes into view before its editor opens
  // over it.
  const QModelIndex index = table_->index(cell.row - 1, cell.col);
  if (editor == Editor::Text && model_->editorCell() == cell) {
    hideEditor(Combo_edit);
    platform::fillTextEditor(Text_Edit, qs(model_->textBoxText()));
    editorRules_->openEditor(Text_Edit, index, [this, cell] { Text_Edit->setGeometry(cellRect(cell.row, cell.col)); });
    return;
  }
  if (editor == Editor::Combo && model_->editorCell() == cell) {
    hideEditor(Text_Edit);
    const QString text = qs(model_->comboText());
    {
      const QSignalBlocker block(Combo_edit);
      Combo_edit->clear();
      for (const std::string& item : model_->listItems()) Combo_edit->addItem(qs(item));
      // The list starts on the item the cell names, so that the arrow keys
      // and the popup go on from the value shown; the text stays the cell's.
      Combo_edit->setCurrentIndex(model_->comboCurrentItem());
      Combo_edit->setEditText(text);
    }
    editorRules_->openEditor(Combo_edit, index, [this, cell] {
      // The list box starts at the cell's width and grows where its longest
      // entry would not show whole ("Narrow" in a narrow W/N column),
      // leftwards where it would reach past the grid's right edge.
      const QRect rect = cellRect(cell.row, cell.col);
      const QRect view(MSF_Chann->viewport()->mapTo(this, QPoint(0, 0)), MSF_Chann->viewport()->size());
      platform::placeListOverCell(
          Combo_edit, QRect(rect.x(), rect.y(), rect.width(), std::max(rect.height(), Combo_edit->sizeHint().height())),
          view);
    });
    return;
  }
  if (editor == Editor::None) hideEditors();
}

void FrmChann::moveTo(GridCell cell) {
  // One move, one leave step (run from the current-cell signal).
  MSF_Chann->setCurrentIndex(table_->index(cell.row - 1, cell.col));
  if (unloading_) return;
  openEditor(cell);
}

void FrmChann::onCellPressed(int row, int col) {
  if (unloading_ || row < 0 || col < 0) return;
  openEditor(GridCell{row + 1, col});
  ctx_.core.Cur_Chann = row + 1;
  setCaption(ctx_.tx("信道参数编辑", "Channel Information"));
}

void FrmChann::onCurrentCellChanged(const QModelIndex& previous) {
  if (unloading_) return;
  hideEditor(Text_Edit);
  if (previous.isValid()) model_->leaveCell(GridCell{previous.row() + 1, previous.column()});
  if (unloading_) return;
  if (model_->editor() == Editor::None) hideEditors();
}

void FrmChann::onTextEnter() {
  if (!model_->textKeyPasses(false)) return;
  hideEditor(Text_Edit);
  const std::optional<GridCell> target = model_->textBoxEnter();
  if (unloading_) return;
  platform::fillTextEditor(Text_Edit, qs(model_->textBoxText()));
  if (target) moveTo(*target);
}

void FrmChann::onComboEnter() {
  if (const std::optional<GridCell> target = model_->comboEnterTarget()) moveTo(*target);
}

void FrmChann::onComboTyped() {
  if (unloading_ || !Combo_edit->isVisible()) return;
  model_->comboTyped();
  Combo_edit->setFocus(Qt::OtherFocusReason);
  Combo_edit->setEditText(qs(model_->comboText()));
}

bool FrmChann::eventFilter(QObject* watched, QEvent* event) {
  if (unloading_) return false;
  if (watched == Text_Edit && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (!deliversCharacter(key)) return false;
    if (!model_->textKeyPasses(key->key() == Qt::Key_Backspace)) return true;
    if (isEnter(key)) {
      onTextEnter();
      return true;
    }
    return false;
  }
  if (watched == Combo_edit || watched == Combo_edit->lineEdit()) {
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
      onComboEnter();
      return true;
    }
    if (watched == Combo_edit && event->type() == QEvent::FocusIn) model_->comboGotFocus();
  }
  return platform::ChildWindow::eventFilter(watched, event);
}

void FrmChann::Command_Clear_Click() {
  model_->clearAll();
  hideEditors();
  // Clear closes the editors; the focus rests on the grid, not on this
  // button, so that a second key press does not clear what comes next.
  settleFocus();
}

void FrmChann::Command_Close_Click() {
  platform::WindowHost* h = host();
  closeWindow();
  if (!h) return;
  h->closeIfOpen(kinds::ChannEdit);
  h->closeIfOpen(kinds::OpenChann);
  h->closeIfOpen(kinds::SaveChann);
}

void FrmChann::Command_Edit_Click() {
  if (platform::WindowHost* h = host()) h->openOrRaise(kinds::ChannEdit);
}

}  // namespace lk5
