#pragma once
// What a user would see wrong in a window after an event: an in-cell editor
// away from its cell, a cell out of view, the keyboard focus on a control
// that does not show.
#include <QModelIndex>
#include <QRect>
#include <QString>

class QAbstractItemView;
class QTableView;
class QWidget;

namespace testsupport {

// "x,y wxh", for messages.
QString rectText(const QRect& r);

// An editor that does not stand where it should over its cell, said so.
QString misplacedEditor(const QWidget* editor, const QModelIndex& cell, const QRect& cellRect);

// The rectangle of cell `index` in the coordinates of `in` (a widget that
// holds the grid's viewport, or the viewport itself).
QRect cellRectIn(const QAbstractItemView* grid, const QModelIndex& index, const QWidget* in);

// Why cell `index` does not show whole in the grid's viewport, or an empty
// text when it does.
QString cellOutOfView(const QAbstractItemView* grid, const QModelIndex& index);

// Why the fixed cell of the current cell's row (the grid's row header) does
// not show beside it, or an empty text: while any part of the current cell
// shows, its row's fixed cell shows whole at the left edge of the cells,
// level with the row.
QString fixedCellFault(const QTableView* grid);

// Why the widget with the keyboard focus is not one the user can see and
// type into, or an empty text: it must show, stand in the active window
// and, inside a child window of a main window, in the active child window.
// No focus at all is no fault.
QString focusFault();

}  // namespace testsupport
