#include "platform/client_area.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMoveEvent>
#include <QPointer>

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

}  // namespace platform
