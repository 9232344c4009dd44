#pragma once
// Every way a user scrolls a grid with the mouse, for tests that check what
// a scroll does to the grid's editors.
#include <QPoint>
#include <Qt>

class QAbstractScrollArea;
class QMdiArea;
class QTableView;
class QWidget;

namespace testsupport {

enum class ScrollWay { Wheel, BarArrow, BarGroove, BarDrag };
inline constexpr ScrollWay kScrollWays[] = {ScrollWay::Wheel, ScrollWay::BarArrow, ScrollWay::BarGroove,
                                            ScrollWay::BarDrag};
const char* scrollWayName(ScrollWay way);

// Scrolls `grid` along `orientation` by `way`, towards the end (down or
// right) when `forward`, else towards the start: the wheel turned by two
// notches over `wheelAt` in the viewport (its centre when not given), a
// click on an arrow or on the groove beside the slider, or a drag of the
// slider.
void scrollGrid(QAbstractScrollArea* grid, ScrollWay way, Qt::Orientation orientation, bool forward,
                QPoint wheelAt = QPoint(-1, -1));

// The client area scrolls by its own scroll bars only. Checks that in
// `main`, made smaller than the child window that holds `grid` (as at a
// large desktop font), the wheel past the grid's ends and the keys that move
// nothing in it (Up and Page Up on its first row, Down and Page Down on its
// last, after a click on that row's cell in column `clickColumn`) leave the
// scroll bars of `area` (the client area) and the child window where they
// stood, so the next click lands where it was aimed; and that the area's
// own scroll bars still scroll it, by an arrow and by the wheel.
void checkGridAtItsEndMovesNothingAroundIt(QWidget* main, QMdiArea* area, QTableView* grid, int clickColumn);

}  // namespace testsupport
