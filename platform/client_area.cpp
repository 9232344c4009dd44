#include "platform/client_area.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMoveEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

namespace platform {
namespace {

// +1 for Ctrl+Tab, -1 for Ctrl+Shift+Tab, 0 for any other key. Shift+Tab
// arrives as Backtab on most platforms.
int stepOf(const QKeyEvent* key) {
  if (!(key->modifiers() & Qt::ControlModifier)) return 0;
  if (key->key() == Qt::Key_Backtab) return -1;
  if (key->key() == Qt::Key_Tab) return key->modifiers() & Qt::ShiftModifier ? -1 : 1;
  return 0;
}

// One step of Ctrl+Tab (`forward`) or Ctrl+Shift+Tab.
void stepChildWindow(QMdiArea* area, bool forward) {
  // The shown windows from the front to the back.
  QList<QMdiSubWindow*> shown;
  const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
  for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
    if (!(*it)->isHidden()) shown << *it;
  }
  if (shown.isEmpty()) return;
  QMdiSubWindow* current = area->activeSubWindow();
  const qsizetype at = shown.indexOf(current);
  if (at < 0) {
    area->setActiveSubWindow(shown.front());
    return;
  }
  if (shown.size() < 2) return;
  if (forward) {
    area->setActiveSubWindow(shown.at((at + 1) % shown.size()));
    current->lower();
  } else {
    area->setActiveSubWindow(shown.back() != current ? shown.back() : shown.at(shown.size() - 2));
  }
}

// Sees the keys before QMdiArea's own filter on the application does (a
// filter installed later runs first).
class ChildStepping : public QObject {
 public:
  explicit ChildStepping(QMdiArea* area) : QObject(area), area_(area) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !area_) return false;
    const int step = stepOf(static_cast<QKeyEvent*>(event));
    if (step == 0) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget != area_ && !area_->isAncestorOf(widget)) return false;
    stepChildWindow(area_, step > 0);
    return true;
  }

 private:
  QPointer<QMdiArea> area_;
};

// QMdiArea measures its scroll range again whenever a child window moves or
// is resized, but not when one is shown or hidden; such a change is handed
// to it as a move of that window to where it stands.
class ScrollRangeFollower : public QObject {
 public:
  explicit ScrollRangeFollower(QMdiArea* area) : QObject(area->viewport()), area_(area) {
    area->viewport()->installEventFilter(this);
    for (QMdiSubWindow* frame : area->subWindowList()) frame->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ChildAdded:
        if (watched == area_->viewport()) {
          QObject* child = static_cast<QChildEvent*>(event)->child();
          if (child->isWidgetType()) child->installEventFilter(this);
        }
        break;
      case QEvent::Show:
      case QEvent::Hide:
        if (auto* frame = qobject_cast<QMdiSubWindow*>(watched); frame && frame->mdiArea() == area_) {
          QMoveEvent stay(frame->pos(), frame->pos());
          static_cast<QObject*>(area_)->eventFilter(frame, &stay);
        }
        break;
      default: break;
    }
    return false;
  }

 private:
  QMdiArea* area_;
};

// Keys QAbstractScrollArea scrolls by: the arrows, whatever the modifiers,
// and the page keys.
bool isScrollKey(const QKeyEvent* key) {
  switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right: return true;
    default: return key->matches(QKeySequence::MoveToPreviousPage) || key->matches(QKeySequence::MoveToNextPage);
  }
}

// The area meets a wheel in its viewport (over a child window, the wheel
// climbs there when nothing inside took it) and a key in itself (past the
// viewport, which has no use for it). Its scroll bars sit outside the
// viewport and keep their own wheel, clicks and drags.
class BarsOnlyScrolling : public QObject {
 public:
  explicit BarsOnlyScrolling(QMdiArea* area) : QObject(area), area_(area) {
    area->viewport()->installEventFilter(this);
    area->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Wheel && watched == area_->viewport()) {
      event->accept();  // spent here: the main window does nothing with it either
      return true;
    }
    if (event->type() == QEvent::KeyPress && watched == area_ && isScrollKey(static_cast<QKeyEvent*>(event))) {
      event->ignore();  // on to the main window, as a key the area has no use for
      return true;
    }
    return false;
  }

 private:
  QMdiArea* area_;
};

// How far to scroll along one direction so that [pos, pos + size) shows in
// [0, room): nothing where it shows; where it is larger than the room, its
// leading edge goes to the start.
int revealShift(int pos, int size, int room) {
  if (pos < 0 || size > room) return pos;
  return std::max(pos + size - room, 0);
}

// Where the keys stand in a child window: the control that has the focus and,
// in a grid or list, its current cell.
struct FocusSpot {
  QPointer<QWidget> control;
  QPersistentModelIndex cell;
  bool operator==(const FocusSpot& other) const { return control == other.control && cell == other.cell; }
};

FocusSpot focusSpot() {
  FocusSpot spot{QApplication::focusWidget(), {}};
  if (const auto* view = qobject_cast<const QAbstractItemView*>(spot.control.data())) spot.cell = view->currentIndex();
  return spot;
}

// The keys reach the control first and move the focus or the cell as it
// handles them; where they went is measured once the key has been handled,
// and after a run of keys handled in one go, once for them all.
class FocusInView : public QObject {
 public:
  explicit FocusInView(QMdiArea* area) : QObject(area), area_(area) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || pending_ || !watched->isWidgetType() || !area_) return false;
    if (!area_->viewport()->isAncestorOf(static_cast<QWidget*>(watched))) return false;
    pending_ = true;
    before_ = focusSpot();
    QTimer::singleShot(0, this, [this] {
      pending_ = false;
      const FocusSpot now = focusSpot();
      if (!(now == before_)) reveal(now);
    });
    return false;
  }

 private:
  void reveal(const FocusSpot& spot) {
    QWidget* control = spot.control;
    QWidget* viewport = area_->viewport();
    if (!control || !viewport->isAncestorOf(control) || !control->isVisible()) return;
    QRect shown = control->rect();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(control); view && spot.cell.isValid()) {
      const QRect cell = view->visualRect(spot.cell).intersected(view->viewport()->rect());
      if (!cell.isEmpty()) shown = QRect(view->viewport()->mapTo(control, cell.topLeft()), cell.size());
    }
    // What the control's parents cut off cannot be brought into view.
    QRect inArea(control->mapTo(viewport, shown.topLeft()), shown.size());
    for (const QWidget* p = control; p != viewport; p = p->parentWidget()) {
      inArea &= QRect(p->mapTo(viewport, QPoint(0, 0)), p->size());
    }
    if (inArea.isEmpty()) return;
    const QSize room = viewport->size();
    QScrollBar* across = area_->horizontalScrollBar();
    QScrollBar* down = area_->verticalScrollBar();
    across->setValue(across->value() + revealShift(inArea.x(), inArea.width(), room.width()));
    down->setValue(down->value() + revealShift(inArea.y(), inArea.height(), room.height()));
  }

  QPointer<QMdiArea> area_;
  bool pending_ = false;
  FocusSpot before_;
};

}  // namespace

void installChildStepping(QMdiArea* area) {
  if (area) new ChildStepping(area);
}

void installScrollRangeFollowsShownChildren(QMdiArea* area) {
  if (area) new ScrollRangeFollower(area);
}

void installScrollsByItsBarsOnly(QMdiArea* area) {
  if (area) new BarsOnlyScrolling(area);
}

void installFocusStaysInView(QMdiArea* area) {
  if (area) new FocusInView(area);
}

}  // namespace platform
