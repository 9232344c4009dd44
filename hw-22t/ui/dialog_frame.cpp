#include "hw-22t/ui/dialog_frame.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>

namespace hw {

Qt::WindowFlags fixedDialogFlags() {
  return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

void clearDialogIcon(QWidget* dialog) {
  // A clear picture rather than none: a window manager fills a missing icon
  // with the owner's or one of its own.
  QIcon blank;
  for (int size : {16, 32}) {
    QPixmap clear(size, size);
    clear.fill(Qt::transparent);
    blank.addPixmap(clear);
  }
  dialog->setWindowIcon(blank);
}

void centreOnScreen(QWidget* window) {
  QScreen* screen = window->parentWidget() ? window->parentWidget()->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize size = window->frameGeometry().size();
  window->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

}  // namespace hw
