#include "platform/grid_table.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

GridTable::GridTable(int rows, int columns, int fixedColumns, CellData data, QObject* parent)
    : QAbstractTableModel(parent),
      rows_(rows),
      columns_(columns),
      fixedColumns_(fixedColumns),
      data_(std::move(data)) {}

int GridTable::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int GridTable::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant GridTable::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !data_) return {};
  return data_(index.row(), index.column(), role);
}

QVariant GridTable::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headers_.size()) {
    return headers_[section];
  }
  return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags GridTable::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return index.column() < fixedColumns_ ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void GridTable::setHeaders(const QStringList& headers) {
  headers_ = headers;
  if (columns_ > 0) emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
}

void GridTable::rowsChanged(int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, rows_ - 1);
  if (first > last || columns_ == 0) return;
  emit dataChanged(index(first, 0), index(last, columns_ - 1));
}

void hideCellEditor(QWidget* editor, QWidget* grid) {
  // focusWidget() names the holder also while the window is not active.
  QWidget* holder = editor->window()->focusWidget();
  if (holder && (holder == editor || editor->isAncestorOf(holder))) grid->setFocus(Qt::OtherFocusReason);
  editor->hide();
}

bool focusLeavesForAnotherControl(const QWidget* editor, const QFocusEvent* event) {
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return false;
  const QWidget* now = QApplication::focusWidget();
  if (qobject_cast<const QMdiSubWindow*>(now) && now->isAncestorOf(editor)) return false;
  for (const QWidget* w = now; w; w = w->parentWidget()) {
    if (w == editor) return false;
  }
  return true;
}

void fillTextEditor(QLineEdit* editor, const QString& text) {
  const QSignalBlocker block(editor);
  editor->setText(text);
}

namespace {

int widestText(const QFont& font, const QStringList& texts) {
  const QFontMetricsF metrics(font);
  qreal widest = 0;
  for (const QString& t : texts) widest = std::max(widest, metrics.horizontalAdvance(t));
  return static_cast<int>(std::ceil(widest));
}

}  // namespace

int cellTextWidth(const QTableView* grid, const QStringList& texts) {
  const int inset = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
  return widestText(grid->font(), texts) + inset + (grid->showGrid() ? 1 : 0);
}

int headerTextWidth(const QHeaderView* header, const QStringList& titles) {
  return widestText(header->font(), titles) +
         2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
}

CellEditorRules::CellEditorRules(QAbstractItemView* grid, Acts acts)
    : QObject(grid), grid_(grid), viewport_(grid->viewport()), acts_(std::move(acts)) {
  if (acts_.focusOnCellPressOnly) {
    grid_->setFocusPolicy(Qt::TabFocus);
    viewport_->installEventFilter(this);
  }
  if (acts_.keysStayWithEditor) grid_->installEventFilter(this);
  for (QScrollBar* bar : {grid_->verticalScrollBar(), grid_->horizontalScrollBar()}) {
    // The bar reports the user's moves (the wheel sent to it, its arrows,
    // groove and slider) as actions, before its value follows; a new range
    // or a scroll the grid makes itself only changes the value.
    connect(bar, &QScrollBar::actionTriggered, this, [this, bar] { userAction(bar); });
    connect(bar, &QScrollBar::valueChanged, this, [this] { cellsMoved(); });
  }
}

void CellEditorRules::addEditor(QWidget* editor) {
  editors_.emplace_back(editor);
  editor->installEventFilter(this);
}

QWidget* CellEditorRules::shownEditor() const {
  for (const QPointer<QWidget>& e : editors_) {
    if (e && !e->isHidden()) return e;
  }
  return nullptr;
}

void CellEditorRules::openEditor(QWidget* editor, const QModelIndex& index, const std::function<void()>& place,
                                 Qt::FocusReason reason) {
  if (index.isValid()) {
    // The editor opening is laid over its cell after this scroll, so the
    // scroll neither moves it nor makes it leave.
    opening_ = true;
    grid_->scrollTo(index);
    opening_ = false;
  }
  place();
  editor->show();
  editor->raise();
  editor->setFocus(reason);
}

bool CellEditorRules::showsWhole(const QModelIndex& index) const {
  const QRect r = grid_->visualRect(index);
  return r.isValid() && grid_->viewport()->rect().contains(r);
}

void CellEditorRules::gridResized() {
  if (!shownEditor()) return;
  if (acts_.follow && showsWhole(acts_.cell ? acts_.cell() : QModelIndex())) {
    acts_.follow();
  } else if (acts_.leave) {
    acts_.leave();
  }
}

void CellEditorRules::cellsMoved() {
  if (opening_ || !shownEditor()) return;
  const QModelIndex cell = acts_.cell ? acts_.cell() : QModelIndex();
  // The grid scrolls to its new current cell before it reports the move.
  if (cell.isValid() && grid_->currentIndex().isValid() && grid_->currentIndex() != cell) return;
  gridResized();
}

void CellEditorRules::userAction(QScrollBar* bar) {
  // An action that moves nothing (the wheel at the end of the range) leaves
  // the editor where it is.
  if (bar->sliderPosition() != bar->value() && shownEditor() && acts_.leave) acts_.leave();
}

bool CellEditorRules::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == viewport_) {
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) grid_->setFocus(Qt::MouseFocusReason);
    return false;
  }
  if (watched == grid_) {
    if (type != QEvent::KeyPress || !shownEditor() || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
      return false;
    }
    event->accept();
    return true;
  }
  if (type == QEvent::Wheel) {
    // The editor handles the wheel as its own (a list steps its choice);
    // what it leaves goes no further, to the grid under it.
    static_cast<QObject*>(watched)->event(event);
    event->accept();
    return true;
  }
  return false;
}

}  // namespace platform
