#pragma once
// How a main window's client area treats its child windows beyond what
// QMdiArea does by itself.
#include <QMdiArea>

namespace platform {

// The scroll bars of `area` follow its shown child windows: hiding or showing
// a child window measures the scroll range again, so the bars show only
// while a shown child window reaches past the visible area.
void installScrollRangeFollowsShownChildren(QMdiArea* area);

}  // namespace platform
