#include "platform/grid_table.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QWidget>
#include <algorithm>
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

}  // namespace platform
