#pragma once
// Input a user gives that QTest has no helper for.
#include <QPoint>

class QWidget;

namespace testsupport {

// Turns the mouse wheel over `widget` at `at` (its centre when not given) by
// `notches` (positive away from the user), delivered as the window system
// delivers it: to the widget under the pointer, as a spontaneous event, so
// that focus rules and propagation to the parents apply.
void turnWheel(QWidget* widget, int notches, QPoint at = QPoint(-1, -1));

}  // namespace testsupport
