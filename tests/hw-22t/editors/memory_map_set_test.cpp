// The memory map and the function-settings window, driven as a user does.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "editors_fixture.h"
#include "hw-22t/editors/frm_memory_map.h"
#include "hw-22t/editors/frm_set.h"
#include "tests/support/hint_style.h"
#include "tests/support/scroll_ways.h"
#include "tests/support/user_input.h"
#include "tests/support/view_checks.h"

namespace {

struct MemoryMap : edtest::EditorsFixture {
  hw::frmMemoryMap* open() {
    QTest::mousePress(channel->Command1, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    settle();
    return qobject_cast<hw::frmMemoryMap*>(main->host().window(QStringLiteral("frmMemoryMap")));
  }
  QString hex(hw::frmMemoryMap* map, int row, int col) { return map->msgMemory->item(row - 1, col - 1)->text(); }
};

TEST_F(MemoryMap, ShowsAddressesAndValues) {
  core().RadioMemory[0x123] = 0x5A;
  hw::frmMemoryMap* map = open();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->windowTitle(), "Memory Map");
  EXPECT_EQ(map->lblAddr->text(), "0000");
  EXPECT_EQ(map->LblValue->text(), "");
  EXPECT_EQ(map->msgMemory->verticalHeaderItem(255)->text(), "FF");
  EXPECT_EQ(map->msgMemory->horizontalHeaderItem(15)->text(), "F");
  map->msgMemory->setCurrentCell(18, 3);
  EXPECT_EQ(map->lblAddr->text(), "123");
  EXPECT_EQ(map->LblValue->text(), "90");
  EXPECT_EQ(hex(map, 19, 4), "5A");
  map->msgMemory->setCurrentCell(0, 0);
  EXPECT_EQ(map->lblAddr->text(), "00");
}

TEST_F(MemoryMap, EditsCommitPadAndMove) {
  hw::frmMemoryMap* map = open();
  ASSERT_NE(map, nullptr);
  map->msgMemory->setFocus();
  map->msgMemory->setCurrentCell(0, 0);
  key(Qt::Key_7);  // opens the editor with the digit
  EXPECT_FALSE(map->txtMemory->isHidden());
  type(QStringLiteral("z"));
  key(Qt::Key_Return);
  EXPECT_EQ(hex(map, 1, 1), "07");
  EXPECT_EQ(map->msgMemory->currentColumn(), 1);
  key(Qt::Key_Return);
  key(Qt::Key_Backspace);
  key(Qt::Key_Backspace);
  map->msgMemory->setFocus();  // leaving the editor commits
  EXPECT_EQ(hex(map, 1, 2), "FF");
  // A third digit is refused without a selection; a paste is held to hex.
  map->BeginMemEdit(1, 3);
  map->txtMemory->setText(QString());
  type(QStringLiteral("a1f"));
  EXPECT_EQ(map->txtMemory->text(), "A1");
  map->txtMemory->selectAll();
  map->txtMemory->insert(QStringLiteral("ZZ"));
  EXPECT_EQ(map->txtMemory->text(), "A1");
  map->txtMemory->selectAll();
  map->txtMemory->insert(QStringLiteral("1234"));
  EXPECT_EQ(map->txtMemory->text(), "12");  // cut to two digits
  key(Qt::Key_Escape);
  EXPECT_EQ(hex(map, 1, 3), "FF");
  // Enter at the end of a row wraps; the last cell stays.
  map->BeginMemEdit(255, 16);
  key(Qt::Key_Return);
  EXPECT_EQ(map->msgMemory->currentRow(), 255);
  EXPECT_EQ(map->msgMemory->currentColumn(), 0);
  map->BeginMemEdit(256, 16);
  key(Qt::Key_Return);
  EXPECT_EQ(map->msgMemory->currentRow(), 255);
  EXPECT_EQ(map->msgMemory->currentColumn(), 15);
  // Scrolling abandons the edit.
  map->BeginMemEdit(1, 5);
  type(QStringLiteral("3"));
  map->msgMemory->verticalScrollBar()->setValue(40);
  EXPECT_TRUE(map->txtMemory->isHidden());
  EXPECT_EQ(hex(map, 1, 5), "FF");
}

// Whatever scrolls the grid under the byte editor abandons the edit, as Esc
// does; the wheel over the editor itself scrolls nothing; a digit typed after
// the current cell was scrolled away opens the editor back in view.
TEST_F(MemoryMap, ScrollingAbandonsTheByteEditAndAKeyOpensItInView) {
  hw::frmMemoryMap* map = open();
  ASSERT_NE(map, nullptr);
  QScrollBar* bar = map->msgMemory->verticalScrollBar();
  for (const testsupport::ScrollWay way : testsupport::kScrollWays) {
    SCOPED_TRACE(testsupport::scrollWayName(way));
    bar->setValue(0);
    QTest::mouseClick(map->msgMemory->viewport(), Qt::LeftButton, {},
                      map->msgMemory->visualRect(map->msgMemory->model()->index(1, 4)).center());
    ASSERT_FALSE(map->txtMemory->isHidden());
    type(QStringLiteral("3"));
    testsupport::turnWheel(map->txtMemory, -1);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(map->txtMemory->text(), "3");
    testsupport::scrollGrid(map->msgMemory, way, Qt::Vertical, true);
    EXPECT_GT(bar->value(), 0);
    EXPECT_TRUE(map->txtMemory->isHidden());
    EXPECT_TRUE(map->msgMemory->hasFocus());
    EXPECT_EQ(hex(map, 2, 5), "FF");
    key(Qt::Key_A);
    ASSERT_FALSE(map->txtMemory->isHidden());
    EXPECT_EQ(testsupport::cellOutOfView(map->msgMemory, map->msgMemory->model()->index(1, 4)), QString());
    key(Qt::Key_Escape);
  }
  EXPECT_EQ(hex(map, 2, 5), "FF");
}

// At the end of the scroll, as anywhere, the first row in view shows whole,
// and a click on it opens the byte editor over its whole cell (the fixture
// checks where it stands).
// So it is also under a style whose views scroll by pixels.
TEST_F(MemoryMap, TheFirstRowInViewShowsWholeAtTheEndOfTheScroll) {
  testsupport::HintStyle byPixels(QStyle::SH_ItemView_ScrollMode, 1);
  for (const bool pixelStyle : {false, true}) {
    SCOPED_TRACE(pixelStyle ? "a style that scrolls by pixels" : "the default style");
    hw::frmMemoryMap* map = open();
    ASSERT_NE(map, nullptr);
    QTableWidget* grid = map->msgMemory;
    if (pixelStyle) grid->setStyle(&byPixels);
    settle();
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    settle();
    const QModelIndex first = grid->indexAt(QPoint(1, 1));
    ASSERT_TRUE(first.isValid());
    EXPECT_EQ(testsupport::cellOutOfView(grid, first), QString());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(first).intersected(grid->viewport()->rect()).center());
    EXPECT_FALSE(map->txtMemory->isHidden());
    key(Qt::Key_Escape);
    QTest::mouseClick(map->cmdCancel, Qt::LeftButton);
    settle();
  }
}

// Whichever way the byte editor closes (Enter, Esc, the wheel over the
// grid), the focus goes from it straight to the grid, never on the way to a
// button of the window; Esc and the wheel leave the byte and its value as
// they were.
TEST_F(MemoryMap, TheFocusGoesFromTheByteEditorStraightToTheGrid) {
  core().RadioMemory[0x11] = 0x5A;
  hw::frmMemoryMap* map = open();
  ASSERT_NE(map, nullptr);
  QTableWidget* grid = map->msgMemory;
  QStringList holders;
  const QMetaObject::Connection watch = QObject::connect(
      qApp, &QApplication::focusChanged,
      [&holders](QWidget*, QWidget* now) { holders << (now ? now->objectName() : QStringLiteral("none")); });
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"Enter", [this] { key(Qt::Key_Return); }},
      {"Esc", [this] { key(Qt::Key_Escape); }},
      {"wheel",
       [grid] { testsupport::turnWheel(grid->viewport(), -1, grid->visualRect(grid->model()->index(4, 9)).center()); }},
  };
  for (const auto& [name, close] : ways) {
    grid->verticalScrollBar()->setValue(0);
    map->BeginMemEdit(2, 2);
    type(QStringLiteral("3"));
    holders.clear();
    close();
    settle();
    EXPECT_TRUE(map->txtMemory->isHidden()) << name;
    EXPECT_EQ(holders.join(' ').toStdString(), "msgMemory") << name;
    const bool kept = std::string(name) != "Enter";
    EXPECT_EQ(hex(map, 2, 2), kept ? "5A" : "03") << name;
    if (kept) {
      EXPECT_EQ(map->LblValue->text(), "90") << name;
    }
    map->msgMemory->item(1, 1)->setText(QStringLiteral("5A"));
  }
  QObject::disconnect(watch);
}

// The keys the byte editor leaves alone move neither the current cell nor
// the editor: the edit goes on over its own cell.
TEST_F(MemoryMap, KeysTheByteEditorLeavesAloneStayWithIt) {
  hw::frmMemoryMap* map = open();
  ASSERT_NE(map, nullptr);
  QScrollBar* bar = map->msgMemory->verticalScrollBar();
  map->BeginMemEdit(3, 3);
  type(QStringLiteral("1"));
  for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_PageUp}) {
    key(k);
    EXPECT_FALSE(map->txtMemory->isHidden()) << k;
    EXPECT_EQ(map->msgMemory->currentRow(), 2) << k;
    EXPECT_EQ(map->msgMemory->currentColumn(), 2) << k;
    EXPECT_EQ(bar->value(), 0) << k;
  }
  type(QStringLiteral("2"));
  key(Qt::Key_Return);
  EXPECT_EQ(hex(map, 3, 3), "12");
  EXPECT_EQ(map->msgMemory->currentColumn(), 3);
}

TEST_F(MemoryMap, OkWritesEveryByteAndCancelNothing) {
  hw::frmMemoryMap* map = open();
  ASSERT_NE(map, nullptr);
  const hw::MemoryImage before = core().RadioMemory;
  map->BeginMemEdit(1, 1);
  type(QStringLiteral("12"));
  QTest::mouseClick(map->cmdCancel, Qt::LeftButton);
  settle();
  EXPECT_FALSE(main->host().isOpen(QStringLiteral("frmMemoryMap")));
  EXPECT_EQ(core().RadioMemory, before);

  map = open();
  ASSERT_NE(map, nullptr);
  map->BeginMemEdit(1, 1);  // a channel byte: the next grid store puts it back
  type(QStringLiteral("12"));
  key(Qt::Key_Return);
  map->BeginMemEdit(0xE9 + 1, 5 + 1);  // a settings byte stays
  type(QStringLiteral("07"));
  QTest::mouseClick(map->cmdOK, Qt::LeftButton);
  settle();
  EXPECT_EQ(core().RadioMemory[0x000], 0x12);
  EXPECT_EQ(core().RadioMemory[0xE95], 0x07);
  channel->SaveCHData();
  EXPECT_EQ(core().RadioMemory[0x000], 0xFF);
  EXPECT_EQ(core().RadioMemory[0xE95], 0x07);
}

TEST_F(MemoryMap, EscCancelsTheWindowOnlyWhileNoByteIsEdited) {
  hw::frmMemoryMap* map = open();
  ASSERT_NE(map, nullptr);
  const hw::MemoryImage before = core().RadioMemory;
  map->BeginMemEdit(2, 3);
  type(QStringLiteral("12"));
  key(Qt::Key_Escape);  // the byte editor's own Esc
  EXPECT_TRUE(map->txtMemory->isHidden());
  EXPECT_TRUE(main->host().isOpen(QStringLiteral("frmMemoryMap")));
  key(Qt::Key_Escape);  // now the window's Cancel
  EXPECT_FALSE(main->host().isOpen(QStringLiteral("frmMemoryMap")));
  EXPECT_EQ(core().RadioMemory, before);
}

struct FunctionSet : edtest::EditorsFixture {
  hw::frmSet* open() {
    main->ToolClick(QStringLiteral("miFunctionSet"));
    settle();
    return qobject_cast<hw::frmSet*>(main->host().window(QStringLiteral("frmSet")));
  }
};

TEST_F(FunctionSet, ShowsTheResetSettingsAndWritesOnOk) {
  hw::frmSet* set = open();
  ASSERT_NE(set, nullptr);
  EXPECT_TRUE(mark(hw::kFunctionSetToolKey));
  EXPECT_EQ(set->windowTitle(), "Optional Features");
  EXPECT_EQ(set->LblSet[3]->text(), "ScanMode");
  EXPECT_EQ(set->CboSet[0]->currentText(), "2");
  EXPECT_EQ(set->CboSet[1]->currentText(), "On");
  EXPECT_EQ(set->CboSet[2]->currentIndex(), 3);
  EXPECT_EQ(set->CboSet[3]->currentText(), "Time Operation");
  EXPECT_EQ(set->CboSet[5]->currentText(), "Off");
  EXPECT_EQ(set->CboSet[7]->currentText(), "VFO Mode");
  EXPECT_EQ(set->CboSet[10]->currentText(), "Frequency");
  EXPECT_TRUE(set->ChkSet1->isChecked());
  set->CboSet[0]->setCurrentIndex(7);
  set->ChkSet1->setChecked(false);
  QTest::mouseClick(set->Command1[0], Qt::LeftButton);
  settle();
  EXPECT_FALSE(main->host().isOpen(QStringLiteral("frmSet")));
  EXPECT_FALSE(mark(hw::kFunctionSetToolKey));
  EXPECT_EQ(core().RadioMemory[0xE95], 7);
  EXPECT_EQ(core().RadioMemory[0xE96], 7);
  EXPECT_EQ(core().RadioMemory[0xEB5], 7);
  EXPECT_EQ(core().RadioMemory[0xE9A] & 0x20, 0x20);
}

TEST_F(FunctionSet, CancelCloseBoxAndToolDropChoices) {
  const hw::MemoryImage before = core().RadioMemory;
  for (int way = 0; way < 3; ++way) {
    hw::frmSet* set = open();
    ASSERT_NE(set, nullptr);
    set->CboSet[0]->setCurrentIndex(9);
    if (way == 0) QTest::mouseClick(set->Command1[1], Qt::LeftButton);
    if (way == 1) set->frame()->close();
    if (way == 2) main->ToolClick(QStringLiteral("miFunctionSet"));
    settle();
    EXPECT_FALSE(main->host().isOpen(QStringLiteral("frmSet"))) << way;
    EXPECT_FALSE(mark(hw::kFunctionSetToolKey)) << way;
    EXPECT_EQ(core().RadioMemory, before) << way;
  }
}

TEST_F(FunctionSet, EnterOnTheFocusedButtonPressesIt) {
  for (const auto& [k, mods] : {std::pair{Qt::Key_Return, Qt::KeyboardModifiers(Qt::NoModifier)},
                                std::pair{Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier)}}) {
    hw::frmSet* set = open();
    ASSERT_NE(set, nullptr);
    set->CboSet[0]->setCurrentIndex(7);
    set->Command1[0]->setFocus();  // OK, reached by Tab
    key(k, mods);
    EXPECT_FALSE(main->host().isOpen(QStringLiteral("frmSet"))) << k;
    EXPECT_EQ(core().RadioMemory[0xE95], 7) << k;
    core().RadioMemory[0xE95] = 2;
  }
}

TEST_F(FunctionSet, LanguageSwitchKeepsEverySelection) {
  hw::frmSet* set = open();
  ASSERT_NE(set, nullptr);
  set->CboSet[6]->setCurrentIndex(4);
  set->CboSet[8]->setCurrentIndex(5);
  main->ToolClick(QStringLiteral("miChinese"));
  EXPECT_EQ(set->windowTitle(), QString::fromUtf8("可选功能"));
  EXPECT_EQ(set->CboSet[6]->currentIndex(), 4);
  EXPECT_EQ(set->CboSet[6]->currentText(), QString::fromUtf8("4小时"));
  EXPECT_EQ(set->CboSet[8]->currentText(), "6");
  EXPECT_EQ(set->CboSet[1]->currentText(), QString::fromUtf8("开"));
  // Enter moves on like Tab.
  set->CboSet[0]->setFocus();
  key(Qt::Key_Return);
  EXPECT_TRUE(set->CboSet[1]->hasFocus());
}

}  // namespace
