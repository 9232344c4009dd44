/*
 * Checks that keyboard focus inside an MDI area stays where the user can see it while keys move
 * it. focusOutOfView compares the focused control, or an item view's current cell, with what the
 * viewport and every parent between them actually show, and returns an empty string when it is in
 * view, or otherwise a description of where it lies. tabOutOfView and gridKeysOutOfView press keys
 * into a child window one at a time, check after each press, and report the first press that
 * leaves the focus out of view.
 */
#include "tests/support/focus_view.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <vector>

#include "tests/support/user_input.h"

namespace testsupport {
namespace {

QString where(const QRect& r) {
  return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString describe(const QWidget* w) {
  const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  // A top-level widget gives an empty "in" part; otherwise its parent's object name is used.
  return QStringLiteral("%1 in %2").arg(name, w->window() == w ? QString() : w->parentWidget()->objectName());
}

// A key as the keyboard gives it: to the control with the focus.
void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  typeIntoWindow(window, {QKeyCombination(modifiers, key)});
}

// `r` of `w` as `viewport` shows it, less what the parents between them cut
// off (a window's content reaches no further than its frame).
QRect shownIn(const QWidget* viewport, const QWidget* w, const QRect& r) {
  QRect shown(w->mapTo(viewport, r.topLeft()), r.size());
  // Starting from w itself, each ancestor up to the viewport clips the rectangle: a 100x20 control
  // mapped to (-20,10) inside a parent at (0,0) of 50x50 is shown as (0,10 50x20).
  for (const QWidget* p = w; p && p != viewport; p = p->parentWidget()) {
    shown &= QRect(p->mapTo(viewport, QPoint(0, 0)), p->size());
  }
  return shown;
}

}  // namespace

std::string focusOutOfView(QMdiArea* area) {
  // Pending events are processed first so the last key's focus change and scrolling are done
  // before looking.
  QApplication::processEvents();
  QWidget* focus = QApplication::focusWidget();
  QWidget* viewport = area->viewport();
  // No focus, or focus outside the area, passes.
  if (!focus || !viewport->isAncestorOf(focus)) return {};
  const QRect room = viewport->rect();
  const auto inArea = [viewport](const QWidget* w, const QRect& r) { return shownIn(viewport, w, r); };
  if (const auto* view = qobject_cast<const QAbstractItemView*>(focus); view && view->currentIndex().isValid()) {
    const QModelIndex current = view->currentIndex();
    const QRect cell = inArea(view->viewport(), view->visualRect(current));
    const QRect grid = inArea(view->viewport(), view->viewport()->rect());
    // A current cell passes only when it lies inside both the part of the view that shows and the
    // client area; the report counts rows and columns from 1.
    if (grid.contains(cell) && room.contains(cell)) return {};
    return QStringLiteral("%1: cell (%2, %3) at %4, the grid shows %5, the client area %6")
        .arg(describe(focus))
        .arg(current.row() + 1)
        .arg(current.column() + 1)
        .arg(where(cell), where(grid), where(room))
        .toStdString();
  }
  const QRect control = inArea(focus, focus->rect());
  const bool fits = control.width() <= room.width() && control.height() <= room.height();
  // A control that fits the client area must lie wholly inside it; one larger, such as an 800-wide
  // control in a 600-wide area, passes when its top-left corner is inside.
  if (fits ? room.contains(control) : room.contains(control.topLeft())) return {};
  return QStringLiteral("%1 at %2, the client area %3").arg(describe(focus), where(control), where(room)).toStdString();
}

std::string tabOutOfView(QMdiArea* area, QMdiSubWindow* frame, int presses) {
  area->setActiveSubWindow(frame);
  QApplication::processEvents();
  QWidget* first = QApplication::focusWidget();
  if (!first || !frame->isAncestorOf(first)) return "the window took no focus";
  for (int i = 1; i <= presses; ++i) {
    press(frame, Qt::Key_Tab);
    if (const std::string out = focusOutOfView(area); !out.empty()) {
      return QStringLiteral("Tab %1: ").arg(i).toStdString() + out;
    }
    // Once focus cycles back to the first control every control has been visited, so the loop
    // stops before the press limit.
    if (QApplication::focusWidget() == first) break;
  }
  return {};
}

std::string gridKeysOutOfView(QMdiArea* area, QMdiSubWindow* frame) {
  area->setActiveSubWindow(frame);
  for (QAbstractItemView* view : frame->findChildren<QAbstractItemView*>()) {
    if (!view->isVisible() || view->focusPolicy() == Qt::NoFocus) continue;
    // Header views are item views too but are skipped, as are hidden views, views taking no focus
    // and views that did not get it.
    if (qobject_cast<QHeaderView*>(view)) continue;
    view->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    if (QApplication::focusWidget() != view) continue;
    // Rows per screen: a 200-pixel viewport with 24-pixel rows gives 8, so Down is pressed 11
    // times to run past a screen; the row height is held at 1 or more so an empty view cannot
    // divide by zero.
    const int page = std::max(view->viewport()->height() / std::max(view->sizeHintForRow(0), 1), 1);
    struct Key {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      int times;
      const char* name;
    };
    // In order: last cell, two pages up, first cell, end of row, then down past a screen; each
    // press is checked and reported by key name and press count.
    const Key keys[] = {{Qt::Key_End, Qt::ControlModifier, 1, "Ctrl+End"},
                        {Qt::Key_PageUp, {}, 2, "Page Up"},
                        {Qt::Key_Home, Qt::ControlModifier, 1, "Ctrl+Home"},
                        {Qt::Key_End, {}, 1, "End"},
                        {Qt::Key_Down, {}, page + 3, "Down"}};
    for (const Key& k : keys) {
      for (int i = 1; i <= k.times; ++i) {
        press(frame, k.key, k.modifiers);
        if (const std::string out = focusOutOfView(area); !out.empty()) {
          return QStringLiteral("%1 %2: ").arg(QString::fromLatin1(k.name)).arg(i).toStdString() + out;
        }
      }
    }
  }
  return {};
}

}  // namespace testsupport
