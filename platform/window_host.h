#pragma once
// The child-window host of a main window: windows are registered by kind,
// opened afresh or raised, closed with a synchronous unload, and told when
// they become the active child.
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>

namespace platform {

class WindowHost;

// Base of every hosted child window.
class ChildWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ChildWindow(QWidget* parent = nullptr);

  // The window's load: set texts, size and place it, show what it edits.
  // Runs after the host has marked the window open.
  virtual void load() {}
  // Runs synchronously when the window is closed by any route, before the
  // window is destroyed and before a reopened copy loads.
  virtual void unload() {}
  // The window became the active child (not fired again for the same one).
  virtual void activated() {}
  // The window was open already and has been brought to the front.
  virtual void broughtToFront() {}

  // Window flags of the hosting frame (the default has no minimise or
  // maximise button).
  virtual Qt::WindowFlags frameFlags() const;

  // Outer geometry of the frame inside the client area. A window that sets
  // it during its load keeps that position (moved inside the client area
  // where it fits); one that does not is cascaded from the top-left corner.
  // A window laid out by a layout gets at least the least size of its
  // layout and frame, whatever size it asks for.
  void setOuterGeometry(int left, int top, int width, int height);
  void setOuterSize(int width, int height);
  void setCaption(const QString& text);
  QMdiSubWindow* frame() const;

  // Closes this window through its host (its unload runs).
  void closeWindow();

  QString kind() const { return kind_; }
  WindowHost* host() const { return host_; }

 private:
  QSize leastOuterSize(QSize wanted) const;

  friend class WindowHost;
  QString kind_;
  WindowHost* host_ = nullptr;
  bool positioned_ = false;
};

// A frame for `child` with its title and `icon` (none when null), whose system
// menu leaves the main window's shortcuts alone.
QMdiSubWindow* newChildFrame(QWidget* child, Qt::WindowFlags flags, const QIcon& icon);

// Places a frame that has just been added to `area`. With `keepPosition`
// the frame stays where it is; otherwise it goes to the area's top-left
// corner, moved right and down by one title-bar height for every other shown
// frame that already stands at that spot. Either way a frame that lies partly
// outside the visible area is then moved by the least distance that puts it
// inside, along each direction in which it fits; along a direction in which it
// does not fit, its top or left edge is put at the area's edge so that its
// title bar stays in reach (the area's scroll bars reach the rest).
void placeInClientArea(QMdiArea* area, QMdiSubWindow* frame, bool keepPosition);

// Hides a child frame by any route. A list popup open in it closes first.
// When it was the active child, the child that was active before it becomes
// active again. The keyboard focus leaves it for the child that is now
// active, or for the main window when none is, so that no key, typed
// character, Enter or Space reaches a hidden control.
void hideChild(QMdiSubWindow* frame);

class WindowHost : public QObject {
  Q_OBJECT
 public:
  using Factory = std::function<ChildWindow*()>;

  // Also sets the area's Ctrl+Tab stepping, its scroll bars' rules and the
  // focus that keys bring into view (client_area.h).
  explicit WindowHost(QMdiArea* area, QObject* parent = nullptr);
  ~WindowHost() override;

  void registerKind(const QString& kind, Factory factory);
  // The icon every frame opened from now on shows (none by default).
  void setFrameIcon(const QIcon& icon) { frameIcon_ = icon; }
  bool hasKind(const QString& kind) const;

  // Closes the window if it is open, then opens a new one as the active
  // child. Returns nullptr when no such kind is registered.
  ChildWindow* openFresh(const QString& kind);
  // Opens the window if it is closed, otherwise brings it to the front.
  ChildWindow* openOrRaise(const QString& kind);
  // Unloads and destroys the window if it is open.
  void closeIfOpen(const QString& kind);
  void closeAll();

  bool isOpen(const QString& kind) const;
  ChildWindow* window(const QString& kind) const;
  QMdiArea* area() const { return area_; }

 signals:
  // A different child than the last active one became active.
  void childActivated(const QString& kind);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onSubWindowActivated(QMdiSubWindow* sub);
  void finishClose(const QString& kind);

  QMdiArea* area_;
  std::map<QString, Factory> factories_;
  std::map<QString, QPointer<ChildWindow>> open_;
  QPointer<QMdiSubWindow> lastActive_;
  QIcon frameIcon_;
};

}  // namespace platform
