// Keys and the wheel in the child windows, as a Windows user gives them:
// access keys, Ctrl+F4, Ctrl+Tab, and the wheel over lists.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "editors_fixture.h"
#include "hw-22t/editors/frm_batch.h"
#include "hw-22t/editors/frm_memory_map.h"
#include "hw-22t/editors/frm_set.h"
#include "hw-22t/ui/tool_layer.h"
#include "tests/support/scroll_ways.h"
#include "tests/support/user_input.h"

namespace {

const QString kSet = QStringLiteral("frmSet");
const QString kBatch = QStringLiteral("FrmBatch");

struct ChildKeys : edtest::EditorsFixture {
  void SetUp() override {
    EditorsFixture::SetUp();
    QApplication::setActiveWindow(main.get());
    settle();
  }
  void TearDown() override {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    EditorsFixture::TearDown();
  }
  hw::frmSet* openSet() {
    main->ToolClick(hw::kFunctionSetToolKey);
    settle();
    return qobject_cast<hw::frmSet*>(main->host().window(kSet));
  }
  hw::FrmBatch* openBatch() {
    main->ToolClick(hw::kBatchToolKey);
    settle();
    return qobject_cast<hw::FrmBatch*>(main->host().window(kBatch));
  }
  QMenu* menu(const char* key) { return main->tools().menu(QString::fromLatin1(key)); }
  static QWidget* openMenu() { return QApplication::activePopupWidget(); }
  // The channel window with an entry in its grid that only a store puts into
  // the image.
  void typeChannelOne() {
    channel->model().setCellText(1, 1, "146.52000");
    ASSERT_EQ(record(1)[0], 0xFF);
  }
};

// Each child window answers its own "&Close" or "&Cancel" at once, exactly
// as a click does; the Clone menu stays shut.
TEST_F(ChildKeys, AltCPressesTheActiveWindowsCancelOrCloseAndOpensNoMenu) {
  const hw::MemoryImage before = core().RadioMemory;
  hw::frmSet* set = openSet();
  ASSERT_NE(set, nullptr);
  set->CboSet[0]->setCurrentIndex(9);
  set->CboSet[0]->setFocus();
  key(Qt::Key_C, Qt::AltModifier);
  EXPECT_FALSE(main->host().isOpen(kSet));
  EXPECT_FALSE(mark(hw::kFunctionSetToolKey));
  EXPECT_EQ(core().RadioMemory, before);  // Cancel, not OK
  EXPECT_EQ(openMenu(), nullptr);

  hw::FrmBatch* batch = openBatch();
  ASSERT_NE(batch, nullptr);
  batch->findChild<QLineEdit*>()->setFocus();
  key(Qt::Key_C, Qt::AltModifier);
  EXPECT_FALSE(main->host().isOpen(kBatch));
  EXPECT_FALSE(mark(hw::kBatchToolKey));
  EXPECT_EQ(openMenu(), nullptr);

  typeChannelOne();
  channel->ChannelGrid->setFocus();
  key(Qt::Key_C, Qt::AltModifier);
  EXPECT_FALSE(channel->isShown());
  EXPECT_FALSE(mark(hw::kChannelToolKey));
  EXPECT_EQ(record(1)[0], 0x05);  // stored as the Close button stores
  EXPECT_EQ(openMenu(), nullptr);
}

// A letter the active child does not use opens the main window's menu, and
// never presses a button of a child behind it.
TEST_F(ChildKeys, ALetterTheActiveChildDoesNotUseOpensTheMenu) {
  hw::frmSet* set = openSet();
  ASSERT_NE(set, nullptr);
  set->CboSet[0]->setFocus();
  key(Qt::Key_F, Qt::AltModifier);
  EXPECT_EQ(openMenu(), menu("miFile"));
  openMenu()->close();
  settle();

  hw::FrmBatch* batch = openBatch();
  ASSERT_NE(batch, nullptr);
  batch->findChild<QLineEdit*>()->setFocus();
  key(Qt::Key_O, Qt::AltModifier);  // the settings' "&OK", behind
  EXPECT_TRUE(main->host().isOpen(kSet));
  EXPECT_EQ(openMenu(), nullptr);
  key(Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(openMenu(), menu("miProgram"));
}

// Ctrl+F4 closes each kind of child as its close box does (the channel
// window hides and stores); Ctrl+Tab visits all three in turn and
// Ctrl+Shift+Tab goes back the same way.
TEST_F(ChildKeys, CtrlF4ClosesEachChildAsItsCloseBoxAndCtrlTabCycles) {
  typeChannelOne();
  ASSERT_NE(openSet(), nullptr);
  ASSERT_NE(openBatch(), nullptr);
  QMdiArea* area = main->mdiArea();
  const auto active = [area] { return area->activeSubWindow(); };
  QList<QMdiSubWindow*> forward;
  for (int i = 0; i < 3; ++i) {
    key(Qt::Key_Tab, Qt::ControlModifier);
    forward << active();
  }
  EXPECT_EQ(QSet<QMdiSubWindow*>(forward.begin(), forward.end()).size(), 3);
  QList<QMdiSubWindow*> backward;
  for (int i = 0; i < 3; ++i) {
    backward.prepend(active());
    key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  }
  EXPECT_EQ(backward, forward);

  const hw::MemoryImage settingsBefore = core().RadioMemory;
  main->host().window(kSet)->frame()->widget()->setFocus();
  area->setActiveSubWindow(main->host().window(kSet)->frame());
  qobject_cast<hw::frmSet*>(main->host().window(kSet))->CboSet[0]->setCurrentIndex(9);
  key(Qt::Key_F4, Qt::ControlModifier);
  EXPECT_FALSE(main->host().isOpen(kSet));
  EXPECT_FALSE(mark(hw::kFunctionSetToolKey));
  EXPECT_EQ(core().RadioMemory[0xE95], settingsBefore[0xE95]);

  area->setActiveSubWindow(main->host().window(kBatch)->frame());
  key(Qt::Key_F4, Qt::ControlModifier);
  EXPECT_FALSE(main->host().isOpen(kBatch));
  EXPECT_FALSE(mark(hw::kBatchToolKey));

  ASSERT_EQ(active(), channel->frame());
  key(Qt::Key_F4, Qt::ControlModifier);
  EXPECT_FALSE(channel->isShown());
  EXPECT_FALSE(mark(hw::kChannelToolKey));
  EXPECT_EQ(record(1)[0], 0x05);
}

// The wheel over a list without the focus changes nothing: not a setting,
// not the band (which would clear every channel after a question).
TEST_F(ChildKeys, WheelChangesOnlyAFocusedList) {
  hw::frmSet* set = openSet();
  ASSERT_NE(set, nullptr);
  QComboBox* list = set->CboSet[0];
  QComboBox* band = main->tools().combo(QStringLiteral("tlbFreqSel"), QStringLiteral("cboFreqSel"));
  ASSERT_NE(band, nullptr);
  set->Command1[1]->setFocus();
  const int shown = list->currentIndex();
  testsupport::turnWheel(list, -1);
  testsupport::turnWheel(band, -1);
  EXPECT_EQ(list->currentIndex(), shown);
  EXPECT_FALSE(list->hasFocus());
  EXPECT_EQ(band->currentIndex(), 0);
  EXPECT_FALSE(band->hasFocus());
  EXPECT_TRUE(messages.shown.empty());

  list->setFocus();
  testsupport::turnWheel(list, -1);
  EXPECT_EQ(list->currentIndex(), shown + 1);
}

// What scrolls keeps scrolling by the wheel: the grid, and an open list's
// popup, whose list keeps its choice.
TEST_F(ChildKeys, WheelScrollsTheGridAndAnOpenPopup) {
  QScrollBar* rows = channel->ChannelGrid->verticalScrollBar();
  const int top = rows->value();
  testsupport::turnWheel(channel->ChannelGrid->viewport(), -1);
  EXPECT_GT(rows->value(), top);
  // Over the channel numbers as over the cells.
  const int next = rows->value();
  testsupport::turnWheel(channel->ChannelGrid->numberArea(), -1);
  EXPECT_GT(rows->value(), next);

  enterReceive(1, QStringLiteral("146.52"));
  clickCell(1, 3);
  QComboBox* tones = channel->CboChannel[0];
  ASSERT_FALSE(tones->isHidden());
  const int chosen = tones->currentIndex();
  tones->showPopup();
  settle();
  QAbstractItemView* view = tones->view();
  const int shown = view->verticalScrollBar()->value();
  testsupport::turnWheel(view->viewport(), -1);
  EXPECT_GT(view->verticalScrollBar()->value(), shown);
  EXPECT_EQ(tones->currentIndex(), chosen);
  tones->hidePopup();
}

// The wheel past a grid's end and a key that moves nothing in the grid
// leave the client area and the child window where they stood.
TEST_F(ChildKeys, AGridAtItsEndMovesNothingAroundIt) {
  const std::function<QTableView*()> grids[] = {
      [this] { return static_cast<QTableView*>(channel->ChannelGrid); },
      [this] {
        QTest::mouseClick(channel->Command1, Qt::RightButton,
                          Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        settle();
        auto* map = qobject_cast<hw::frmMemoryMap*>(main->host().window(QStringLiteral("frmMemoryMap")));
        return map ? static_cast<QTableView*>(map->msgMemory) : nullptr;
      }};
  for (const auto& open : grids) {
    QTableView* grid = open();
    ASSERT_NE(grid, nullptr);
    SCOPED_TRACE(grid->objectName().toStdString());
    testsupport::checkGridAtItsEndMovesNothingAroundIt(main.get(), main->mdiArea(), grid, 1);
  }
}

// However a child window goes (hidden or closed), what is typed afterwards
// reaches none of its controls: digits, Enter and Space change no cell and
// no byte, and press no button.
TEST_F(ChildKeys, KeysTypedAfterAChildWindowGoesReachNothingOfIt) {
  struct Window {
    const char* name;
    QMdiSubWindow* frame;
    QPushButton* close;  // its Close or Cancel button
    QWidget* focus;      // where the user was working in it
  };
  const std::function<Window()> opens[] = {
      [this] {
        // Rx Freq of row 2 (a channel, so that a row button's press would
        // show) opened and left with Esc, the grid focused.
        hw::RowTexts two{};
        two[hw::kColRxFreq] = two[hw::kColTxFreq] = "146.52000";
        channel->writeRow(2, two);
        clickCell(2, 1);
        key(Qt::Key_Escape);
        return Window{"channel window", channel->frame(), channel->Command1, channel->ChannelGrid};
      },
      [this] {
        hw::frmSet* set = openSet();
        return Window{"function settings", set->frame(), set->Command1[1], set->CboSet[0]};
      },
      [this] {
        hw::FrmBatch* batch = openBatch();
        return Window{"batch window", batch->frame(), batch->Command1[1], batch->findChild<QLineEdit*>()};
      },
      [this] {
        QTest::mouseClick(channel->Command1, Qt::RightButton,
                          Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        settle();
        auto* map = qobject_cast<hw::frmMemoryMap*>(main->host().window(QStringLiteral("frmMemoryMap")));
        return Window{"memory map", map->frame(), map->cmdCancel, map->cmdOK};
      }};
  enum Route { CloseBox, CtrlF4, ButtonClick, ButtonSpace, ButtonEnter, AccessKey, Menu };
  const char* const routeNames[] = {"close box",           "Ctrl+F4", "button click", "Space on the button",
                                    "Enter on the button", "Alt+C",   "menu"};
  for (int w = 0; w < 4; ++w) {
    for (int route = CloseBox; route <= Menu; ++route) {
      if (route == Menu && w != 0) continue;  // only the channel window has a menu entry that hides it
      if (!channel->isShown()) main->ToolClick(hw::kChannelToolKey);
      settle();
      const Window window = opens[w]();
      ASSERT_NE(window.frame, nullptr) << window.name;
      SCOPED_TRACE(std::string(window.name) + " by " + routeNames[route]);
      const QPointer<QMdiSubWindow> frame = window.frame;
      // No other child window is shown, so the keys have nowhere else to go.
      if (w != 0) main->ToolClick(hw::kChannelToolKey);
      main->mdiArea()->setActiveSubWindow(window.frame);
      window.focus->setFocus(Qt::MouseFocusReason);
      settle();
      switch (route) {
        case CloseBox: testsupport::clickCloseBox(window.frame); break;
        case CtrlF4: key(Qt::Key_F4, Qt::ControlModifier); break;
        case ButtonClick: QTest::mouseClick(window.close, Qt::LeftButton); break;
        case ButtonSpace:
        case ButtonEnter:
          window.close->setFocus(Qt::TabFocusReason);
          key(route == ButtonSpace ? Qt::Key_Space : Qt::Key_Return);
          break;
        case AccessKey: key(Qt::Key_C, Qt::AltModifier); break;
        case Menu: main->ToolClick(hw::kChannelToolKey); break;
      }
      settle();
      ASSERT_TRUE(!frame || frame->isHidden());
      const hw::MemoryImage image = core().RadioMemory;
      std::vector<hw::RowTexts> rows;
      for (int r = 1; r <= channel->model().rowCount(); ++r) rows.push_back(channel->model().rowTexts(r));
      testsupport::typeIntoWindow(
          main.get(), {Qt::Key_1, Qt::Key_5, Qt::Key_0, Qt::Key_Return, Qt::Key_Space, Qt::Key_Return, Qt::Key_Space});
      settle();
      QWidget* focus = main->focusWidget();
      EXPECT_TRUE(focus == nullptr || focus == main.get() || focus->isVisible())
          << "the focus rests on the hidden " << focus->metaObject()->className();
      EXPECT_FALSE(channel->isShown());
      for (int r = 1; r <= channel->model().rowCount(); ++r) {
        ASSERT_EQ(channel->model().rowTexts(r), rows[static_cast<size_t>(r - 1)]) << "row " << r;
      }
      EXPECT_EQ(channel->model().editor(), hw::ChannelGridModel::Editor::None);
      EXPECT_EQ(core().RadioMemory, image);
      // Shown again, the channel window gives the focus back where the user
      // left it, not to a row button it passed on to while hiding.
      if (w == 0) {
        main->ToolClick(hw::kChannelToolKey);
        settle();
        QWidget* back = QApplication::focusWidget();
        EXPECT_TRUE(back == window.focus || back == window.close)
            << "the focus came back to " << (back ? back->objectName().toStdString() : "nothing");
      }
      if (HasFailure()) return;
    }
  }
}

}  // namespace
