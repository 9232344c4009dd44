#pragma once
// Checks that the keys never leave the focus out of sight in a child window
// larger than the client area that shows it.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <string>

namespace testsupport {

// Empty when the control that has the focus shows in the visible part of
// `area`: a grid's or list's current cell whole inside the grid's viewport
// and inside that part, any other control whole (its top-left corner where
// it is larger than the part); otherwise where it lies.
std::string focusOutOfView(QMdiArea* area);

// Activates `frame` and presses Tab in it, as the keyboard delivers it,
// until the focus comes back to the control it started on, at most
// `presses` times; after each press the focus must show (focusOutOfView).
// Empty, or the first press that left it out of sight.
std::string tabOutOfView(QMdiArea* area, QMdiSubWindow* frame, int presses = 60);

// In each shown grid or list of `frame`, moves the current cell with the
// keys a user moves through a long grid by (Ctrl+End, Page Up twice,
// Ctrl+Home, End, Down a page and more); after each key the cell must show
// (focusOutOfView). Empty, or the first key that left it out of sight.
std::string gridKeysOutOfView(QMdiArea* area, QMdiSubWindow* frame);

}  // namespace testsupport
