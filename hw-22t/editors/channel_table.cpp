#include "hw-22t/editors/channel_table.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace hw {

ChannelTable::ChannelTable(QWidget* parent) : QTableView(parent) {
  // A press on a cell gives the grid the focus (mousePressEvent); a press on
  // its scroll bars does not, as a desktop grid's scroll bar takes none, so
  // an open editor is not committed by scrolling.
  setFocusPolicy(Qt::TabFocus);
}

int ChannelTable::rowCount() const { return model() ? model()->rowCount() : 0; }

int ChannelTable::columnCount() const { return model() ? model()->columnCount() : 0; }

void ChannelTable::keyPressEvent(QKeyEvent* event) {
  // A key an open editor leaves alone reaches the grid here; it must not
  // move the current cell away from the editor (Esc goes on as before).
  if (acts_.editorOpen && acts_.editorOpen()) {
    if (event->key() == Qt::Key_Escape) {
      QTableView::keyPressEvent(event);
    } else {
      event->accept();
    }
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (acts_.enter) acts_.enter();
    return;
  }
  const QString text = event->text();
  if (text.size() == 1 && text[0].isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    if (acts_.character) acts_.character(text[0]);
    return;
  }
  QTableView::keyPressEvent(event);
}

QModelIndex ChannelTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex to = QTableView::moveCursor(action, modifiers);
  if (!to.isValid() || to.column() != 0) return to;
  return model()->index(to.row(), 1);
}

bool ChannelTable::pressOnNumber(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  numberPressRow_ = -1;
  if (!index.isValid() || index.column() != 0) return false;
  // A channel number selects its row: the row becomes current in its first
  // column, and the release opens its editor as a click there does. The
  // second press of a double click does the same again (the press has given
  // the grid the focus, committing the editor).
  if (event->button() == Qt::LeftButton) {
    pressMs_ = event->timestamp();
    if (acts_.numberPressed) acts_.numberPressed(index.row() + 1);
    numberPressRow_ = index.row();
  }
  return true;
}

void ChannelTable::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (pressOnNumber(event)) return;
  pressMs_ = event->timestamp();
  QTableView::mousePressEvent(event);
}

void ChannelTable::mouseDoubleClickEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (pressOnNumber(event)) return;
  QTableView::mouseDoubleClickEvent(event);
}

void ChannelTable::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const QModelIndex index = indexAt(event->position().toPoint());
    const int pressedRow = numberPressRow_;
    numberPressRow_ = -1;
    if (pressedRow >= 0) {
      if (index.isValid() && index.column() == 0 && index.row() == pressedRow && acts_.click) acts_.click();
      return;
    }
    if (index.isValid() && index == currentIndex() && acts_.click) acts_.click();
  }
  QTableView::mouseReleaseEvent(event);
}

}  // namespace hw
