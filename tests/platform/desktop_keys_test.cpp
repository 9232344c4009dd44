// The desktop's key and wheel rules in a main window with child windows and
// in a dialog, driven by keys and the wheel as a user gives them.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

#include "platform/window_host.h"
#include "tests/support/user_input.h"

namespace {

// A child window whose controls are made by the test; its unload is logged.
class Child : public platform::ChildWindow {
 public:
  // The layout is made here so that add() can append to layout() at once. log_ is a reference, so
  // the list passed in must outlive every unload call.
  Child(QStringList& log, QString name) : log_(log), name_(std::move(name)) { new QVBoxLayout(this); }
  template <class W, class... Args>
  W* add(Args&&... args) {
    // Builds W from the given arguments with this child as the trailing parent, so the child owns
    // it. For example, add<QLabel>("&Name") makes QLabel("&Name", this) and puts it below the
    // controls added before it.
    auto* w = new W(std::forward<Args>(args)..., this);
    layout()->addWidget(w);
    return w;
  }
  // Leaves "unload A" or "unload B" in the shared log, so tests can check which children were
  // closed and in what order.
  void unload() override { log_ << "unload " + name_; }

 private:
  QStringList& log_;
  QString name_;
};

// Each test starts with a shown, active main window holding an MDI area, a menu bar with File,
// Clone and Help, and two registered kinds, A and B. Their children are filled by buildA and
// buildB if a test sets them before opening.
struct KeysFixture : ::testing::Test {
  QMainWindow main;
  QMdiArea* area = new QMdiArea(&main);
  // Declared after area, so area is already built when host is given it.
  platform::WindowHost host{area};
  QStringList log;
  QStringList pressed;
  std::function<void(Child&)> buildA;
  std::function<void(Child&)> buildB;

  void SetUp() override {
    main.setCentralWidget(area);
    // Clone's C is the same key as the &Cancel buttons in the first test, which shows that the
    // active child's button wins over the menu.
    for (const char* title : {"&File", "&Clone", "&Help"})
      main.menuBar()->addMenu(QString::fromLatin1(title))->addAction("x");
    main.resize(700, 500);
    main.show();
    // Key clicks go to the focus widget, so the main window must be active for focus to reach the
    // MDI children.
    QApplication::setActiveWindow(&main);
    // The factory captures this and reads buildA when each child is made, so a builder must be
    // assigned before openFresh to take effect.
    host.registerKind("A", [this] {
      auto* c = new Child(log, "A");
      if (buildA) buildA(*c);
      return c;
    });
    host.registerKind("B", [this] {
      auto* c = new Child(log, "B");
      if (buildB) buildB(*c);
      return c;
    });
  }
  void TearDown() override {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    host.closeAll();
  }

  QPushButton* button(Child& c, const QString& text) {
    auto* b = c.add<QPushButton>(text);
    // The button is the context object, so the connection ends with it. The text is logged with
    // its ampersand, e.g. "&Cancel".
    QObject::connect(b, &QPushButton::clicked, b, [this, text] { pressed << text; });
    return b;
  }
  // An ASSERT_NE failing here returns only from this helper, and the calling test goes on.
  // processEvents lets a menu popup or an activation happen before the next check.
  static void key(Qt::Key k, Qt::KeyboardModifiers mods) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, k, mods);
    QApplication::processEvents();
  }
  static void alt(Qt::Key k) { key(k, Qt::AltModifier); }
  // Gives the open popup menu's title, e.g. "&Help", or an empty string when no popup is up or the
  // popup is not a QMenu.
  static QString openMenu() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu ? menu->title() : QString();
  }
};

// B stands behind A and has buttons with the same keys: only the active
// child's controls count.
TEST_F(KeysFixture, AltLetterPressesTheActiveChildsButtonAndOpensNoMenu) {
  buildB = [this](Child& c) {
    button(c, "&Cancel");
    button(c, "&OK");
  };
  QLineEdit* edit = nullptr;
  QPushButton* cancel = nullptr;
  buildA = [&](Child& c) {
    edit = c.add<QLineEdit>();
    cancel = button(c, "&Cancel");
  };
  // B is opened first, so A, opened last, is the active child with B behind it.
  host.openFresh("B");
  host.openFresh("A");
  edit->setFocus();

  // Alt+C is expected to click A's Cancel and move the focus to it, while Clone's menu stays shut.
  alt(Qt::Key_C);
  EXPECT_EQ(pressed, QStringList{"&Cancel"});
  EXPECT_TRUE(cancel->hasFocus());
  EXPECT_EQ(openMenu(), QString());
  EXPECT_EQ(host.window("A")->frame(), area->activeSubWindow());

  // A letter A does not use opens the main window's menu, and never reaches
  // the buttons of the child behind it.
  pressed.clear();
  // O is on no menu and on no control of A; only B's &OK has it. An empty menu title and an empty
  // pressed list show the key reached nothing.
  alt(Qt::Key_O);
  EXPECT_EQ(openMenu(), QString());
  alt(Qt::Key_H);
  EXPECT_EQ(openMenu(), "&Help");
  EXPECT_TRUE(pressed.isEmpty());
}

TEST_F(KeysFixture, ALabelsKeyFocusesItsControlAndAKeyUsedTwiceMovesTheFocusInTurn) {
  QLineEdit* edit = nullptr;
  QCheckBox* low = nullptr;
  QCheckBox* loud = nullptr;
  QPushButton* other = nullptr;
  buildA = [&](Child& c) {
    auto* label = c.add<QLabel>("&Name");
    edit = c.add<QLineEdit>();
    label->setBuddy(edit);
    low = c.add<QCheckBox>("&Low");
    loud = c.add<QCheckBox>("&Loud");
    other = button(c, "&Apply");
  };
  host.openFresh("A");
  other->setFocus();

  // The label takes no focus itself, so Alt+N is expected to land on its buddy, the line edit.
  alt(Qt::Key_N);
  EXPECT_TRUE(edit->hasFocus());
  // L is on both check boxes, so each press moves the focus on and wraps: low, loud, low. A shared
  // key only moves the focus and checks neither box.
  alt(Qt::Key_L);
  EXPECT_TRUE(low->hasFocus());
  alt(Qt::Key_L);
  EXPECT_TRUE(loud->hasFocus());
  alt(Qt::Key_L);
  EXPECT_TRUE(low->hasFocus());
  EXPECT_FALSE(low->isChecked());
  EXPECT_FALSE(loud->isChecked());
  EXPECT_TRUE(pressed.isEmpty());
  EXPECT_EQ(openMenu(), QString());
}

TEST_F(KeysFixture, HiddenAndDisabledControlsLeaveTheirKeyToTheMenus) {
  QPushButton* ok = nullptr;
  buildA = [&](Child& c) {
    // Help's and File's letters are taken by a hidden and a disabled button, so those keys must
    // fall through to the menus of the same names.
    button(c, "&Help")->hide();
    button(c, "&File")->setEnabled(false);
    ok = button(c, "&OK");
  };
  host.openFresh("A");
  ok->setFocus();
  const struct {
    Qt::Key key;
    const char* menu;
  } cases[] = {{Qt::Key_H, "&Help"}, {Qt::Key_F, "&File"}};
  for (const auto& c : cases) {
    alt(c.key);
    EXPECT_EQ(openMenu(), QString::fromLatin1(c.menu));
    // Closing the popup before the next case keeps openMenu from reporting the menu the previous
    // case opened.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    QApplication::processEvents();
  }
  EXPECT_TRUE(pressed.isEmpty());
}

TEST_F(KeysFixture, CtrlF4ClosesTheActiveChildByItsCloseRouteAndCtrlTabCycles) {
  QLineEdit* inA = nullptr;
  buildA = [&](Child& c) { inA = c.add<QLineEdit>(); };
  buildB = [](Child& c) { c.add<QLineEdit>(); };
  host.openFresh("A");
  host.openFresh("B");
  // B, opened last, is active; focus is put inside it because key() sends to the focus widget.
  host.window("B")->findChild<QLineEdit*>()->setFocus();

  // With two children, one Ctrl+Tab goes to A and a second returns to B.
  key(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(area->activeSubWindow(), host.window("A")->frame());
  key(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(area->activeSubWindow(), host.window("B")->frame());

  // Ctrl+F4 is expected to close B through its unload, so the log gains "unload B" and A becomes
  // active.
  key(Qt::Key_F4, Qt::ControlModifier);
  EXPECT_EQ(log, QStringList{"unload B"});
  EXPECT_FALSE(host.isOpen("B"));
  EXPECT_EQ(area->activeSubWindow(), host.window("A")->frame());
  inA->setFocus();
  key(Qt::Key_F4, Qt::ControlModifier);
  EXPECT_EQ(log, (QStringList{"unload B", "unload A"}));
  EXPECT_TRUE(area->subWindowList().isEmpty());
}

// Ctrl+Tab visits every shown child in turn, the one left going to the back;
// Ctrl+Shift+Tab goes the other way. Ctrl is let go between the presses.
TEST_F(KeysFixture, CtrlTabStepsThroughEveryShownChildAndCtrlShiftTabGoesBack) {
  // One lambda serves both kinds; each child needs a line edit so the focus can sit inside it.
  buildA = buildB = [](Child& c) { c.add<QLineEdit>(); };
  host.registerKind("C", [this] {
    auto* c = new Child(log, "C");
    c->add<QLineEdit>();
    return c;
  });
  // Opened in order A, B, C, so C is active and, most recent first, the order is C B A.
  for (const char* kind : {"A", "B", "C"}) host.openFresh(kind);
  // Reads the kind of the child in the active frame, or empty when none is active. The cast
  // assumes every frame's widget is a ChildWindow.
  const auto active = [this]() -> QString {
    QMdiSubWindow* frame = area->activeSubWindow();
    return frame ? static_cast<platform::ChildWindow*>(frame->widget())->kind() : QString();
  };
  // Shift+Tab arrives as Key_Backtab, hence the switch. Releasing Ctrl lets it go between steps.
  // Each step also checks that the focus ends inside the newly active child.
  const auto step = [&](Qt::KeyboardModifiers mods) {
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && area->isAncestorOf(focus));
    QTest::keyPress(focus, Qt::Key_Control);
    QTest::keyClick(focus, mods & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, mods);
    QTest::keyRelease(focus, Qt::Key_Control, mods & ~Qt::ControlModifier);
    QApplication::processEvents();
    const QString now = active();
    const QWidget* has = QApplication::focusWidget();
    EXPECT_TRUE(has && host.window(now)->isAncestorOf(has)) << now.toStdString();
    return now;
  };
  const Qt::KeyboardModifiers back = Qt::ControlModifier | Qt::ShiftModifier;
  QStringList visited;
  // From C B A, Ctrl+Tab goes to B and C moves to the back, giving B A C. Then A gives A C B, then
  // C, then B, so the steps read B A C B.
  for (int i = 0; i < 4; ++i) visited << step(Qt::ControlModifier);
  EXPECT_EQ(visited.join(' '), "B A C B");
  visited.clear();
  // Backward brings the child at the back to the front. From B A C: C gives C B A, then A gives A
  // C B, then B, then C, so the steps read C A B C.
  for (int i = 0; i < 4; ++i) visited << step(back);
  EXPECT_EQ(visited.join(' '), "C A B C");

  // Ctrl held down through the presses steps the same way.
  QWidget* focus = QApplication::focusWidget();
  // Starting from C, two presses with Ctrl held are expected to land on A, as two separate steps
  // would.
  QTest::keyPress(focus, Qt::Key_Control);
  QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
  QApplication::processEvents();
  EXPECT_EQ(active(), "A");

  // A hidden child is passed over; a lone shown one stays.
  host.window("B")->frame()->hide();
  visited.clear();
  for (int i = 0; i < 3; ++i) visited << step(Qt::ControlModifier);
  EXPECT_EQ(visited.join(' '), "C A C");
  host.window("A")->frame()->hide();
  // With A hidden too, C is the only child shown, so a backward step stays on it.
  EXPECT_EQ(step(back), "C");
}

// A list or bar changes by the wheel only while it has the focus; otherwise
// the wheel scrolls what holds it, and gives it no focus.
TEST_F(KeysFixture, WheelChangesOnlyTheFocusedListOrBarAndElseScrollsTheArea) {
  QScrollArea* scroller = nullptr;
  QComboBox* list = nullptr;
  QSpinBox* spin = nullptr;
  QSlider* slider = nullptr;
  QScrollBar* bar = nullptr;
  QLineEdit* elsewhere = nullptr;
  buildA = [&](Child& c) {
    elsewhere = c.add<QLineEdit>();
    // The list, spin box, slider and bar sit in an area 220 pixels high over a column made over
    // 1200 pixels tall by spacing, so the area always has room to scroll down.
    scroller = c.add<QScrollArea>();
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    list = new QComboBox;
    list->addItems({"a", "b", "c", "d"});
    list->setCurrentIndex(1);
    spin = new QSpinBox;
    spin->setValue(5);
    slider = new QSlider(Qt::Horizontal);
    slider->setValue(50);
    bar = new QScrollBar(Qt::Horizontal);
    // A QScrollBar takes no focus by default, so StrongFocus lets the test give it focus.
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setValue(50);
    for (QWidget* w : std::initializer_list<QWidget*>{list, spin, slider, bar}) column->addWidget(w);
    column->addSpacing(1200);
    scroller->setWidget(inner);
    scroller->setFixedHeight(220);
  };
  host.openFresh("A");
  host.window("A")->setOuterSize(400, 360);
  QApplication::processEvents();

  // Each entry pairs a control with a reader of the value the wheel would change. The starting
  // values 1, 5, 50 and 50 leave room to move either way.
  const struct {
    QWidget* control;
    std::function<int()> value;
  } controls[] = {{list, [&] { return list->currentIndex(); }},
                  {spin, [&] { return spin->value(); }},
                  {slider, [&] { return slider->value(); }},
                  {bar, [&] { return bar->value(); }}};
  for (const auto& c : controls) {
    SCOPED_TRACE(c.control->metaObject()->className());
    scroller->ensureWidgetVisible(c.control);
    QApplication::processEvents();
    elsewhere->setFocus();
    const int before = c.value();
    const int scrolled = scroller->verticalScrollBar()->value();
    // With the focus on the edit, the turn must leave the value alone, give the control no focus
    // and raise the area's vertical bar, that is, scroll it down.
    testsupport::turnWheel(c.control, -1);
    EXPECT_EQ(c.value(), before);
    EXPECT_FALSE(c.control->hasFocus());
    EXPECT_GT(scroller->verticalScrollBar()->value(), scrolled);

    // Shown again because the first turn scrolled the area and may have carried the control away
    // from where the wheel is turned.
    scroller->ensureWidgetVisible(c.control);
    QApplication::processEvents();
    c.control->setFocus();
    testsupport::turnWheel(c.control, -1);
    // Only a change is checked, not its direction.
    EXPECT_NE(c.value(), before);
  }
}

// In a dialog of the programs no button is the default: the focused one is
// framed and pressed by Enter; Enter elsewhere does nothing.
TEST(DialogButtons, NoButtonIsTheDefaultAndEnterPressesTheFocusedOne) {
  QDialog dialog;
  auto* column = new QVBoxLayout(&dialog);
  auto* edit = new QLineEdit(&dialog);
  auto* ok = new QPushButton("OK", &dialog);
  auto* cancel = new QPushButton("Cancel", &dialog);
  for (QWidget* w : std::initializer_list<QWidget*>{edit, ok, cancel}) column->addWidget(w);
  QStringList pressed;
  QObject::connect(ok, &QPushButton::clicked, [&] { pressed << "ok"; });
  QObject::connect(cancel, &QPushButton::clicked, [&] { pressed << "cancel"; });
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  edit->setFocus();
  QApplication::processEvents();

  // No button is the default, so Enter in the line edit clicks nothing.
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_TRUE(pressed.isEmpty());
  // Tab from the edit focuses OK, then Cancel. At each stop neither button is the default and the
  // focused one has autoDefault off.
  for (QPushButton* b : {ok, cancel}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(b->hasFocus());
    EXPECT_FALSE(ok->isDefault());
    EXPECT_FALSE(cancel->isDefault());
    EXPECT_FALSE(b->autoDefault());
  }
  // Nothing here links clicked to accept or reject, so a visible dialog shows that Enter clicked
  // Cancel and did not also close the dialog.
  QTest::keyClick(cancel, Qt::Key_Return);
  EXPECT_EQ(pressed, QStringList{"cancel"});
  EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
