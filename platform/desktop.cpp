#include "platform/desktop.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTranslator>
#include <QWizard>
#include <memory>

namespace platform {
namespace {

bool isEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// Qt's standard dialogs keep their own keys.
bool isStandardDialog(const QWidget* window) {
  return qobject_cast<const QMessageBox*>(window) || qobject_cast<const QFileDialog*>(window) ||
         qobject_cast<const QInputDialog*>(window) || qobject_cast<const QColorDialog*>(window) ||
         qobject_cast<const QFontDialog*>(window) || qobject_cast<const QProgressDialog*>(window) ||
         qobject_cast<const QWizard*>(window);
}

class DesktopKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = static_cast<QWidget*>(watched);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier || isStandardDialog(widget->window())) return false;

    // The key reaches the focused button first; a button that takes it is
    // pressed at once.
    if (isEnter(key)) {
      auto* button = qobject_cast<QPushButton*>(widget);
      if (button && button->hasFocus() && button->isEnabled()) {
        if (!key->isAutoRepeat()) button->click();
        return true;
      }
    }
    // What no control took climbs to the dialog, whose default button and
    // Esc-reject have no part in these programs.
    if ((isEnter(key) || key->key() == Qt::Key_Escape) && qobject_cast<QDialog*>(widget)) return true;
    return false;
  }
};

}  // namespace

void installDesktopKeys(QApplication& app) {
  static const char* const kInstalled = "radioDesktopKeys";
  if (app.property(kInstalled).toBool()) return;
  app.setProperty(kInstalled, true);
  app.installEventFilter(new DesktopKeys(&app));
}

QTranslator* loadQtTranslation(QApplication& app, const QLocale& locale) {
  auto translator = std::make_unique<QTranslator>(&app);
  if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator.get())) {
    return nullptr;
  }
  return translator.release();
}

void hideChild(QMdiSubWindow* frame) {
  if (!frame) return;
  QMdiArea* area = frame->mdiArea();
  const bool wasActive = area && area->activeSubWindow() == frame;
  frame->hide();
  if (!wasActive) return;
  const QList<QMdiSubWindow*> history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
  for (auto it = history.crbegin(); it != history.crend(); ++it) {
    if (*it != frame && !(*it)->isHidden()) {
      area->setActiveSubWindow(*it);
      return;
    }
  }
}

}  // namespace platform
