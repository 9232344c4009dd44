#include "platform/window_host.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>

namespace platform {

ChildWindow::ChildWindow(QWidget* parent) : QWidget(parent) {}

Qt::WindowFlags ChildWindow::frameFlags() const {
  return Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}

QMdiSubWindow* ChildWindow::frame() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

void ChildWindow::setOuterGeometry(int left, int top, int width, int height) {
  if (QMdiSubWindow* f = frame()) {
    f->setGeometry(left, top, width, height);
  } else {
    setGeometry(left, top, width, height);
  }
}

void ChildWindow::setOuterSize(int width, int height) {
  if (QMdiSubWindow* f = frame()) {
    f->resize(width, height);
  } else {
    resize(width, height);
  }
}

void ChildWindow::setCaption(const QString& text) {
  setWindowTitle(text);
  if (QMdiSubWindow* f = frame()) f->setWindowTitle(text);
}

void ChildWindow::closeWindow() {
  if (host_) host_->closeIfOpen(kind_);
}

WindowHost::WindowHost(QMdiArea* area, QObject* parent) : QObject(parent), area_(area) {
  connect(area_, &QMdiArea::subWindowActivated, this, &WindowHost::onSubWindowActivated);
}

WindowHost::~WindowHost() = default;

void WindowHost::registerKind(const QString& kind, Factory factory) { factories_[kind] = std::move(factory); }

bool WindowHost::hasKind(const QString& kind) const { return factories_.count(kind) != 0; }

bool WindowHost::isOpen(const QString& kind) const {
  auto it = open_.find(kind);
  return it != open_.end() && !it->second.isNull();
}

ChildWindow* WindowHost::window(const QString& kind) const {
  auto it = open_.find(kind);
  return it == open_.end() ? nullptr : it->second.data();
}

ChildWindow* WindowHost::openFresh(const QString& kind) {
  closeIfOpen(kind);
  auto it = factories_.find(kind);
  if (it == factories_.end()) return nullptr;

  ChildWindow* child = it->second();
  if (!child) return nullptr;
  child->kind_ = kind;
  child->host_ = this;

  auto* sub = new QMdiSubWindow(nullptr, child->frameFlags());
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWidget(child);
  sub->setWindowTitle(child->windowTitle());
  // The frame's system menu carries Ctrl+W and Ctrl+F4 style shortcuts that
  // would shadow the main window's own commands.
  if (QMenu* menu = sub->systemMenu()) {
    for (QAction* action : menu->actions()) action->setShortcuts({});
  }
  sub->installEventFilter(this);
  area_->addSubWindow(sub, child->frameFlags());
  open_[kind] = child;

  child->load();
  if (!isOpen(kind) || window(kind) != child) return nullptr;  // closed itself while loading
  sub->show();
  area_->setActiveSubWindow(sub);
  return child;
}

ChildWindow* WindowHost::openOrRaise(const QString& kind) {
  if (ChildWindow* child = window(kind)) {
    if (QMdiSubWindow* f = child->frame()) {
      f->show();
      f->raise();
      area_->setActiveSubWindow(f);
    }
    return child;
  }
  return openFresh(kind);
}

void WindowHost::closeIfOpen(const QString& kind) {
  ChildWindow* child = window(kind);
  if (!child) {
    open_.erase(kind);
    return;
  }
  finishClose(kind);
}

void WindowHost::finishClose(const QString& kind) {
  auto it = open_.find(kind);
  if (it == open_.end()) return;
  QPointer<ChildWindow> child = it->second;
  open_.erase(it);  // the open flag falls before the unload finishes
  if (!child) return;
  QMdiSubWindow* sub = child->frame();
  child->unload();
  if (sub) {
    if (lastActive_ == sub) lastActive_ = nullptr;
    sub->removeEventFilter(this);
    sub->hide();
    area_->removeSubWindow(sub);
    sub->deleteLater();
  } else if (child) {
    child->deleteLater();
  }
}

void WindowHost::closeAll() {
  std::vector<QString> kinds;
  for (auto& [kind, child] : open_) kinds.push_back(kind);
  for (const QString& kind : kinds) closeIfOpen(kind);
}

bool WindowHost::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close) {
    auto* sub = qobject_cast<QMdiSubWindow*>(watched);
    if (sub) {
      for (auto& [kind, child] : open_) {
        if (child && child->frame() == sub) {
          event->ignore();
          const QString k = kind;
          finishClose(k);
          return true;
        }
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

void WindowHost::onSubWindowActivated(QMdiSubWindow* sub) {
  if (!sub || sub == lastActive_) return;
  lastActive_ = sub;
  for (auto& [kind, child] : open_) {
    if (child && child->frame() == sub) {
      const QString k = kind;
      QPointer<ChildWindow> guard = child;
      guard->activated();
      emit childActivated(k);
      return;
    }
  }
}

}  // namespace platform
