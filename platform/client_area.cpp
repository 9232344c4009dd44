#include "platform/client_area.h"

#include <QChildEvent>
#include <QMdiSubWindow>
#include <QMoveEvent>

namespace platform {
namespace {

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

}  // namespace

void installScrollRangeFollowsShownChildren(QMdiArea* area) {
  if (area) new ScrollRangeFollower(area);
}

}  // namespace platform
