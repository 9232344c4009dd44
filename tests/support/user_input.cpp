/*
 * Drives widgets the way the window system and a user would: mouse events aimed with the style's
 * own geometry of scroll bars and title bars, wheel turns and keys sent through the top-level
 * window, and a poller that answers message boxes. The scroll-bar helpers share scrollBarPart,
 * which rebuilds the bar's style option so a click or drag lands on the part the style draws.
 * sendMouse and turnWheel mark their events spontaneous and hand them to the application's notify.
 * Most helpers run the pending events before they return, so the caller sees the effect at once.
 * randomRun supplies the Pick that moveScrollBarAtRandom, ctrlTabAwayAndBack and shownRow draw
 * from.
 */
#include "user_input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStyleOptionTitleBar>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>

namespace testsupport {

void clickCloseBox(QMdiSubWindow* frame) {
  ASSERT_NE(frame, nullptr);
  // The option is filled as the frame fills it for its own painting, with its flags, active state
  // and title, so the style places the close box where it is drawn.
  QStyleOptionTitleBar option;
  option.initFrom(frame);
  option.subControls = QStyle::SC_All;
  option.titleBarFlags = frame->windowFlags();
  option.titleBarState = frame->isActiveWindow() ? QStyle::State_Active : QStyle::State_None;
  option.text = frame->windowTitle();
  const int titleHeight = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, frame);
  // Only the title strip is measured: its height is the style's title bar height, across the
  // frame's whole width.
  option.rect = QRect(0, 0, frame->width(), titleHeight);
  const QRect box = frame->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, frame);
  ASSERT_TRUE(box.isValid());
  // The frame presses the control the pointer hovers, which it learns from
  // the pointer's moves.
  const QPoint at = box.center();
  QMouseEvent move(QEvent::MouseMove, at, frame->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(frame, &move);
  QTest::mouseClick(frame, Qt::LeftButton, Qt::NoModifier, at);
}

namespace {

// Copies every value the style reads from a QScrollBar into the option; a stale position or step
// would move the slider and groove rectangles away from where they are drawn.
QRect scrollBarPart(QScrollBar* bar, QStyle::SubControl part) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.subControls = QStyle::SC_All;
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  option.upsideDown = bar->invertedAppearance();
  // The style lays out a horizontal bar only when this state flag is set, whatever the orientation
  // field says.
  if (bar->orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

void sendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
  // Press and release carry the left button as the one that changed; a move changes none. `held`
  // is the button state after the event, so a release passes NoButton.
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
  // Spontaneous, as a real press is, so the event goes through the same filters and handling as
  // one from the window system.
  QSpontaneKeyEvent::setSpontaneous(&event);
  qApp->notify(widget, &event);
}

}  // namespace

bool clickScrollBar(QScrollBar* bar, QStyle::SubControl part) {
  const QRect r = scrollBarPart(bar, part);
  // An invalid or empty rectangle means the style shows no such part, e.g. no groove above a
  // slider already at the top.
  if (!r.isValid() || r.isEmpty()) return false;
  // A click stops at once: the bar repeats a held press on a timer only.
  sendMouse(bar, QEvent::MouseButtonPress, r.center(), Qt::LeftButton);
  sendMouse(bar, QEvent::MouseButtonRelease, r.center(), Qt::NoButton);
  QApplication::processEvents();
  return true;
}

void dragScrollBar(QScrollBar* bar, int pixels) {
  const QRect slider = scrollBarPart(bar, QStyle::SC_ScrollBarSlider);
  ASSERT_TRUE(slider.isValid() && !slider.isEmpty()) << "the scroll bar has no slider";
  const QPoint from = slider.center();
  const QPoint by = bar->orientation() == Qt::Vertical ? QPoint(0, pixels) : QPoint(pixels, 0);
  sendMouse(bar, QEvent::MouseButtonPress, from, Qt::LeftButton);
  // Four moves of a quarter each, so the slider follows as under a real drag; for 40 pixels the
  // pointer passes 10, 20, 30 and 40 from the start.
  for (int step = 1; step <= 4; ++step) sendMouse(bar, QEvent::MouseMove, from + by * step / 4, Qt::LeftButton);
  sendMouse(bar, QEvent::MouseButtonRelease, from + by, Qt::NoButton);
  QApplication::processEvents();
}

void randomRun(std::initializer_list<unsigned> seeds, int steps, const std::function<void(const Pick& pick)>& step) {
  std::vector<unsigned> chosen(seeds);
  unsigned first = 0, last = 0;
  int longer = 0;
  const QByteArray asked = qgetenv("RADIO_RANDOM_RUN");
  // The override needs all three fields and a sane range; "100-139:600" gives the 40 seeds 100 to
  // 139 at 600 steps each, while anything else keeps the listed seeds and steps.
  if (!asked.isEmpty() && std::sscanf(asked.constData(), "%u-%u:%d", &first, &last, &longer) == 3 && first <= last &&
      longer > 0) {
    chosen.clear();
    for (unsigned seed = first; seed <= last; ++seed) chosen.push_back(seed);
    steps = longer;
  }
  for (const unsigned seed : chosen) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    // Each call takes the generator's next number modulo n, so a seed gives the same picks in the
    // same order and a failing run can be replayed from its seed.
    const Pick pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // HasFailure covers the whole test, so after a failure the later seeds run no steps.
    for (int k = 0; k < steps && !testing::Test::HasFailure(); ++k) {
      SCOPED_TRACE(testing::Message() << "step " << k);
      step(pick);
    }
  }
}

void moveScrollBarAtRandom(QScrollBar* bar, const Pick& pick, bool click, int dragReach) {
  const QStyle::SubControl parts[] = {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine,
                                      QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarAddPage};
  if (click && bar->isVisible()) clickScrollBar(bar, parts[pick(4)]);
  // With clicks on, a drag follows only when pick(2) gives 1; with clicks off, every call drags.
  if (dragReach > 0 && bar->isVisible() && (!click || pick(2))) {
    dragScrollBar(bar, pick(2 * dragReach + 1) - dragReach);
  }
}

void ctrlTabAwayAndBack(const Pick& pick, const TabPress& press) {
  const TabPress toFocus = [](Qt::KeyboardModifiers modifiers) {
    if (QWidget* w = QApplication::focusWidget()) {
      QTest::keyClick(w, Qt::Key_Tab, modifiers);
      QApplication::processEvents();
    }
  };
  const TabPress& tab = press ? press : toFocus;
  // The first press always goes on; only the second is picked, so the run ends either one window
  // further on or back where it started.
  tab(Qt::ControlModifier);
  const bool onward = pick(2) != 0;
  tab(onward ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
}

int shownRow(const QTableView* grid, const Pick& pick) {
  // rowAt gives -1 above the rows, so an empty grid starts at row 0; below the last row it gives
  // -1 too, and the last model row stands in. Rows 3 to 7 showing give pick(5), so rows 4 to 8
  // counted from 1.
  const int first = std::max(grid->rowAt(0), 0);
  int last = grid->rowAt(grid->viewport()->height() - 1);
  if (last < 0) last = grid->model()->rowCount() - 1;
  return 1 + first + pick(std::max(1, last - first + 1));
}

void typeIntoWindow(QWidget* widget, std::initializer_list<QKeyCombination> keys) {
  QWidget* top = widget->window();
  ASSERT_NE(top->windowHandle(), nullptr);
  for (const QKeyCombination k : keys) {
    // Sent to the QWindow rather than a widget, so the window picks the receiver as it does for
    // real keys.
    QTest::keyClick(top->windowHandle(), k.key(), k.keyboardModifiers());
    QApplication::processEvents();
  }
}

void turnWheel(QWidget* widget, int notches, QPoint at, Qt::Orientation orientation) {
  QWidget* top = widget->window();
  // The point is found in the top-level window, and the deepest child there takes the event, as
  // under the real pointer, even when it is not `widget`.
  const QPoint local = at == QPoint(-1, -1) ? widget->rect().center() : at;
  const QPoint inTop = widget->mapTo(top, local);
  QWidget* target = top->childAt(inTop);
  if (!target) target = top;
  // 120 is the angle delta of one wheel notch in Qt's eighths of a degree.
  const QPoint delta = orientation == Qt::Vertical ? QPoint(0, 120 * notches) : QPoint(120 * notches, 0);
  QWheelEvent wheel(target->mapFrom(top, inTop), top->mapToGlobal(inTop), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  // As QTest delivers its keys: sendEvent() would take the spontaneous mark
  // away, and with it the propagation to the parents.
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  qApp->notify(target, &wheel);
  QApplication::processEvents();
}

MessageBoxKeys::MessageBoxKeys(std::initializer_list<QKeyCombination> keys) : keys_(keys) {
  // Polled every 5 ms, because a modal box runs its own event loop and cannot be waited for from
  // the code that opened it.
  timer_.setInterval(5);
  connect(&timer_, &QTimer::timeout, this, &MessageBoxKeys::poll);
  timer_.start();
}

MessageBoxKeys::~MessageBoxKeys() {
  // Keys still queued at the end belong to boxes that never showed.
  if (!keys_.empty()) ADD_FAILURE() << keys_.size() << " key(s) met no message box";
}

void MessageBoxKeys::poll() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  // answered_ keeps a box from taking a second key while it is still closing.
  if (!box || box == answered_ || !box->isVisible() || keys_.empty()) return;
  if (!box->isActiveWindow()) {
    // waiting_ and waitingSince_ time how long one box stays inactive; a new box restarts the
    // clock.
    if (box != waiting_) {
      waiting_ = box;
      waitingSince_.start();
    } else if (waitingSince_.elapsed() > 2000) {
      ADD_FAILURE() << "the message box never became the active window";
      answered_ = box;
      // The box's key is dropped with it, so the next key still goes to the next box.
      keys_.pop_front();
      box->reject();
    }
    return;
  }
  answered_ = box;
  const QKeyCombination key = keys_.front();
  keys_.pop_front();
  QStringList texts;
  for (QAbstractButton* b : box->buttons()) texts << b->text();
  // The texts are taken before the key, while the box still holds its buttons.
  buttons.push_back(texts);
  QTest::keyClick(box, key.key(), key.keyboardModifiers());
  // Tied to the box as context, so Qt drops the timer when the box is destroyed first.
  QTimer::singleShot(2000, box, [box, key] {
    ADD_FAILURE() << QKeySequence(key).toString().toStdString() << " left the message box open";
    box->reject();
  });
}

}  // namespace testsupport
