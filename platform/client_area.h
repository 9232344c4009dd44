#pragma once
// How a main window's client area treats its child windows beyond what
// QMdiArea does by itself: the keys that step through them, scroll bars
// that follow the windows shown and alone scroll the area, and a focus that
// keys move out of sight brought back into view.
#include <QMdiArea>

namespace platform {

// Ctrl+Tab and Ctrl+Shift+Tab, pressed while the focus lies in `area`, step
// through its shown child windows as a Windows MDI frame does: Ctrl+Tab
// activates the window just behind the active one and sends the one it
// leaves to the back, so presses in a row visit every window; Ctrl+Shift+Tab
// brings the window at the back to the front, the other way round. Install
// once per area, after the area is made (QMdiArea's own stepping, which
// follows the activation history, then never sees these keys).
void installChildStepping(QMdiArea* area);

// The scroll bars of `area` follow its shown child windows: hiding or showing
// a child window measures the scroll range again, so the bars show only
// while a shown child window reaches past the visible area.
void installScrollRangeFollowsShownChildren(QMdiArea* area);

// `area` scrolls by its own scroll bars only. A wheel turned over the area,
// or over a child window that has no use for it (a grid or list at its end,
// a label), and an arrow or page key that no control of a child window took
// (Up on a list's top row) move nothing, so a child window never moves away
// under the pointer.
void installScrollsByItsBarsOnly(QMdiArea* area);

// A key that moves the focus inside a child window of `area` (Tab, a
// mnemonic), or moves the current cell of the grid or list that has the
// focus, to a place outside the visible part of the area scrolls the area by
// the least distance that shows it, as a desktop brings a focused control
// into view: the current cell of a grid or list, or else the whole control
// (its top-left corner where it is larger than the visible part). Keys that
// move neither, and the mouse, scroll nothing.
void installFocusStaysInView(QMdiArea* area);

}  // namespace platform
