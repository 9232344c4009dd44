/*
 * Turns what a user would see wrong in a grid window into a message, or an empty string when all
 * is well, for tests to assert on. The checks read the view's geometry through visualRect, the
 * header's section positions and the application's focus and active windows, and map rectangles
 * between widgets through their common top-level window. Rows are counted from 1 in messages and
 * columns from 0.
 */
#include "tests/support/view_checks.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QWidget>

namespace testsupport {

namespace {

QString name(const QWidget* w) {
  // A widget without an object name is shown by its class name.
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

}  // namespace

QString rectText(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString misplacedEditor(const QWidget* editor, const QModelIndex& cell, const QRect& cellRect) {
  return QStringLiteral("%1 stands at %2 over cell %3,%4 at %5")
      .arg(name(editor), rectText(editor->geometry()))
      .arg(cell.row() + 1)
      .arg(cell.column())
      .arg(rectText(cellRect));
}

QRect cellRectIn(const QAbstractItemView* grid, const QModelIndex& index, const QWidget* in) {
  const QRect r = grid->visualRect(index);
  // The viewport's and `in`'s origins are both mapped to the top-level window and subtracted,
  // which works for any two widgets in the same window.
  return QRect(grid->viewport()->mapTo(in->window(), r.topLeft()) - in->mapTo(in->window(), QPoint(0, 0)), r.size());
}

QString cellOutOfView(const QAbstractItemView* grid, const QModelIndex& index) {
  const QRect r = grid->visualRect(index);
  const QRect view = grid->viewport()->rect();
  // An invalid rectangle, as for a hidden or missing cell, counts as out of view.
  if (r.isValid() && view.contains(r)) return {};
  return QStringLiteral("cell %1,%2 stands at %3, out of the view %4")
      .arg(index.row() + 1)
      .arg(index.column())
      .arg(rectText(r), rectText(view));
}

QString fixedCellFault(const QTableView* grid) {
  const QModelIndex current = grid->currentIndex();
  const QRect cell = grid->visualRect(current).intersected(grid->viewport()->rect());
  // The check applies only while some of the current cell shows inside the viewport.
  if (!current.isValid() || cell.isEmpty()) return {};
  const QHeaderView* fixed = grid->verticalHeader();
  const QString where = QStringLiteral("the current cell %1,%2 shows, ").arg(current.row() + 1).arg(current.column());
  if (!fixed->isVisible() || fixed->width() <= 0) return where + QStringLiteral("but no fixed column does");
  // As much of the row's fixed cell shows as of the cell, level with it,
  // and the fixed column ends where the cells begin.
  const QWidget* area = fixed->viewport();
  const QRect section =
      QRect(0, fixed->sectionViewportPosition(current.row()), area->width(), fixed->sectionSize(current.row()))
          .intersected(area->rect());
  const QRect sectionInGrid(area->mapTo(grid, section.topLeft()), section.size());
  // The row's whole height, its grid line included, where it shows.
  const QRect row =
      QRect(cell.left(), grid->rowViewportPosition(current.row()), cell.width(), grid->rowHeight(current.row()))
          .intersected(grid->viewport()->rect());
  const QRect cellInGrid(grid->viewport()->mapTo(grid, row.topLeft()), row.size());
  // The fixed cell must match the row's top and bottom in the grid's coordinates and end one pixel
  // before the viewport's left edge.
  if (section.isEmpty() || sectionInGrid.top() != cellInGrid.top() || sectionInGrid.bottom() != cellInGrid.bottom() ||
      sectionInGrid.right() + 1 != grid->viewport()->mapTo(grid, QPoint(0, 0)).x()) {
    return where + QStringLiteral("at %1 in the grid, but its row's fixed cell shows at %2")
                       .arg(rectText(cellInGrid), rectText(sectionInGrid));
  }
  return {};
}

QString focusFault() {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return {};
  // The checks go from the plainest fault outward: hidden, then in an inactive window, then in an
  // inactive child window.
  if (!focus->isVisible()) return QStringLiteral("the hidden %1 holds the focus").arg(name(focus));
  // An open popup (a list's) holds the focus while it is up.
  if (QWidget* popup = QApplication::activePopupWidget(); popup && focus->window() == popup) return {};
  QWidget* active = QApplication::activeWindow();
  if (active && focus->window() != active) {
    return QStringLiteral("%1 holds the focus in %2, while %3 is active")
        .arg(name(focus), name(focus->window()), name(active));
  }
  // Only the nearest child window holding the focus is checked; the loop stops there.
  for (QWidget* w = focus; w; w = w->parentWidget()) {
    auto* frame = qobject_cast<QMdiSubWindow*>(w);
    if (!frame || !frame->mdiArea()) continue;
    if (frame->mdiArea()->activeSubWindow() != frame) {
      return QStringLiteral("%1 holds the focus in the child window %2, which is not the active one")
          .arg(name(focus), frame->windowTitle());
    }
    break;
  }
  return {};
}

}  // namespace testsupport
