#include "user_input.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

namespace testsupport {

void turnWheel(QWidget* widget, int notches, QPoint at) {
  QWidget* top = widget->window();
  const QPoint local = at == QPoint(-1, -1) ? widget->rect().center() : at;
  const QPoint inTop = widget->mapTo(top, local);
  QWidget* target = top->childAt(inTop);
  if (!target) target = top;
  QWheelEvent wheel(target->mapFrom(top, inTop), top->mapToGlobal(inTop), QPoint(), QPoint(0, 120 * notches),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  // As QTest delivers its keys: sendEvent() would take the spontaneous mark
  // away, and with it the propagation to the parents.
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  qApp->notify(target, &wheel);
  QApplication::processEvents();
}

}  // namespace testsupport
