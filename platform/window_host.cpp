#include "platform/window_host.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLayout>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include "platform/client_area.h"

namespace platform {

ChildWindow::ChildWindow(QWidget* parent) : QWidget(parent) {}

Qt::WindowFlags ChildWindow::frameFlags() const {
  return Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}

QMdiSubWindow* ChildWindow::frame() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

// A window laid out by a layout is never made smaller than that layout's
// least size (with its frame), so that a size taken from the main window
// never squeezes its controls over each other's texts.
QSize ChildWindow::leastOuterSize(QSize wanted) const {
  if (!layout()) return wanted;
  // Texts set during the load have not reached the layout's cached sizes yet.
  layout()->invalidate();
  QSize least = layout()->totalMinimumSize();
  if (const QMdiSubWindow* f = frame()) least = least.expandedTo(f->minimumSizeHint());
  return wanted.expandedTo(least);
}

void ChildWindow::setOuterGeometry(int left, int top, int width, int height) {
  positioned_ = true;
  const QSize size = leastOuterSize(QSize(width, height));
  if (QMdiSubWindow* f = frame()) {
    f->setGeometry(left, top, size.width(), size.height());
  } else {
    setGeometry(left, top, size.width(), size.height());
  }
}

void ChildWindow::setOuterSize(int width, int height) {
  const QSize size = leastOuterSize(QSize(width, height));
  if (QMdiSubWindow* f = frame()) {
    f->resize(size);
  } else {
    resize(size);
  }
}

void ChildWindow::setCaption(const QString& text) {
  setWindowTitle(text);
  if (QMdiSubWindow* f = frame()) f->setWindowTitle(text);
}

void ChildWindow::closeWindow() {
  if (host_) host_->closeIfOpen(kind_);
}

namespace {

int titleBarHeight(const QMdiSubWindow* frame) {
  QStyleOptionTitleBar option;
  option.initFrom(frame);
  option.titleBarFlags = frame->windowFlags();
  return frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame);
}

// The least move along one direction that puts [pos, pos + size) inside
// [0, room); where it cannot fit, the leading edge goes to 0.
int clampInto(int pos, int size, int room) {
  if (size > room) return 0;
  return std::clamp(pos, 0, room - size);
}

// Whether `w` lies inside `frame`, also through the popups its controls own.
bool insideFrame(const QWidget* w, const QWidget* frame) {
  for (; w; w = w->parentWidget()) {
    if (w == frame) return true;
  }
  return false;
}

void closePopupsOf(QMdiSubWindow* frame) {
  while (QWidget* popup = QApplication::activePopupWidget()) {
    if (!insideFrame(popup, frame)) return;
    QComboBox* list = nullptr;
    for (QWidget* w = popup; w && !list; w = w->parentWidget()) list = qobject_cast<QComboBox*>(w);
    if (list) {
      list->hidePopup();
    }
    if (QApplication::activePopupWidget() == popup) popup->close();
    if (QApplication::activePopupWidget() == popup) return;
  }
}

// Gives the focus to the control of `frame` that had it last, or else to its
// first control that takes the focus, or else to the frame itself.
void focusInto(QMdiSubWindow* frame) {
  QWidget* content = frame->widget();
  QWidget* last = content ? content->focusWidget() : nullptr;
  if (last && last->isVisible() && last->isEnabled() && last->focusPolicy() != Qt::NoFocus) {
    last->setFocus(Qt::ActiveWindowFocusReason);
    return;
  }
  for (QWidget* w = frame->nextInFocusChain(); w && w != frame; w = w->nextInFocusChain()) {
    if (frame->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
      w->setFocus(Qt::ActiveWindowFocusReason);
      return;
    }
  }
  frame->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace

void hideChild(QMdiSubWindow* frame) {
  if (!frame || frame->isHidden()) return;
  closePopupsOf(frame);
  QMdiArea* area = frame->mdiArea();
  if (area && area->activeSubWindow() == frame) {
    const QList<QMdiSubWindow*> history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = history.crbegin(); it != history.crend(); ++it) {
      if (*it != frame && !(*it)->isHidden()) {
        area->setActiveSubWindow(*it);
        break;
      }
    }
  }
  // The focus leaves before the frame hides. The main window would keep a
  // hidden control as its focus and go on handing it the keys; and a frame
  // hidden with the focus passes it along its own tab chain, to a control
  // it would give the focus back to when it shows again.
  QWidget* top = frame->window();
  if (insideFrame(top->focusWidget(), frame)) {
    QMdiSubWindow* active = area ? area->activeSubWindow() : nullptr;
    if (active && active != frame && active->isVisible()) {
      focusInto(active);
    } else {
      top->setFocus(Qt::OtherFocusReason);
    }
  }
  frame->hide();
}

QMdiSubWindow* newChildFrame(QWidget* child, Qt::WindowFlags flags, const QIcon& icon) {
  auto* frame = new QMdiSubWindow(nullptr, flags);
  frame->setWidget(child);
  frame->setWindowTitle(child->windowTitle());
  if (!icon.isNull()) frame->setWindowIcon(icon);
  // The frame's system menu carries Ctrl+W and Ctrl+F4 style shortcuts that
  // would shadow the main window's own commands.
  if (QMenu* menu = frame->systemMenu()) {
    for (QAction* action : menu->actions()) action->setShortcuts({});
  }
  return frame;
}

void placeInClientArea(QMdiArea* area, QMdiSubWindow* frame, bool keepPosition) {
  if (!area || !frame) return;
  QPoint pos = frame->pos();
  if (!keepPosition) {
    const int step = std::max(titleBarHeight(frame), 1);
    const QList<QMdiSubWindow*> others = area->subWindowList();
    pos = QPoint(0, 0);
    for (bool taken = true; taken;) {
      taken = false;
      for (const QMdiSubWindow* other : others) {
        if (other != frame && !other->isHidden() && other->pos() == pos) {
          pos += QPoint(step, step);
          taken = true;
          break;
        }
      }
    }
  }
  const QSize room = area->viewport()->size();
  pos.setX(clampInto(pos.x(), frame->width(), room.width()));
  pos.setY(clampInto(pos.y(), frame->height(), room.height()));
  frame->move(pos);
}

WindowHost::WindowHost(QMdiArea* area, QObject* parent) : QObject(parent), area_(area) {
  // A closing child hands the activation back to the one used before it.
  area_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
  connect(area_, &QMdiArea::subWindowActivated, this, &WindowHost::onSubWindowActivated);
  installChildStepping(area_);
  installScrollRangeFollowsShownChildren(area_);
  installScrollsByItsBarsOnly(area_);
  installFocusStaysInView(area_);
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

  QMdiSubWindow* sub = newChildFrame(child, child->frameFlags(), frameIcon_);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->installEventFilter(this);
  area_->addSubWindow(sub, child->frameFlags());
  open_[kind] = child;

  child->load();
  if (!isOpen(kind) || window(kind) != child) return nullptr;  // closed itself while loading
  placeInClientArea(area_, sub, child->positioned_);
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
    child->broughtToFront();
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
    hideChild(sub);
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
