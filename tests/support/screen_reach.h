#pragma once
// Checks that a child window can be used on the screen the test runs on.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSize>
#include <QString>
#include <string>

namespace testsupport {

// The screen size a screen test was started for (RADIO_SCREEN, "WxH"), or
// an empty size when none was given.
QSize requestedScreen();

// Empty when `frame` lies inside the visible client area of `area`, or, for
// a frame larger than that area, when the area's scroll range brings its
// title bar and each of its visible named controls into view; otherwise a
// description of what lies out of reach.
std::string outOfReach(QMdiArea* area, QMdiSubWindow* frame);

}  // namespace testsupport
