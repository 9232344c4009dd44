#include "platform/desktop.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTranslator>
#include <QWizard>
#include <memory>
#include <vector>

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

// The window inside a main window's client area that holds `widget`, or
// nullptr when the widget lies outside every child window.
QMdiSubWindow* childWindowOf(QWidget* widget) {
  for (QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(w)) return frame;
  }
  return nullptr;
}

// The shown active child window of the main window that holds `widget`.
QMdiSubWindow* activeChildWindow(QWidget* widget) {
  QWidget* top = widget->window();
  for (QMdiArea* area : top->findChildren<QMdiArea*>()) {
    if (area->window() != top) continue;
    QMdiSubWindow* frame = area->activeSubWindow();
    if (frame && frame->isVisible()) return frame;
  }
  return nullptr;
}

// Alt with a letter or digit and nothing else: an access key.
bool isAccessKey(const QKeyEvent* key) {
  const int k = key->key();
  return key->modifiers() == Qt::AltModifier &&
         ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9));
}

bool isCloseChildKey(const QKeyEvent* key) {
  return key->key() == Qt::Key_F4 && key->modifiers() == Qt::ControlModifier;
}

// A control an access key reaches: the control that takes the focus, and the
// button that is pressed (none for a label, which only hands on the focus).
struct AccessTarget {
  QWidget* control;
  QAbstractButton* press;
};

bool hasAccessKey(const QString& text, int key) {
  return QKeySequence::mnemonic(text) == QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
}

bool reachable(const QWidget* w) { return w->isVisible() && w->isEnabled(); }

// The shown, enabled controls of a child window whose caption marks `key`,
// in the order they were made.
std::vector<AccessTarget> accessTargets(QMdiSubWindow* frame, int key) {
  std::vector<AccessTarget> out;
  QWidget* content = frame->widget();
  if (!content) return out;
  for (QWidget* w : content->findChildren<QWidget*>()) {
    if (!reachable(w)) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      if (hasAccessKey(button->text(), key)) out.push_back({button, button});
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      QWidget* buddy = label->buddy();
      if (buddy && reachable(buddy) && hasAccessKey(label->text(), key)) out.push_back({buddy, nullptr});
    }
  }
  return out;
}

// One control with the key: it takes the focus and, when it is a button, is
// pressed at once. Several: the focus moves on to the next of them and
// nothing is pressed, so the user can reach each one.
void useAccessKey(const std::vector<AccessTarget>& targets) {
  if (targets.size() == 1) {
    QPointer<QWidget> control = targets.front().control;
    QPointer<QAbstractButton> press = targets.front().press;
    if (control->focusPolicy() & Qt::TabFocus) control->setFocus(Qt::ShortcutFocusReason);
    // Leaving the control that had the focus may have changed the window.
    if (press && reachable(press)) press->click();
    return;
  }
  const QWidget* focus = QApplication::focusWidget();
  size_t next = 0;
  for (size_t i = 0; i < targets.size(); ++i) {
    if (targets[i].control == focus) next = (i + 1) % targets.size();
  }
  targets[next].control->setFocus(Qt::ShortcutFocusReason);
}

// Lists and value bars: the wheel gives them no focus and changes them only
// while they have it.
bool isValueControl(const QObject* o) {
  return qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o) ||
         qobject_cast<const QAbstractSlider*>(o);
}

class DesktopKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::Polish: polish(widget); return false;
      case QEvent::Wheel: return wheelPassesOn(widget, event);
      case QEvent::ShortcutOverride: return claimChildKey(widget, static_cast<QKeyEvent*>(event));
      case QEvent::KeyPress: return keyPress(widget, static_cast<QKeyEvent*>(event));
      default: return false;
    }
  }

 private:
  static void polish(QWidget* widget) {
    if (isValueControl(widget) && widget->focusPolicy() == Qt::WheelFocus) widget->setFocusPolicy(Qt::StrongFocus);
    // Qt makes a button of a dialog its default while it has the focus and
    // draws it so; in these programs Enter presses the focused button
    // only, and the focus frame alone shows which one that is.
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
      if (qobject_cast<QDialog*>(button->window()) && !isStandardDialog(button->window())) {
        button->setAutoDefault(false);
      }
    }
  }

  // An unfocused list or bar leaves the wheel to what holds it, so a grid
  // around it still scrolls (the client area beyond takes it and moves
  // nothing, client_area.h).
  static bool wheelPassesOn(QWidget* widget, QEvent* event) {
    if (!isValueControl(widget) || widget->focusPolicy() == Qt::NoFocus || widget->hasFocus()) return false;
    event->ignore();
    return true;
  }

  // Keys the active child window answers before the main window's menus and
  // shortcuts see them: accepting the override delivers them as key presses.
  static bool claimChildKey(QWidget* widget, QKeyEvent* key) {
    const bool claimed = (isAccessKey(key) && childHasAccessKey(widget, key->key())) ||
                         (isCloseChildKey(key) && activeChildWindow(widget));
    if (claimed) key->accept();
    return claimed;
  }

  static bool childHasAccessKey(QWidget* widget, int key) {
    QMdiSubWindow* frame = childWindowOf(widget);
    return frame && !accessTargets(frame, key).empty();
  }

  static bool keyPress(QWidget* widget, QKeyEvent* key) {
    if (isAccessKey(key)) {
      QMdiSubWindow* frame = childWindowOf(widget);
      if (!frame) return false;
      const std::vector<AccessTarget> targets = accessTargets(frame, key->key());
      if (targets.empty()) return false;
      if (!key->isAutoRepeat()) useAccessKey(targets);
      return true;
    }
    if (isCloseChildKey(key)) {
      QMdiSubWindow* frame = activeChildWindow(widget);
      if (!frame) return false;
      // The same route as the frame's close box.
      if (!key->isAutoRepeat()) frame->close();
      return true;
    }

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

}  // namespace platform
