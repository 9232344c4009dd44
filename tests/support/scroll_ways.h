#pragma once
// Every way a user scrolls a grid with the mouse, for tests that check what
// a scroll does to the grid's editors.
#include <QPoint>
#include <Qt>

class QAbstractScrollArea;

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

}  // namespace testsupport
