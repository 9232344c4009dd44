#include "tests/support/scroll_ways.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QStyle>

#include "tests/support/user_input.h"

namespace testsupport {

const char* scrollWayName(ScrollWay way) {
  switch (way) {
    case ScrollWay::Wheel: return "the wheel over the cells";
    case ScrollWay::BarArrow: return "a click on the scroll bar's arrow";
    case ScrollWay::BarGroove: return "a click on the scroll bar's groove";
    case ScrollWay::BarDrag: return "a drag of the scroll bar";
  }
  return "";
}

void scrollGrid(QAbstractScrollArea* grid, ScrollWay way, Qt::Orientation orientation, bool forward, QPoint wheelAt) {
  QScrollBar* bar = orientation == Qt::Vertical ? grid->verticalScrollBar() : grid->horizontalScrollBar();
  switch (way) {
    case ScrollWay::Wheel: turnWheel(grid->viewport(), forward ? -2 : 2, wheelAt, orientation); break;
    case ScrollWay::BarArrow:
      clickScrollBar(bar, forward ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarSubLine);
      break;
    case ScrollWay::BarGroove:
      clickScrollBar(bar, forward ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarSubPage);
      break;
    case ScrollWay::BarDrag: dragScrollBar(bar, forward ? 30 : -30); break;
  }
}

}  // namespace testsupport
