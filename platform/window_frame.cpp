#include "platform/window_frame.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace platform {
namespace {

std::function<QMargins(const QWidget*)>& frameSource() {
  static std::function<QMargins(const QWidget*)> source;
  return source;
}

}  // namespace

QMargins windowFrame(const QWidget* window) {
  if (const auto& source = frameSource()) return source(window);
  const QRect outer = window->frameGeometry();
  const QRect inner = window->geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

QRect outerGeometry(const QWidget* window) { return window->geometry().marginsAdded(windowFrame(window)); }

ScopedWindowFrame::ScopedWindowFrame(std::function<QMargins(const QWidget*)> frame) {
  frameSource() = std::move(frame);
}

ScopedWindowFrame::~ScopedWindowFrame() { frameSource() = nullptr; }

OuterGeometry::OuterGeometry(QWidget* window, std::function<void()> frameChanged)
    : QObject(window), window_(window), frameChanged_(std::move(frameChanged)) {}

void OuterGeometry::show(QSize size) {
  size_ = size;
  place_.reset();
  apply();
  showAndWatch();
}

void OuterGeometry::show(const QRect& outer) {
  set(outer);
  showAndWatch();
}

void OuterGeometry::set(const QRect& outer) {
  size_ = outer.size();
  place_ = outer.topLeft();
  apply();
}

void OuterGeometry::apply() {
  // Where the frame is not known yet, this puts the client part where the
  // outer rectangle belongs; a window manager that frames the window later
  // puts its frame around that, and the next apply corrects both.
  applied_ = windowFrame(window_);
  const QSize client = size_.shrunkBy(applied_);
  if (place_) {
    window_->setGeometry(QRect(*place_ + QPoint(applied_.left(), applied_.top()), client));
  } else {
    window_->resize(client);
  }
}

void OuterGeometry::showAndWatch() {
  window_->show();
  // A frame the window system knew of when the window showed (or that came
  // with showing it) is taken at once.
  if (windowFrame(window_) != applied_) apply();
  if (!applied_.isNull()) return settle();
  // Otherwise the window manager's frame arrives with one of the events of
  // its window; the native window's come first, before the first paint.
  window_->installEventFilter(this);
  if (QWindow* native = window_->windowHandle()) native->installEventFilter(this);
}

bool OuterGeometry::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (settled_ || (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Expose)) {
    return QObject::eventFilter(watched, event);
  }
  if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) {
    settle();
  } else if (const QMargins frame = windowFrame(window_); frame != applied_) {
    apply();
    if (!frame.isNull()) settle();
    if (frameChanged_) frameChanged_();
  }
  return QObject::eventFilter(watched, event);
}

void OuterGeometry::settle() {
  settled_ = true;
  window_->removeEventFilter(this);
  if (QWindow* native = window_->windowHandle()) native->removeEventFilter(this);
}

}  // namespace platform
