#pragma once
// Input a user gives that QTest has no helper for.
#include <QElapsedTimer>
#include <QKeyCombination>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QStyle>
#include <QTimer>
#include <deque>
#include <functional>
#include <initializer_list>
#include <vector>

class QMdiSubWindow;
class QMessageBox;
class QScrollBar;
class QTableView;
class QWidget;

namespace testsupport {

// Turns the mouse wheel over `widget` at `at` (its centre when not given) by
// `notches` (positive away from the user, or to the left for a sideways
// wheel), delivered as the window system delivers it: to the widget under
// the pointer, as a spontaneous event, so that focus rules and propagation
// to the parents apply.
void turnWheel(QWidget* widget, int notches, QPoint at = QPoint(-1, -1), Qt::Orientation wheel = Qt::Vertical);

// Clicks a part of a scroll bar (an arrow, or the groove above or below the
// slider: QStyle::SC_ScrollBarSubLine, SC_ScrollBarAddLine,
// SC_ScrollBarSubPage, SC_ScrollBarAddPage), where the style draws it;
// false, clicking nothing, when the bar shows no such part (no groove above
// a slider at the top).
bool clickScrollBar(QScrollBar* bar, QStyle::SubControl part);

// Drags a scroll bar's slider by `pixels` along the bar (positive down or
// right), pressing, moving and releasing the left button.
void dragScrollBar(QScrollBar* bar, int pixels);

// Clicks the close box in the title bar of a child window, where the style
// draws it.
void clickCloseBox(QMdiSubWindow* frame);

// Types `keys` into the top-level window of `widget` as the keyboard does:
// each goes to whatever control that window hands the keys to (its focus),
// shown or not.
void typeIntoWindow(QWidget* widget, std::initializer_list<QKeyCombination> keys);

// A seeded run of a user's random actions: for each seed, `step` runs
// `steps` times (each traced with its seed and number) until the test fails;
// `pick(n)` gives a number from 0 to n - 1 drawn from the seed. For a longer
// run by hand, RADIO_RANDOM_RUN=FIRST-LAST:STEPS (e.g. 100-139:600) takes
// those seeds and steps instead.
using Pick = std::function<int(int)>;

// A row of `grid` that shows in its viewport, at least in part, drawn by
// `pick`; counted from 1.
int shownRow(const QTableView* grid, const Pick& pick);
void randomRun(std::initializer_list<unsigned> seeds, int steps, const std::function<void(const Pick& pick)>& step);

// A random run's move of `bar` by the mouse, while it shows: a click on one
// of its arrows or on the groove beside its slider, picked at random, where
// `click`; then a drag of the slider by up to `dragReach` pixels either way
// (no drag for 0), after a click only at times. While the bar does not show
// nothing happens and nothing is drawn.
void moveScrollBarAtRandom(QScrollBar* bar, const Pick& pick, bool click, int dragReach);

// Presses Tab with `modifiers` on the control that has the focus.
using TabPress = std::function<void(Qt::KeyboardModifiers modifiers)>;
// A random run's Ctrl+Tab to the next child window, then Ctrl+Tab or
// Ctrl+Shift+Tab, picked at random: on to the window after it, or back.
// Each press goes to the control that has the focus then, by `press`, or
// where none is given, to the focus widget if there is one, and the events
// it raises are run.
void ctrlTabAwayAndBack(const Pick& pick, const TabPress& press = {});

// Answers the real message boxes shown while it lives, the next one with the
// next of `keys`, pressed once the box is the active window, as a user does.
// A box that does not become active, or that its key leaves open, fails the
// test and is closed after two seconds; a key that no box took fails it too.
class MessageBoxKeys : public QObject {
 public:
  explicit MessageBoxKeys(std::initializer_list<QKeyCombination> keys);
  ~MessageBoxKeys() override;

  std::vector<QStringList> buttons;  // the button texts of each box answered

 private:
  void poll();

  std::deque<QKeyCombination> keys_;
  QPointer<QMessageBox> answered_;
  QPointer<QMessageBox> waiting_;
  QElapsedTimer waitingSince_;
  QTimer timer_;
};

}  // namespace testsupport
