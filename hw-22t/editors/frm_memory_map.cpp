/*
 * Shows the radio memory image as a 256-by-16 grid of hex bytes and lets the user edit bytes in
 * place. buildView() fills the grid from the core's RadioMemory, and the labels under it show the
 * current cell's address and value. Enter, a hex digit or a click on the current cell opens a
 * two-character editor over that cell. In it, Enter commits and moves on, and Escape or a scroll
 * restores the old text. OK commits any open edit and writes every cell back into the image;
 * Cancel closes without writing.
 */
#include "hw-22t/editors/frm_memory_map.h"

#include <QFocusEvent>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "hw-22t/editors/char_validator.h"
#include "hw-22t/editors/memory_map_model.h"
#include "platform/grid_table.h"
#include "platform/named_widget.h"
#include "platform/twips.h"
#include "platform/twips_layout.h"
#include "platform/whole_cell_scroll.h"

namespace hw {

namespace {

constexpr int kRows = kMemorySize / kRowBytes;  // 256
constexpr int kCols = kRowBytes;                // 16

// A byte column's width: a nineteenth of the grid's width, or more where the
// grid's font needs more for the widest byte text (00 to FF) with the
// style's cell margins, or, in the header column twice as wide, for the
// widest row number (0 to FF) with the header's margins.
int byteColumnWidth(const QTableWidget* grid) {
  // Measures all 256 byte texts and row numbers, so the width fits the widest in the grid's font.
  QStringList bytes;
  QStringList rows;
  for (int v = 0; v <= 0xFF; ++v) {
    bytes.push_back(QString::fromStdString(HexByte(static_cast<std::uint8_t>(v))));
    rows.push_back(QString::number(v, 16).toUpper());
  }
  // The header half rounds up. A header needing 41 px gives (41 + 1) / 2 = 21, and twice that, 42,
  // still covers it. A 570 px grid gives a floor of 30 px.
  return std::max({static_cast<int>(std::lround(grid->width() / 19.0)), platform::cellTextWidth(grid, bytes),
                   (platform::headerTextWidth(grid->verticalHeader(), rows) + 1) / 2});
}

}  // namespace

frmMemoryMap::frmMemoryMap(HwApp& app, QWidget* parent) : platform::ChildWindow(parent), app_(app) {
  setObjectName(QStringLiteral("frmMemoryMap"));
  // Editing never goes through the table's own editors; every change is made through txtMemory.
  msgMemory = new platform::WholeCellScroll<QTableWidget>(kRows, kCols, this);
  msgMemory->setObjectName(QStringLiteral("msgMemory"));
  msgMemory->setEditTriggers(QAbstractItemView::NoEditTriggers);
  msgMemory->setSelectionMode(QAbstractItemView::SingleSelection);
  // With tab navigation off, Tab leaves the grid instead of walking its cells.
  msgMemory->setTabKeyNavigation(false);
  platform::placeTwips(msgMemory, 105, 120, 8175, 4215);
  msgMemory->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  msgMemory->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  msgMemory->horizontalHeader()->setSectionsClickable(false);
  msgMemory->verticalHeader()->setSectionsClickable(false);
  msgMemory->horizontalHeader()->setHighlightSections(false);
  msgMemory->verticalHeader()->setHighlightSections(false);
  // A low minimum lets narrow byte columns keep the width byteColumnWidth computes.
  msgMemory->horizontalHeader()->setMinimumSectionSize(8);
  // Each row is the font's height plus 4 px, and the column header uses the same height.
  const int rowHeight = msgMemory->fontMetrics().height() + 4;
  msgMemory->verticalHeader()->setDefaultSectionSize(rowHeight);
  msgMemory->horizontalHeader()->setFixedHeight(rowHeight);
  msgMemory->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  msgMemory->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // The grid's filter handles keys and the viewport's handles mouse releases.
  msgMemory->installEventFilter(this);
  msgMemory->viewport()->installEventFilter(this);

  // The editor is a child of the viewport, so a cell's visualRect can serve as its geometry
  // directly.
  txtMemory = platform::named<QLineEdit>(msgMemory->viewport(), "txtMemory");
  txtMemory->setAlignment(Qt::AlignCenter);
  txtMemory->setFrame(false);
  txtMemory->setMaxLength(2);
  // At most two hex digits, with letters turned into capitals.
  txtMemory->setValidator(new CharValidator(HexAlphabet(), 2, true, txtMemory));
  txtMemory->installEventFilter(this);
  txtMemory->hide();
  // A scroll the user makes under the byte editor abandons the edit, as Esc
  // does, so that the editor never stands over another cell; only a press on
  // a cell gives the grid the focus.
  editorRules_ = new platform::CellEditorRules(
      msgMemory,
      {.cell = [this] { return msgMemory->model()->index(editRow_ - 1, editCol_ - 1); },
       .follow =
           [this] {
             // editRow_ and editCol_ count from 1, so both callbacks subtract 1 to reach the
             // model's index.
             txtMemory->setGeometry(msgMemory->visualRect(msgMemory->model()->index(editRow_ - 1, editCol_ - 1)));
           },
       .leave = [this] { escape(); },
       .keysStayWithEditor = true});
  // From here on, the rules govern how txtMemory follows scrolling and how it leaves.
  editorRules_->addEditor(txtMemory);

  QFont labelFont = font();
  // The address and value labels use a 9.75-point font, boxed and centred.
  labelFont.setPointSizeF(9.75);
  lblAddr = new QLabel(QStringLiteral("0000"), this);
  lblAddr->setObjectName(QStringLiteral("lblAddr"));
  LblValue = platform::named<QLabel>(this, "LblValue");
  for (QLabel* l : {lblAddr, LblValue}) {
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(labelFont);
  }
  platform::placeTwips(lblAddr, 105, 4590, 1095, 300);
  platform::placeTwips(LblValue, 1560, 4590, 1095, 300);
  // The "=" between the address and value labels is drawn in a serif font.
  Label1 = new QLabel(QStringLiteral("="), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont serif = labelFont;
  serif.setStyleHint(QFont::Serif);
  serif.setFamily(QStringLiteral("Serif"));
  Label1->setFont(serif);
  Label1->setAlignment(Qt::AlignCenter);
  platform::placeTwips(Label1, 1230, 4590, 315, 300);

  cmdOK = new QPushButton(QStringLiteral("&OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  platform::placeTwips(cmdOK, 6000, 4560, 1100, 350);
  cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  platform::placeTwips(cmdCancel, 7173, 4560, 1100, 350);
  // OK writes the grid back into memory; Cancel only closes.
  connect(cmdOK, &QPushButton::clicked, this, &frmMemoryMap::onOk);
  connect(cmdCancel, &QPushButton::clicked, this, [this] { closeWindow(); });
}

Qt::WindowFlags frmMemoryMap::frameFlags() const {
  return Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
         Qt::MSWindowsFixedSizeDialogHint;
}

void frmMemoryMap::load() {
  setCaption(QStringLiteral("Memory Map"));
  // Placing and fitting happen first, because buildView sizes the columns from the grid's current
  // width.
  platform::fitTwips(this);
  buildView();
  // The labels and buttons stand under the grid as the design has them.
  const int shift = msgMemory->geometry().bottom() + platform::twipsToPx(120) - platform::twipsToPx(4560);
  for (QWidget* w : {static_cast<QWidget*>(lblAddr), static_cast<QWidget*>(Label1), static_cast<QWidget*>(LblValue),
                     static_cast<QWidget*>(cmdOK), static_cast<QWidget*>(cmdCancel)}) {
    w->move(w->x(), w->y() + shift);
  }
  // The width is the rightmost of the grid and Cancel plus 105 twips; the height is Cancel's
  // bottom plus 150 twips.
  const int w = std::max(msgMemory->geometry().right(), cmdCancel->geometry().right()) + platform::twipsToPx(105);
  const int h = cmdCancel->geometry().bottom() + platform::twipsToPx(150);
  setFixedSize(w, h);
  if (QMdiSubWindow* f = frame()) f->adjustSize();
}

void frmMemoryMap::buildView() {
  // Any open editor is closed before its cell is rebuilt.
  hideEditor();
  // Column widths from the grid's width: the header column twice as wide.
  const int width = msgMemory->width();
  const int unit = byteColumnWidth(msgMemory);
  msgMemory->verticalHeader()->setFixedWidth(unit * 2);
  for (int c = 0; c < kCols; ++c) msgMemory->setColumnWidth(c, unit);
  // Eighteen units is 16 byte columns plus the two-unit header. The scroll bar and both frame
  // edges are added, so with a 30 px unit the columns take 540 px.
  const int inner = unit * 18 + msgMemory->verticalScrollBar()->sizeHint().width() + 2 * msgMemory->frameWidth();
  // Seventeen row heights is 16 visible rows plus the header row of the same height.
  const int height = 17 * msgMemory->verticalHeader()->defaultSectionSize() + 7;
  // The grid never shrinks below two pixels short of its current width.
  msgMemory->resize(std::max(inner, width - 2), height);
  msgMemory->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  QStringList rows, cols;
  // Headers are in upper-case hex: rows 0 to FF, columns 0 to F.
  for (int r = 0; r < kRows; ++r) rows << QString::number(r, 16).toUpper();
  for (int c = 0; c < kCols; ++c) cols << QString::number(c, 16).toUpper();
  msgMemory->setVerticalHeaderLabels(rows);
  msgMemory->setHorizontalHeaderLabels(cols);
  const MemoryImage& m = app_.core.RadioMemory;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      // Cell (r, c) shows byte r × 16 + c, so row 2, column 3 shows byte 35.
      auto* item = new QTableWidgetItem(QString::fromStdString(HexByte(m[static_cast<size_t>(r * kCols + c)])));
      item->setTextAlignment(Qt::AlignCenter);
      msgMemory->setItem(r, c, item);
    }
  }
  msgMemory->setCurrentCell(0, 0);
  // Moving the current cell refreshes the address and value labels.
  connect(msgMemory, &QTableWidget::currentCellChanged, this,
          [this](int row, int col, int, int) { showAddress(row, col); });
}

QString frmMemoryMap::cell(int row, int col) const {
  // Rows and columns count from 1 here; a cell without an item reads as empty.
  const QTableWidgetItem* item = msgMemory->item(row - 1, col - 1);
  return item ? item->text() : QString();
}

void frmMemoryMap::showAddress(int row, int col) {
  // A negative index, meaning no current cell, leaves the labels as they are.
  if (row < 0 || col < 0) return;
  lblAddr->setText(QString::fromStdString(MemAddressLabel(row, col)));
  // The value label shows the cell's hex text as a decimal number.
  LblValue->setText(QString::number(HexCellValue(cell(row + 1, col + 1).toStdString())));
}

void frmMemoryMap::BeginMemEdit(int row, int col) {
  // Out-of-range positions are ignored. Otherwise the cell becomes current, and its text is kept
  // so Escape can restore it.
  if (row < 1 || row > kRows || col < 1 || col > kCols) return;
  msgMemory->setCurrentCell(row - 1, col - 1);
  editRow_ = row;
  editCol_ = col;
  oldText_ = cell(row, col);
  txtMemory->setText(oldText_);
  txtMemory->selectAll();
  // A current cell scrolled out of view comes back before the editor shows
  // over it.
  const QModelIndex index = msgMemory->model()->index(row - 1, col - 1);
  editorRules_->openEditor(txtMemory, index, [this, index] { txtMemory->setGeometry(msgMemory->visualRect(index)); });
}

void frmMemoryMap::hideEditor() {
  // Hiding the editor hands its focus to the grid, and that move of the
  // focus must not commit the edit again.
  hiding_ = true;
  // hiding_ stays set for the whole hide, so the FocusOut this raises is ignored by the filter.
  platform::hideCellEditor(txtMemory, msgMemory);
  hiding_ = false;
}

void frmMemoryMap::commit() {
  // With no editor open this does nothing, so a repeated call is harmless.
  if (txtMemory->isHidden()) return;
  hideEditor();
  const std::optional<std::string> text = CommitHexText(txtMemory->text().toStdString());
  if (QTableWidgetItem* item = msgMemory->item(editRow_ - 1, editCol_ - 1)) {
    // When CommitHexText rejects the text, the cell keeps its old text.
    item->setText(text ? QString::fromStdString(*text) : oldText_);
  }
  const int cr = msgMemory->currentRow();
  const int cc = msgMemory->currentColumn();
  // The labels are refreshed only when the edited cell is still the current one.
  if (cr == editRow_ - 1 && cc == editCol_ - 1) showAddress(cr, cc);
}

void frmMemoryMap::escape() {
  if (txtMemory->isHidden()) return;
  hideEditor();
  // The cell gets back the text it had when the edit began, and focus returns to the grid.
  if (QTableWidgetItem* item = msgMemory->item(editRow_ - 1, editCol_ - 1)) item->setText(oldText_);
  msgMemory->setFocus();
}

void frmMemoryMap::enter() {
  // The position is read before commit(), and the next cell follows it. The last column wraps to
  // the next row, so an edit at row 3, column 16 moves to row 4, column 1; the last cell stays
  // put.
  const int row = editRow_;
  const int col = editCol_;
  commit();
  msgMemory->setFocus();
  if (col < kCols) {
    msgMemory->setCurrentCell(row - 1, col);
  } else if (row < kRows) {
    msgMemory->setCurrentCell(row, 0);
  }
}

void frmMemoryMap::onOk() {
  commit();
  MemoryImage& m = app_.core.RadioMemory;
  // Every cell is written back, edited or not, through HexCellValue of its text.
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c)
      m[static_cast<size_t>(r * kCols + c)] = HexCellValue(cell(r + 1, c + 1).toStdString());
  }
  closeWindow();
}

bool frmMemoryMap::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // In the editor, only Enter and Escape are taken. A FocusOut commits only when not hiding and
  // when focus goes to another control. Other keys go on to the editor.
  if (watched == txtMemory) {
    if (type == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        enter();
        return true;
      }
      if (key->key() == Qt::Key_Escape) {
        escape();
        return true;
      }
    } else if (type == QEvent::FocusOut && !hiding_ &&
               platform::focusLeavesForAnotherControl(txtMemory, static_cast<QFocusEvent*>(event))) {
      commit();
    }
    return false;
  }
  if (watched == msgMemory && type == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int k = key->key();
    const int row = msgMemory->currentRow() + 1;
    const int col = msgMemory->currentColumn() + 1;
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      BeginMemEdit(row, col);
      return true;
    }
    QChar digit;
    // Digit keys and A to F without Ctrl or Alt open the editor with that digit replacing the text
    // and the cursor after it.
    if (k >= Qt::Key_0 && k <= Qt::Key_9) digit = QChar('0' + (k - Qt::Key_0));
    if (k >= Qt::Key_A && k <= Qt::Key_F && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
      digit = QChar('A' + (k - Qt::Key_A));
    if (!digit.isNull()) {
      BeginMemEdit(row, col);
      txtMemory->setText(QString(digit));
      txtMemory->setCursorPosition(1);
      return true;
    }
    return false;
  }
  if (watched == msgMemory->viewport() && type == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QModelIndex index = msgMemory->indexAt(mouse->position().toPoint());
    // A left-button release on the cell that is already current opens the editor; the release is
    // still passed on.
    if (mouse->button() == Qt::LeftButton && index.isValid() && index == msgMemory->currentIndex()) {
      BeginMemEdit(index.row() + 1, index.column() + 1);
    }
    return false;
  }
  return platform::ChildWindow::eventFilter(watched, event);
}

void frmMemoryMap::keyPressEvent(QKeyEvent* event) {
  // Escape closes the window only when no edit is open; with the editor open, its filter handles
  // Escape.
  if (event->key() == Qt::Key_Escape && txtMemory->isHidden()) {
    closeWindow();
    return;
  }
  platform::ChildWindow::keyPressEvent(event);
}

}  // namespace hw
