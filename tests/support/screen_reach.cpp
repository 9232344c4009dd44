#include "tests/support/screen_reach.h"

#include <QApplication>
#include <QScrollBar>

namespace testsupport {

QSize requestedScreen() {
  const QStringList parts = qEnvironmentVariable("RADIO_SCREEN").split(QLatin1Char('x'));
  if (parts.size() != 2) return {};
  return {parts[0].toInt(), parts[1].toInt()};
}

std::string outOfReach(QMdiArea* area, QMdiSubWindow* frame) {
  if (!area || !frame) return "no window";
  QApplication::processEvents();  // the area sets its scroll range after a layout pass
  QWidget* viewport = area->viewport();
  const QRect view = viewport->rect();
  if (view.contains(frame->geometry())) return {};
  auto where = [](const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  };
  // A frame that fits has no reason to stand partly outside.
  if (frame->width() <= view.width() && frame->height() <= view.height()) {
    return QStringLiteral("frame at %1 fits but lies outside %2").arg(where(frame->geometry()), where(view)).toStdString();
  }

  // Everything scrolling can bring into view, in viewport coordinates.
  const QScrollBar* h = area->horizontalScrollBar();
  const QScrollBar* v = area->verticalScrollBar();
  const QRect reach = view.adjusted(-(h->value() - h->minimum()), -(v->value() - v->minimum()),
                                    h->maximum() - h->value(), v->maximum() - v->value());
  const QRect titleBar(frame->pos(), QSize(frame->width(), 1));
  if (!reach.contains(titleBar)) {
    return QStringLiteral("title bar at %1, reach %2").arg(where(titleBar), where(reach)).toStdString();
  }
  for (QWidget* w : frame->findChildren<QWidget*>()) {
    if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) || !w->isVisibleTo(frame)) continue;
    const QRect r(w->mapTo(viewport, QPoint(0, 0)), w->size());
    if (!reach.contains(r)) {
      return QStringLiteral("%1 at %2, reach %3").arg(w->objectName(), where(r), where(reach)).toStdString();
    }
  }
  return {};
}

}  // namespace testsupport
