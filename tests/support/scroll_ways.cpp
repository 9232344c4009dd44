/*
 * Drives a scroll area in the four ways a user can, and checks that a grid already at the end of
 * its rows passes no scrolling on to the MDI area around it. scrollGrid turns a ScrollWay into one
 * call of the input helpers from user_input.h. checkGridAtItsEndMovesNothingAroundIt shrinks the
 * main window until the area shows both scroll bars and scrolls the area half way. It then tries
 * each way of going past the grid's first or last row and expects both the area's scroll position
 * and the child frame's position to stay as they were.
 */
#include "tests/support/scroll_ways.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <functional>
#include <iterator>

#include "tests/support/user_input.h"

namespace testsupport {

const char* scrollWayName(ScrollWay way) {
  switch (way) {
    case ScrollWay::Wheel: return "the wheel over the cells";
    case ScrollWay::BarArrow: return "a click on the scroll bar's arrow";
    case ScrollWay::BarGroove: return "a click on the scroll bar's groove";
    case ScrollWay::BarDrag: return "a drag of the scroll bar";
  }
  // Any value outside the four listed ways gets an empty name.
  return "";
}

void scrollGrid(QAbstractScrollArea* grid, ScrollWay way, Qt::Orientation orientation, bool forward, QPoint wheelAt) {
  QScrollBar* bar = orientation == Qt::Vertical ? grid->verticalScrollBar() : grid->horizontalScrollBar();
  switch (way) {
    // A forward move is a wheel turn of -2 and a backward one a turn of +2, at wheelAt in the
    // viewport.
    case ScrollWay::Wheel: turnWheel(grid->viewport(), forward ? -2 : 2, wheelAt, orientation); break;
    case ScrollWay::BarArrow:
      clickScrollBar(bar, forward ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine);
      break;
    case ScrollWay::BarGroove:
      clickScrollBar(bar, forward ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarSubPage);
      break;
    // A drag moves the bar's handle 30 pixels forward or 30 back.
    case ScrollWay::BarDrag: dragScrollBar(bar, forward ? 30 : -30); break;
  }
}

void checkGridAtItsEndMovesNothingAroundIt(QWidget* main, QMdiArea* area, QTableView* grid, int clickColumn) {
  const auto settle = [] {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  };
  QMdiSubWindow* frame = nullptr;
  // Walks up the parents to the nearest MDI child frame; the assertion ends the check when the
  // grid is not inside one.
  for (QWidget* w = grid; w && !frame; w = w->parentWidget()) frame = qobject_cast<QMdiSubWindow*>(w);
  ASSERT_NE(frame, nullptr);
  // Child windows keep the size they took when they opened.
  main->resize(frame->width() / 2, frame->height() * 3 / 4);
  settle();
  QScrollBar* across = area->horizontalScrollBar();
  QScrollBar* down = area->verticalScrollBar();
  ASSERT_TRUE(across->isVisible() && down->isVisible());
  // Half way, so that the area could move either way.
  const QPoint scrolled((across->minimum() + across->maximum()) / 2, (down->minimum() + down->maximum()) / 2);
  ASSERT_GT(scrolled.y(), down->minimum());

  QScrollBar* rows = grid->verticalScrollBar();
  // The wheel turns where the grid shows in the client area.
  const auto inSight = [area, grid] {
    // The area viewport's origin, mapped into the grid viewport, gives the part of the grid that
    // shows in the area; the wheel turns at that part's centre so that the events reach the grid.
    const QRect view(grid->viewport()->mapFrom(area->viewport(), QPoint(0, 0)), area->viewport()->size());
    return grid->viewport()->rect().intersected(view).center();
  };
  const auto clickRow = [&](int row) {
    const QModelIndex cell = grid->model()->index(row, clickColumn);
    // Scrolling the cell into view first and clipping its rectangle to the viewport make the click
    // land on a visible part of the row.
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(cell).intersected(grid->viewport()->rect()).center());
    settle();
  };
  const int last = grid->model()->rowCount() - 1;
  // Four tries: the wheel up at the first row, the wheel down at the last row, Up and PageUp on
  // the first row, and Down and PageDown on the last.
  const std::function<void()> pastTheEnd[] = {
      [&] {
        rows->setValue(rows->minimum());
        turnWheel(grid->viewport(), 3, inSight());
      },
      [&] {
        rows->setValue(rows->maximum());
        turnWheel(grid->viewport(), -3, inSight());
      },
      [&] {
        clickRow(0);
        typeIntoWindow(grid, {Qt::Key_Up, Qt::Key_PageUp});
      },
      [&] {
        clickRow(last);
        typeIntoWindow(grid, {Qt::Key_Down, Qt::Key_PageDown});
      },
  };
  for (size_t k = 0; k < std::size(pastTheEnd); ++k) {
    SCOPED_TRACE(k);
    // Each try starts from the half-way position and records the frame's position, so a move made
    // by one try cannot hide in the next.
    across->setValue(scrolled.x());
    down->setValue(scrolled.y());
    const QPoint at = frame->pos();
    pastTheEnd[k]();
    EXPECT_EQ(QPoint(across->value(), down->value()), scrolled);
    EXPECT_EQ(frame->pos(), at);
  }

  // Its own scroll bars still scroll it, by their arrows and the wheel.
  ASSERT_TRUE(clickScrollBar(down, QStyle::SC_ScrollBarAddLine));
  EXPECT_GT(down->value(), scrolled.y());
  const int moved = down->value();
  turnWheel(down, 1);
  EXPECT_LT(down->value(), moved);
}

}  // namespace testsupport
