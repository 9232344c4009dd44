#pragma once
// Checks that a window can be used on the screen and under the desktop font
// the test runs with.
#include <QFont>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSize>
#include <QString>
#include <string>
#include <vector>

namespace testsupport {

// The screen size a screen test was started for (RADIO_SCREEN, "WxH"), or
// an empty size when none was given.
QSize requestedScreen();

// Empty when `frame` lies inside the visible client area of `area`, or, for
// a frame larger than that area or one that reaches only under the area's
// scroll bars (shown for another window), when the area's scroll range
// brings its title bar and each of its visible named controls into view;
// otherwise a description of what lies out of reach.
std::string outOfReach(QMdiArea* area, QMdiSubWindow* frame);

// Empty when every shown label, button, check box, option button, list and
// frame title inside `window` is large enough for its text and lies inside
// its parent, and nothing inside a frame covers the frame's title or its top
// line; otherwise the first control that cuts its text.
std::string cutText(QWidget* window);

// Empty when every cell and header section of each shown grid, list and
// tree inside `window` (`window` itself included) has the room its text
// takes at its font, with the margins the style draws it with; otherwise the
// first that does not, named with its window, its control and its text.
// Cells scrolled out of view count as well.
std::string cutCellText(QWidget* window);

// Empty when the controls of `window` that share a left edge in their
// design (a right-aligned label aside, which grows to the left) still share
// it, and those that share a right edge still share that; otherwise the
// first column that came apart.
std::string brokenColumn(QWidget* window);

// Empty when every shown caption (a label, check box or option button) inside
// `window` keeps the gap its design left to the controls beside it in its
// row, on either side, and at least a space's width where its text or its
// neighbour grew into a smaller gap; otherwise the first caption that stands
// too close.
std::string crampedCaption(QWidget* window);

// Empty when every shown caption inside `window` (a label, check box or
// option button) that stood in the row of a control beside it in the design
// (its middle within that control's height) still has its middle within
// that control's height; otherwise the first caption that left its row.
std::string driftedCaption(QWidget* window);

// Empty when every shown text box inside `window` holds a line of its font
// inside its frame and is wide enough for the widest value it is made for
// (and for what it holds now); otherwise the first box too small, named with
// its window and its text.
std::string crampedTextBox(QWidget* window);

// Every fault of the form `window` that the checks above find (cut texts,
// cut cells, broken columns, cramped captions, captions out of their rows,
// cramped text boxes), one a line; empty when there is none.
std::string formFaults(QWidget* window);

// An application font as a desktop hands it to the programs.
struct DesktopFont {
  const char* name;
  QString family;  // empty: no desktop font, the toolkit's own default
  int points;
};
// KDE's, GNOME's and plain X sessions' fonts, the programs' fallback, and
// KDE's at a large size.
std::vector<DesktopFont> desktopFonts();
// The font's name as a test name takes it ("X small" gives "X_small").
std::string testName(const DesktopFont& font);

// Sets `font` as the application font, with the CJK fallbacks the programs
// add at start-up, for the life of the object; the font before it comes back
// at the end.
class ScopedDesktopFont {
 public:
  explicit ScopedDesktopFont(const DesktopFont& font);
  ~ScopedDesktopFont();
  ScopedDesktopFont(const ScopedDesktopFont&) = delete;
  ScopedDesktopFont& operator=(const ScopedDesktopFont&) = delete;
  // Empty when the family is installed; otherwise what is missing.
  std::string missing() const { return missing_; }

 private:
  QFont before_;
  std::string missing_;
};

}  // namespace testsupport

// Menus and message boxes.
class QMainWindow;
class QMessageBox;

namespace testsupport {

// Empty when every shown entry of the menu bar of `window`, and of every
// menu under it (submenus too), shows its whole text, and its shortcut,
// inside the place its menu gives it, as the menu's style draws them;
// otherwise the first that does not, named with its window, its menu and
// its text.
std::string cutMenuEntry(QMainWindow* window);

// Empty when `box`, shown, is wide enough for its title (the program's name
// where it has none) as the style draws a child window's title bar as wide
// as the box, at the title-bar font, with its icon and its minimise,
// maximise and close buttons, and shows its text and buttons whole;
// otherwise what is cut, named with the box's title and text.
std::string cutMessageBox(QMessageBox* box);

}  // namespace testsupport
