#pragma once
// A main window's outer rectangle, frame included, kept where the program
// puts it also under a window manager that frames a window only after it
// shows: the size and place asked for are then those of the client part
// until the frame is known, and the window is put again once it is.
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>

class QWidget;

namespace platform {

// The frame the window system has put around the top-level `window` so far:
// none before the window shows, and none while a window manager that frames
// windows after they show has not yet done so.
QMargins windowFrame(const QWidget* window);

// The outer rectangle of the top-level `window`: its geometry and that frame.
QRect outerGeometry(const QWidget* window);

// While it lives, windowFrame answers with `frame` instead of asking the
// window system: a window manager's frame as a test makes it arrive.
class ScopedWindowFrame {
 public:
  explicit ScopedWindowFrame(std::function<QMargins(const QWidget*)> frame);
  ~ScopedWindowFrame();
  ScopedWindowFrame(const ScopedWindowFrame&) = delete;
  ScopedWindowFrame& operator=(const ScopedWindowFrame&) = delete;
};

// Shows the top-level `window` at an outer size and, where given, an outer
// place, and keeps them until the window manager's frame is known: each
// move, resize or expose of the window that finds the frame changed puts
// the window again, its client part that much smaller, so that the outer
// rectangle stays the one set, and then runs `frameChanged` (for what takes
// its size from the client part). The first frame found leaves the window
// to the user from then on, as does a maximised, full-screen or minimised
// window.
class OuterGeometry : public QObject {
 public:
  OuterGeometry(QWidget* window, std::function<void()> frameChanged);

  // Shows the window at the outer `size`; where it stands is the window
  // manager's choice.
  void show(QSize size);
  // Shows the window at the outer rectangle `outer`.
  void show(const QRect& outer);
  // Sizes and places the shown window anew at the outer rectangle `outer`.
  void set(const QRect& outer);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void apply();
  void showAndWatch();
  void settle();

  QWidget* window_;
  std::function<void()> frameChanged_;
  QSize size_;
  std::optional<QPoint> place_;
  QMargins applied_;  // the frame the window was last put with
  bool settled_ = false;
};

}  // namespace platform
