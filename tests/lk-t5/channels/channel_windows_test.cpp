// The channel grid and the single-channel window, driven as a user would.
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "lk-t5/channels/channel_windows.h"
#include "lk-t5/channels/form_chann_edit.h"
#include "lk-t5/channels/frm_chann.h"
#include "lk-t5/core/chann_file.h"
#include "lk-t5/ui/chann_file_dialog.h"
#include "lk-t5/ui/dialog_windows.h"
#include "lk-t5/ui/mdi_main.h"
#include "platform/message_box.h"
#include "tests/lk-t5/channels/grid_view_check.h"
#include "tests/lk-t5/channels/records.h"
#include "tests/support/after_input.h"
#include "tests/support/grid_announcements.h"
#include "tests/support/scroll_ways.h"
#include "tests/support/user_input.h"
#include "tests/support/view_checks.h"

namespace {

using lk5::FormChannEdit;
using lk5::FrmChann;
using lk5::MDImain;
namespace kinds = lk5::kinds;
using testrec::hex;
using testrec::kEmpty;
using testrec::kNoTx;
using testrec::kProgrammed;
using testrec::rec;

struct Windows : ::testing::Test {
  platform::RecordingMessages messages;
  MDImain main;
  // After every event the test gives, an open grid must show its model, its
  // editor stand over its own cell in view, the grid have been told of every
  // cell that changed, and the focus rest on a control the user can see.
  bool viewFaultSeen = false;
  testsupport::GridAnnouncements announcements;
  testsupport::AfterInput viewCheck{[this] { expectGridShowsModel(); }};

  void SetUp() override {
    lk5::registerDialogWindows(main);
    lk5::registerChannelWindows(main);
    main.startUp();
    QApplication::setActiveWindow(&main);
  }
  void TearDown() override { expectGridShowsModel(); }
  void expectGridShowsModel() {
    FrmChann* g = grid();
    if (!g || viewFaultSeen) return;
    QString fault = lktest::gridViewFault(g);
    if (fault.isEmpty()) fault = announcements.fault(g->MSF_Chann->model());
    if (fault.isEmpty()) fault = testsupport::focusFault();
    if (fault.isEmpty()) return;
    viewFaultSeen = true;
    ADD_FAILURE() << "the channel grid does not show its model: " << fault.toStdString();
  }
  FrmChann* grid() { return dynamic_cast<FrmChann*>(main.host().window(kinds::Chann)); }
  FormChannEdit* single() { return dynamic_cast<FormChannEdit*>(main.host().window(kinds::ChannEdit)); }
  FrmChann* openGrid() {
    main.command("Channel_edit");
    return grid();
  }
  void put(int ch, const lk::Block& b) { main.core.Radio_Data.setBlock(ch, b); }
  std::string bytes(int ch) const { return hex(main.core.Radio_Data.block(ch)); }
  static QString cell(FrmChann* g, int r, int c) { return g->MSF_Chann->model()->index(r - 1, c).data().toString(); }
  static QString header(FrmChann* g, int c) { return g->MSF_Chann->model()->headerData(c, Qt::Horizontal).toString(); }
  static QStringList row(FrmChann* g, int r) {
    QStringList texts;
    for (int c = 1; c <= 8; ++c) texts << cell(g, r, c);
    return texts;
  }
  static void click(FrmChann* g, int r, int c) {
    const QRect rect = g->MSF_Chann->visualRect(g->MSF_Chann->model()->index(r - 1, c));
    QTest::mouseClick(g->MSF_Chann->viewport(), Qt::LeftButton, {}, rect.center());
  }
  // Replaces the text box's text by typing.
  static void retype(FrmChann* g, const QString& text) {
    g->Text_Edit->selectAll();
    QTest::keyClick(g->Text_Edit, Qt::Key_Backspace);
    QTest::keyClicks(g->Text_Edit, text);
  }
  static void enter(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
  // The grid opened, channel n clicked, and the single-channel window opened
  // on it through the hidden Edit button's handler.
  FormChannEdit* editChannel(int n) {
    FrmChann* g = openGrid();
    click(g, n, 0);
    g->Command_Edit_Click();
    return single();
  }
};

TEST_F(Windows, GridOpensFromMenuAndToolBarInBothLanguages) {
  put(2, kProgrammed);
  FrmChann* g = openGrid();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->frame()->windowTitle(), QStringLiteral("信道参数编辑"));
  EXPECT_EQ(header(g, 1), QStringLiteral("接收频率(MHZ)"));
  EXPECT_EQ(g->MSF_Chann->model()->rowCount(), 16);
  EXPECT_EQ(cell(g, 16, 0), QStringLiteral("16"));
  EXPECT_EQ(row(g, 2), (QStringList{"446.00000", "446.00000", "关", "   77.0    ", "关", "高", "宽带", "是"}));
  EXPECT_EQ(g->Command_Clear->text(), QStringLiteral("清除"));
  EXPECT_FALSE(g->Command_Edit->isVisible());
  EXPECT_FALSE(g->Command_Edit->isEnabled());
  EXPECT_FALSE(g->Command_help->isVisible());
  EXPECT_FALSE(g->Text_Edit->isVisible());
  EXPECT_FALSE(g->Combo_edit->isVisible());
  EXPECT_EQ(main.core.Cur_Chann, 1);
  // Placed from the main window's sizes.
  const QSize outer = main.outerSize();
  const QSize inner = main.innerSize();
  const int w = static_cast<int>(outer.width() / 1.15);
  const int h = static_cast<int>(outer.height() / 1.3);
  EXPECT_EQ(g->frame()->geometry(), QRect((inner.width() - w) / 2, (inner.height() - h) / 8, w, h));
  EXPECT_EQ(g->MSF_Chann->geometry(), QRect(0, 0, 657, 281));
  // Every column is wide enough for its header, and the whole grid shows
  // without scrolling.
  int total = 0;
  for (int c = 0; c < 9; ++c) {
    const QString text = header(g, c);
    EXPECT_GT(g->MSF_Chann->columnWidth(c), g->MSF_Chann->fontMetrics().horizontalAdvance(text)) << c;
    total += g->MSF_Chann->columnWidth(c);
  }
  EXPECT_LE(total, g->MSF_Chann->viewport()->width());
  EXPECT_EQ(g->MSF_Chann->verticalScrollBar()->maximum(), 0);

  main.command("Language_eng");
  g = grid();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->frame()->windowTitle(), QStringLiteral("Channel Information"));
  EXPECT_EQ(header(g, 7), QStringLiteral(" W/N "));
  EXPECT_EQ(row(g, 2), (QStringList{"446.00000", "446.00000", "OFF", "   77.0    ", "Off", "High", "Wide", "Yes"}));
  EXPECT_EQ(g->Command_Close->text(), QStringLiteral("Close"));

  main.host().closeIfOpen(kinds::Chann);
  main.command("edit_chann");
  EXPECT_NE(grid(), nullptr);
}

TEST_F(Windows, AClickLaysTheTextBoxExactlyOverTheCell) {
  FrmChann* g = openGrid();
  g->setCaption(QStringLiteral("something else"));
  click(g, 3, 1);
  EXPECT_TRUE(g->Text_Edit->isVisible());
  EXPECT_EQ(g->Text_Edit->geometry(), g->cellRect(3, 1));
  EXPECT_EQ(g->Text_Edit->geometry().topLeft(),
            g->MSF_Chann->viewport()->mapTo(g, g->MSF_Chann->visualRect(g->MSF_Chann->model()->index(2, 1)).topLeft()));
  EXPECT_TRUE(g->Text_Edit->hasFocus());
  EXPECT_EQ(main.core.Cur_Chann, 3);
  EXPECT_EQ(g->frame()->windowTitle(), QStringLiteral("信道参数编辑"));

  // No editor for the number column or for the lists of an empty channel.
  click(g, 4, 0);
  EXPECT_FALSE(g->Text_Edit->isVisible());
  click(g, 4, 6);
  EXPECT_FALSE(g->Combo_edit->isVisible());
  EXPECT_EQ(main.core.Cur_Chann, 4);
}

TEST_F(Windows, KeyingInAChannelWithEnter) {
  main.command("Language_eng");
  FrmChann* g = openGrid();
  click(g, 1, 1);
  QTest::keyClicks(g->Text_Edit, "446.00625");
  enter(g->Text_Edit);
  EXPECT_EQ(bytes(1), hex(rec({0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44, 0, 0, 0, 0, 0x60})));
  EXPECT_EQ(row(g, 1), (QStringList{"446.00625", "446.00625", "OFF", "OFF", "Off", "High", "Wide", "Yes"}));
  // The transmit cell is open now, with the copied frequency.
  EXPECT_EQ(g->MSF_Chann->currentIndex().column(), 2);
  EXPECT_TRUE(g->Text_Edit->isVisible());
  EXPECT_EQ(g->Text_Edit->geometry(), g->cellRect(1, 2));
  EXPECT_EQ(g->Text_Edit->text(), QStringLiteral("446.00625"));
  enter(g->Text_Edit);
  // Then the decode list, whose Enter skips nothing while there is a
  // transmit frequency.
  EXPECT_FALSE(g->Text_Edit->isVisible());
  EXPECT_TRUE(g->Combo_edit->isVisible());
  EXPECT_EQ(g->Combo_edit->geometry().topLeft(), g->cellRect(1, 3).topLeft());
  EXPECT_EQ(g->Combo_edit->width(), g->cellRect(1, 3).width());
  EXPECT_EQ(g->Combo_edit->count(), 261);
  EXPECT_EQ(g->Combo_edit->currentText(), QStringLiteral("OFF"));
  for (int c = 4; c <= 8; ++c) {
    enter(g->Combo_edit);
    EXPECT_EQ(g->MSF_Chann->currentIndex().column(), c);
    EXPECT_TRUE(g->Combo_edit->isVisible());
  }
  enter(g->Combo_edit);  // from the scan column to the next row's receive cell
  EXPECT_EQ(g->MSF_Chann->currentIndex().row(), 1);
  EXPECT_EQ(g->MSF_Chann->currentIndex().column(), 1);
  EXPECT_TRUE(g->Text_Edit->isVisible());
  EXPECT_EQ(main.core.Cur_Chann, 1);  // moves by Enter leave it alone
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(bytes(1), hex(rec({0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44, 0, 0, 0, 0, 0x60})));
}

TEST_F(Windows, AClickElsewhereCommitsWithoutTheTransmitCopy) {
  FrmChann* g = openGrid();
  click(g, 2, 1);
  QTest::keyClicks(g->Text_Edit, "446.00625");
  click(g, 5, 0);
  EXPECT_EQ(bytes(2), hex(rec({0x25, 0x06, 0x60, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0x60})));
  EXPECT_EQ(cell(g, 2, 2), QString());
  EXPECT_EQ(cell(g, 2, 4), QString());
  EXPECT_FALSE(g->Text_Edit->isVisible());
  EXPECT_EQ(g->Text_Edit->text(), QString());

  // Focus leaving the text box for another window commits nothing.
  click(g, 2, 1);
  retype(g, "450");
  main.host().openFresh(kinds::About);
  EXPECT_EQ(bytes(2).substr(0, 11), "25 06 60 44");
  main.host().closeIfOpen(kinds::About);
  main.host().area()->setActiveSubWindow(g->frame());
  click(g, 3, 0);
  EXPECT_EQ(bytes(2).substr(0, 11), "00 00 00 45");
}

TEST_F(Windows, TheThreeMessages) {
  struct Case {
    bool chinese;
    int col;
    lk::Block before;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {true, 1, kEmpty, "470", "接收频率超出范围 ！"},
      {false, 1, kEmpty, "470", "Over the range of receive frequency ."},
      {true, 2, kProgrammed, "300", "发射频率超出范围 ！"},
      {false, 2, kProgrammed, "300", "Over the range of transmit frequency ."},
      {true, 2, kEmpty, "446", "请先输入接收频率 ！"},
      {false, 2, kEmpty, "446", "Please input the receive frequency in advance."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    main.command(c.chinese ? "Language_chn" : "Language_eng");
    put(6, c.before);
    FrmChann* g = openGrid();
    messages.clear();
    click(g, 6, c.col);
    retype(g, QString::fromLatin1(c.text));
    enter(g->Text_Edit);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(messages.shown[0].title, QString::fromUtf8(c.chinese ? "操作提示" : "Operate prompt"));
    EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(messages.shown[0].buttons, platform::MsgButtons::Ok);
  }
  // The receive clamp on a new channel.
  EXPECT_EQ(bytes(6), hex(kEmpty));
}

TEST_F(Windows, ARealMessageBoxDuringAClickStillOpensTheClickedCell) {
  FrmChann* g = openGrid();
  click(g, 2, 1);
  QTest::keyClicks(g->Text_Edit, "470");
  platform::setMessageService(nullptr);
  QString seen;
  std::function<void()> closeBox = [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      seen = box->text();
      box->accept();
    } else {
      QTimer::singleShot(10, closeBox);
    }
  };
  QTimer::singleShot(0, closeBox);
  click(g, 5, 1);
  platform::setMessageService(&messages);
  EXPECT_EQ(seen, QStringLiteral("接收频率超出范围 ！"));
  EXPECT_EQ(bytes(2), hex(rec({0, 0, 0, 0x40, 0, 0, 0, 0x40, 0, 0, 0, 0, 0x60})));
  EXPECT_TRUE(g->Text_Edit->isVisible());
  EXPECT_EQ(g->Text_Edit->geometry(), g->cellRect(5, 1));
  EXPECT_EQ(main.core.Cur_Chann, 5);
}

TEST_F(Windows, TheTextBoxTakesTenCharacters) {
  main.core.Range_Low = 136;
  main.core.Range_High = 175;
  FrmChann* g = openGrid();
  click(g, 1, 1);
  QTest::keyClicks(g->Text_Edit, "146.5250017");
  EXPECT_EQ(g->Text_Edit->text(), QStringLiteral("146.525001"));
  enter(g->Text_Edit);  // discarded
  EXPECT_TRUE(g->Text_Edit->isVisible());
  EXPECT_EQ(bytes(1), hex(kEmpty));
  QTest::keyClick(g->Text_Edit, Qt::Key_Backspace);
  EXPECT_EQ(g->Text_Edit->text(), QStringLiteral("146.52500"));
  QTest::keyClick(g->Text_Edit, Qt::Key_1);
  click(g, 4, 0);  // committed by its value
  EXPECT_EQ(bytes(1).substr(0, 11), "00 25 65 14");
  EXPECT_EQ(cell(g, 1, 1), QStringLiteral("146.52500"));
}

TEST_F(Windows, ListChoicesAndTypingIntoTheList) {
  put(1, kNoTx);
  FrmChann* g = openGrid();
  click(g, 1, 3);
  ASSERT_TRUE(g->Combo_edit->isVisible());
  EXPECT_EQ(g->Combo_edit->currentIndex(), 0);
  // The popup scrolled to D754N and that entry highlighted: nothing is chosen.
  g->Combo_edit->showPopup();
  QAbstractItemView* popup = g->Combo_edit->view();
  popup->setCurrentIndex(popup->model()->index(155, 0));
  EXPECT_EQ(main.core.Radio_Data.get(1, 9), 0);
  QTest::keyClick(popup, Qt::Key_Down);  // the arrow key goes on to D023I, Enter chooses it
  QTest::keyClick(popup, Qt::Key_Return);
  EXPECT_EQ(main.core.Radio_Data.get(1, 8), 1);
  EXPECT_EQ(main.core.Radio_Data.get(1, 9), 51);
  QTest::keyClicks(g->Combo_edit, "xy");
  EXPECT_EQ(g->Combo_edit->currentText(), QStringLiteral("D023I"));
  EXPECT_EQ(main.core.Radio_Data.get(1, 9), 51);
  enter(g->Combo_edit);  // no transmit frequency: on to the busy lock
  EXPECT_EQ(g->MSF_Chann->currentIndex().column(), 5);
  EXPECT_EQ(cell(g, 1, 3), QStringLiteral("D023I"));
  QTest::keyClick(g->Combo_edit, Qt::Key_Down);  // carrier
  QTest::keyClick(g->Combo_edit, Qt::Key_Down);  // QT/DQT
  EXPECT_EQ(main.core.Radio_Data.get(1, 12), 0x78);
  click(g, 1, 6);
  EXPECT_EQ(cell(g, 1, 5), QStringLiteral("QT/DQT"));
  EXPECT_EQ(g->Combo_edit->count(), 2);
  EXPECT_EQ(g->Combo_edit->currentText(), QStringLiteral("高"));
  QTest::keyClick(g->Combo_edit, Qt::Key_Up);  // 低
  EXPECT_EQ(main.core.Radio_Data.get(1, 12), 0xF8);
  // The encode tone of a channel without transmit frequency has no list.
  click(g, 1, 4);
  EXPECT_FALSE(g->Combo_edit->isVisible());
  EXPECT_FALSE(g->Text_Edit->isVisible());
  EXPECT_EQ(cell(g, 1, 6), QStringLiteral("低"));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Windows, EveryListEditorShowsItsLongestEntryWholeInsideTheGrid) {
  put(2, kProgrammed);
  for (const char* language : {"Language_chn", "Language_eng"}) {
    main.command(language);
    FrmChann* g = openGrid();
    for (int c = 3; c <= 8; ++c) {
      SCOPED_TRACE(std::string(language) + " column " + std::to_string(c));
      click(g, 2, c);
      QApplication::processEvents();
      ASSERT_TRUE(g->Combo_edit->isVisible());
      const QLineEdit* line = g->Combo_edit->lineEdit();
      // A line edit keeps two pixels either side of its text.
      const int room = line->contentsRect().width() - line->textMargins().left() - line->textMargins().right() - 4;
      for (int i = 0; i < g->Combo_edit->count(); ++i) {
        EXPECT_GE(room, line->fontMetrics().horizontalAdvance(g->Combo_edit->itemText(i)))
            << g->Combo_edit->itemText(i).toStdString();
      }
      const QRect cell = g->cellRect(2, c);
      const QRect view(g->MSF_Chann->viewport()->mapTo(g, QPoint(0, 0)), g->MSF_Chann->viewport()->size());
      const QRect box = g->Combo_edit->geometry();
      EXPECT_EQ(box.top(), cell.top());
      EXPECT_GE(box.width(), cell.width());
      EXPECT_TRUE(box.left() == cell.left() || box.right() == view.right());
      EXPECT_GE(box.left(), view.left());
      EXPECT_LE(box.right(), view.right());
    }
  }
}

// At the end of a small grid's scroll, as anywhere, the first row in view
// shows whole, so a cell there is one an editor can cover.
TEST_F(Windows, TheFirstRowInViewShowsWholeAtTheEndOfTheScroll) {
  for (int ch = 1; ch <= 16; ++ch) put(ch, kProgrammed);
  FrmChann* g = openGrid();
  for (const int height : {150, 157, 163}) {
    SCOPED_TRACE(height);
    g->MSF_Chann->resize(450, height);  // small enough to scroll, as on a large desktop font
    QApplication::processEvents();
    QScrollBar* bar = g->MSF_Chann->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    EXPECT_EQ(testsupport::cellOutOfView(g->MSF_Chann, g->MSF_Chann->indexAt(QPoint(1, 1))), QString());
  }
}

// A scroll hides the text box, which stays opened over its cell until the
// current cell leaves it, and closes an open list, whose choice is already in
// the record: no editor stays over another row. The grid keeps the focus.
TEST_F(Windows, ScrollingHidesTheTextBoxAndClosesTheList) {
  main.command("Language_eng");
  for (int ch = 1; ch <= 16; ++ch) put(ch, kProgrammed);
  FrmChann* g = openGrid();
  g->MSF_Chann->resize(450, 150);  // small enough to scroll, as on a large desktop font
  QApplication::processEvents();
  QScrollBar* bar = g->MSF_Chann->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  for (const testsupport::ScrollWay way : testsupport::kScrollWays) {
    SCOPED_TRACE(testsupport::scrollWayName(way));
    const auto scroll = [&] { testsupport::scrollGrid(g->MSF_Chann, way, Qt::Vertical, true); };
    bar->setValue(0);
    click(g, 1, 1);
    retype(g, "450");
    scroll();
    ASSERT_GT(bar->value(), 0);
    EXPECT_FALSE(g->Text_Edit->isVisible());
    EXPECT_TRUE(g->MSF_Chann->hasFocus());
    EXPECT_EQ(g->model().editorCell(), (lk::GridCell{1, 1}));
    // Still opened over its cell: moving the current cell commits it.
    g->MSF_Chann->setCurrentIndex(g->MSF_Chann->model()->index(4, 0));
    EXPECT_EQ(bytes(1).substr(0, 11), "00 00 00 45");
    put(1, kProgrammed);

    bar->setValue(0);
    click(g, 1, 7);
    ASSERT_TRUE(g->Combo_edit->isVisible());
    QTest::keyClick(g->Combo_edit, Qt::Key_Up);  // Narrow, into the record at once
    EXPECT_EQ(main.core.Radio_Data.get(1, 12) & 0x40, 0);
    scroll();
    EXPECT_FALSE(g->Combo_edit->isVisible());
    EXPECT_EQ(g->model().editor(), lk::ChannelGridModel::Editor::None);
    EXPECT_TRUE(g->MSF_Chann->hasFocus());
    EXPECT_EQ(cell(g, 1, 7), QStringLiteral("Narrow"));
    // What is typed now reaches no list.
    QTest::keyClick(g->MSF_Chann, Qt::Key_Down);
    EXPECT_EQ(main.core.Radio_Data.get(1, 12) & 0x40, 0);
    EXPECT_EQ(bytes(2), hex(kProgrammed));
    put(1, kProgrammed);
    main.host().area()->setActiveSubWindow(g->frame());
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Windows, ClearEmptiesEverythingWithoutAQuestionOrACommit) {
  for (int ch = 1; ch <= 16; ++ch) put(ch, kProgrammed);
  FrmChann* g = openGrid();
  click(g, 3, 1);
  retype(g, "450");
  QTest::mouseClick(g->Command_Clear, Qt::LeftButton);
  for (int ch = 1; ch <= 16; ++ch) {
    EXPECT_EQ(bytes(ch), hex(kEmpty)) << ch;
    EXPECT_EQ(cell(g, ch, 0), QString::number(ch));
    EXPECT_EQ(cell(g, ch, 1), QString());
  }
  EXPECT_FALSE(g->Text_Edit->isVisible());
  EXPECT_EQ(g->Text_Edit->text(), QString());
  click(g, 5, 0);
  EXPECT_EQ(bytes(3), hex(kEmpty));
  EXPECT_TRUE(messages.shown.empty());
}

// Wherever the focus rests after one of these routes, it is not on a button,
// and Space there changes no record.
TEST_F(Windows, SpaceAfterLoadsClicksAndClearLeavesTheRecords) {
  QTemporaryDir dir;
  const QString old = QDir::currentPath();
  QDir::setCurrent(dir.path());
  {
    QFile f(dir.filePath("in.chann"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(lk::writeChannFile(main.core.Radio_Data)));
  }
  // Tab is the user's way onto a button.
  auto tabOntoClear = [](FrmChann* g) { g->Command_Clear->setFocus(Qt::TabFocusReason); };
  struct Route {
    const char* name;
    std::function<void(FrmChann*)> run;
  };
  auto loadFile = [&](FrmChann* g) {
    main.command("File_Open");
    auto* open = dynamic_cast<lk5::ChannFileDialog*>(main.host().window(kinds::OpenChann));
    open->Text1->setText(QStringLiteral("in.chann"));
    QTest::mouseClick(open->Command_enter, Qt::LeftButton);
    main.host().area()->setActiveSubWindow(g->frame());
  };
  const Route routes[] = {{"file load with the text box focused",
                           [&](FrmChann* g) {
                             click(g, 2, 1);
                             loadFile(g);
                           }},
                          {"file load from a button",
                           [&](FrmChann* g) {
                             tabOntoClear(g);
                             loadFile(g);
                           }},
                          {"click outside a control",
                           [&](FrmChann* g) {
                             tabOntoClear(g);
                             QTest::mouseClick(g, Qt::LeftButton, {},
                                               QPoint(8, g->Command_Clear->geometry().center().y()));
                           }},
                          {"Clear with the text box open",
                           [&](FrmChann* g) {
                             click(g, 3, 1);
                             retype(g, "450");
                             QTest::mouseClick(g->Command_Clear, Qt::LeftButton);
                           }},
                          {"Clear with the list open",
                           [&](FrmChann* g) {
                             click(g, 4, 6);
                             ASSERT_TRUE(g->Combo_edit->isVisible());
                             QTest::mouseClick(g->Command_Clear, Qt::LeftButton);
                           }},
                          {"language switch", [&](FrmChann* g) {
                             tabOntoClear(g);
                             main.command(main.core.chinese() ? "Language_eng" : "Language_chn");
                           }}};
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    for (int ch = 1; ch <= 16; ++ch) put(ch, kProgrammed);
    FrmChann* g = openGrid();
    route.run(g);
    g = grid();
    ASSERT_NE(g, nullptr);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus == g->MSF_Chann || focus == g->Text_Edit || g->Combo_edit->isAncestorOf(focus) ||
                focus == g->Combo_edit)
        << focus->objectName().toStdString();
    for (int ch = 1; ch <= 16; ++ch) put(ch, kProgrammed);
    QTest::keyClick(focus, Qt::Key_Space);
    for (int ch = 1; ch <= 16; ++ch) EXPECT_EQ(bytes(ch), hex(kProgrammed)) << ch;
    main.host().closeAll();
  }
  QDir::setCurrent(old);
}

TEST_F(Windows, CloseAlsoClosesTheFileDialogsAndTheSingleChannelWindow) {
  FrmChann* g = openGrid();
  g->Command_Edit_Click();
  main.host().openFresh(kinds::OpenChann);
  main.host().openFresh(kinds::SaveChann);
  main.host().area()->setActiveSubWindow(g->frame());
  ASSERT_TRUE(main.host().isOpen(kinds::ChannEdit));
  QTest::mouseClick(g->Command_Close, Qt::LeftButton);
  for (const QString& k : {kinds::Chann, kinds::ChannEdit, kinds::OpenChann, kinds::SaveChann}) {
    EXPECT_FALSE(main.host().isOpen(k)) << k.toStdString();
  }
  // The close box closes the grid alone.
  g = openGrid();
  g->Command_Edit_Click();
  g->frame()->close();
  EXPECT_FALSE(main.host().isOpen(kinds::Chann));
  EXPECT_TRUE(main.host().isOpen(kinds::ChannEdit));
  // Choosing a channel there sets the grid's caption, which loads the grid;
  // the chosen channel stays the one being edited.
  single()->VScroll1->setValue(7);
  ASSERT_NE(grid(), nullptr);
  EXPECT_EQ(grid()->frame()->windowTitle(), QStringLiteral("信道参数编辑 [ 信道 -  7 ]"));
  EXPECT_EQ(main.core.Cur_Chann, 7);
}

TEST_F(Windows, BecomingActiveReReadsTheImageAndKeepsTheEditor) {
  FrmChann* g = openGrid();
  click(g, 1, 1);
  QTest::keyClicks(g->Text_Edit, "44");
  main.host().openFresh(kinds::About);
  // Another window changes records meanwhile; the image is not replaced.
  put(2, kProgrammed);
  put(3, rec({0xFF, 1, 2, 3}));
  EXPECT_EQ(cell(g, 2, 1), QString());
  main.host().area()->setActiveSubWindow(g->frame());
  EXPECT_EQ(cell(g, 2, 1), QStringLiteral("446.00000"));
  EXPECT_EQ(bytes(3), hex(kEmpty));
  EXPECT_TRUE(g->Text_Edit->isVisible());
  EXPECT_EQ(g->Text_Edit->text(), QStringLiteral("44"));
}

// A file loaded while an editor is open over channel 1: the editor closes
// without writing its text over the loaded channel, as soon as the grid is
// active again or the user clicks into it.
TEST_F(Windows, ALoadedFileClosesTheOpenEditorWithoutACommit) {
  QTemporaryDir dir;
  const QString old = QDir::currentPath();
  QDir::setCurrent(dir.path());
  // Channel 1 at 400.51250 MHz, decode off; and at 446.00625 MHz, decode 85.4.
  const lk::Block first = rec({0x50, 0x12, 0x05, 0x40, 0x50, 0x12, 0x05, 0x40, 0, 0, 0, 0, 0x60});
  const lk::Block second = rec({0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44, 0, 8, 0, 0, 0x40});
  for (const auto& [name, block] : {std::pair{"first.chann", first}, std::pair{"second.chann", second}}) {
    lk::RadioImage image;
    image.setBlock(1, block);
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(lk::writeChannFile(image)));
  }
  auto load = [&](const char* name) {
    main.command("File_Open");
    auto* open = dynamic_cast<lk5::ChannFileDialog*>(main.host().window(kinds::OpenChann));
    ASSERT_NE(open, nullptr);
    open->Text1->setText(QString::fromLatin1(name));
    QTest::mouseClick(open->Command_enter, Qt::LeftButton);
    ASSERT_FALSE(main.host().isOpen(kinds::OpenChann));
  };
  main.command("Language_eng");
  struct Route {
    const char* name;
    int col;
    const char* typed;  // nullptr: nothing typed
    bool aboutBetween;  // another window is active after the load; the click into the grid activates it
  };
  const Route routes[] = {
      {"text box, nothing typed", 1, nullptr, false},
      {"text box, typed", 1, "447", false},
      {"text box, typed, another window between", 1, "447", true},
      {"decode list", 3, nullptr, false},
      {"decode list, another window between", 3, nullptr, true},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    FrmChann* g = openGrid();
    load("first.chann");
    main.host().area()->setActiveSubWindow(g->frame());
    click(g, 1, route.col);
    if (route.typed) retype(g, route.typed);
    load("second.chann");
    if (route.aboutBetween) {
      main.host().openFresh(kinds::About);
    } else {
      // Closing the Open window hands the activation back to the grid.
      QApplication::processEvents();
      ASSERT_EQ(main.host().area()->activeSubWindow(), g->frame());
      EXPECT_FALSE(g->Text_Edit->isVisible());
      EXPECT_FALSE(g->Combo_edit->isVisible());
      EXPECT_EQ(QApplication::focusWidget(), g->MSF_Chann);
      EXPECT_EQ(row(g, 1), (QStringList{"446.00625", "446.00625", "   85.4    ", "OFF", "Off", "High", "Wide", "NO"}));
    }
    click(g, 2, 0);
    EXPECT_EQ(main.host().area()->activeSubWindow(), g->frame());
    EXPECT_EQ(bytes(1), hex(second));
    EXPECT_EQ(cell(g, 1, 1), QStringLiteral("446.00625"));
    EXPECT_EQ(cell(g, 1, 3), QStringLiteral("   85.4    "));
    main.host().closeAll();
  }
  // Loaded, then a new editor: that one commits as usual.
  FrmChann* g = openGrid();
  click(g, 1, 1);
  retype(g, "446.5");
  click(g, 2, 0);
  EXPECT_EQ(cell(g, 1, 1), QStringLiteral("446.50000"));
  EXPECT_EQ(messages.shown.size(), 2 * std::size(routes));  // the load messages only
  QDir::setCurrent(old);
}

// Up and Down in a tone list step from the tone the cell shows, and the popup
// opens on it.
TEST_F(Windows, ToneListsStepFromTheToneShown) {
  main.command("Language_eng");
  struct Case {
    int index;  // decode tone index in the record
    Qt::Key key;
    int stored;  // the index the key stores
    const char* shown;
  };
  const Case cases[] = {
      {8, Qt::Key_Down, 9, "88.5"},  // 85.4 -> 88.5
      {8, Qt::Key_Up, 7, "82.5"},    // 85.4 -> 82.5
      {0, Qt::Key_Down, 1, "67.0"},  // OFF -> 67.0
      {0, Qt::Key_Up, 0, "OFF"},     // OFF stays: nothing above it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + (c.key == Qt::Key_Down ? " down" : " up"));
    lk::Block b = kProgrammed;
    b[9] = static_cast<std::uint8_t>(c.index);
    put(1, b);
    FrmChann* g = openGrid();
    click(g, 1, 3);
    ASSERT_TRUE(g->Combo_edit->isVisible());
    EXPECT_EQ(g->Combo_edit->currentIndex(), c.index);
    EXPECT_EQ(g->Combo_edit->currentText(), cell(g, 1, 3));  // the cell's text, blanks and all
    QTest::keyClick(g->Combo_edit, c.key);
    EXPECT_EQ(main.core.Radio_Data.get(1, 8), 0);
    EXPECT_EQ(main.core.Radio_Data.get(1, 9), c.stored);
    EXPECT_EQ(g->Combo_edit->currentText(), QString::fromLatin1(c.shown));
    click(g, 2, 0);
    EXPECT_EQ(cell(g, 1, 3), QString::fromLatin1(c.shown));
  }
  // Alt+Down opens the popup on 85.4.
  lk::Block b = kProgrammed;
  b[9] = 8;
  put(1, b);
  FrmChann* g = openGrid();
  click(g, 1, 3);
  QTest::keyClick(g->Combo_edit, Qt::Key_Down, Qt::AltModifier);
  QAbstractItemView* popup = g->Combo_edit->view();
  ASSERT_TRUE(popup->isVisible());
  EXPECT_EQ(popup->currentIndex().row(), 8);
  EXPECT_EQ(popup->currentIndex().data().toString(), QStringLiteral("85.4"));
  QTest::keyClick(popup, Qt::Key_Escape);
  EXPECT_EQ(main.core.Radio_Data.get(1, 9), 8);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Windows, SingleChannelWindowThroughTheHiddenEditButton) {
  main.command("Language_eng");
  put(5, kProgrammed);
  FormChannEdit* e = editChannel(5);
  ASSERT_NE(e, nullptr);
  FrmChann* g = grid();
  EXPECT_EQ(e->frame()->windowTitle(), QStringLiteral("Channel Edit"));
  EXPECT_EQ(e->Label_WN->text(), QStringLiteral("Wide/Narror"));
  EXPECT_EQ(e->Text_CHN->text(), QStringLiteral("5"));
  EXPECT_EQ(e->Text_RX_Freq->text(), QStringLiteral("446.00000"));
  EXPECT_EQ(e->Combo_Encode->currentText(), QStringLiteral("77.0"));
  EXPECT_EQ(e->Combo_Decode->currentText(), QStringLiteral("OFF"));
  EXPECT_EQ(e->Combo_TXP->currentText(), QStringLiteral("High"));
  EXPECT_EQ(e->Combo_WN->currentText(), QStringLiteral("Wide"));
  EXPECT_EQ(e->Combo_Decode->count(), 206);
  EXPECT_FALSE(e->Text_Name->isEnabled());
  EXPECT_EQ(g->frame()->windowTitle(), QStringLiteral("Channel Information [ Channel -  5 ]"));
  const int w = static_cast<int>(main.outerSize().width() / 1.5);
  EXPECT_EQ(e->frame()->geometry(),
            QRect((main.outerSize().width() - w) / 2, 0, w, static_cast<int>(main.outerSize().height() / 1.25)));

  // The scroll bar wraps round.
  e->VScroll1->setValue(1);
  e->VScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(main.core.Cur_Chann, 16);
  EXPECT_EQ(e->Text_CHN->text(), QStringLiteral("16"));
  EXPECT_FALSE(e->Text_TX_Freq->isEnabled());  // channel 16 is not in use
  e->VScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(main.core.Cur_Chann, 1);
  EXPECT_EQ(g->frame()->windowTitle(), QStringLiteral("Channel Information [ Channel -  1 ]"));

  // The number box takes digits up to 16 only, and no Backspace.
  e->Text_CHN->setFocus();
  e->Text_CHN->clear();
  QTest::keyClicks(e->Text_CHN, "17x");
  EXPECT_EQ(e->Text_CHN->text(), QStringLiteral("1"));
  QTest::keyClick(e->Text_CHN, Qt::Key_Backspace);
  EXPECT_EQ(e->Text_CHN->text(), QStringLiteral("1"));
  QTest::keyClick(e->Text_CHN, Qt::Key_5);
  EXPECT_EQ(main.core.Cur_Chann, 15);
  e->Text_CHN->clear();
  e->Text_RX_Freq->setFocus();  // leaving an empty number box means channel 1
  EXPECT_EQ(e->Text_CHN->text(), QStringLiteral("1"));
  EXPECT_EQ(main.core.Cur_Chann, 1);

  // A receive frequency typed for channel 1 creates it when the box is left.
  main.core.Radio_Data.set(23, 14, 0);
  QTest::keyClicks(e->Text_RX_Freq, "446.5x,");
  EXPECT_EQ(e->Text_RX_Freq->text(), QStringLiteral("446.5"));
  e->Text_CHN->setFocus();
  EXPECT_EQ(bytes(1),
            hex(rec({0x00, 0x00, 0x65, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x40, 0xBF, 0xB0, 0xF8})));
  EXPECT_EQ(main.core.Radio_Data.get(23, 14), 0x01);
  EXPECT_EQ(e->Text_RX_Freq->text(), QStringLiteral("446.50000"));
  EXPECT_TRUE(e->Text_TX_Freq->isEnabled());
  EXPECT_TRUE(e->Combo_Decode->isEnabled());

  // A decode choice stores the grid's coding and shows the channel once.
  e->Combo_Decode->setFocus();
  const int before = e->showings();
  e->Combo_Decode->setCurrentIndex(155);
  QTest::keyClick(e->Combo_Decode, Qt::Key_Down);
  EXPECT_EQ(main.core.Radio_Data.get(1, 8), 1);
  EXPECT_EQ(main.core.Radio_Data.get(1, 9), 51);
  EXPECT_EQ(e->showings(), before + 1);
  QTest::keyClicks(e->Combo_Decode, "ab");
  EXPECT_EQ(e->Combo_Decode->currentText(), QStringLiteral("D023I"));
  // Power "Low" sets the grid's low-power bit.
  QTest::keyClick(e->Combo_TXP, Qt::Key_Down);
  EXPECT_EQ(main.core.Radio_Data.get(1, 12), 0xC0);

  // Emptying the receive box deletes the channel.
  e->Text_RX_Freq->setFocus();
  e->Text_RX_Freq->clear();
  e->Text_CHN->setFocus();
  EXPECT_EQ(bytes(1), hex(kEmpty));
  EXPECT_FALSE(e->Combo_Decode->isEnabled());
  EXPECT_EQ(e->Combo_Decode->count(), 0);
  EXPECT_TRUE(messages.shown.empty());

  // It follows the grid when it becomes active again.
  main.host().area()->setActiveSubWindow(g->frame());
  click(g, 5, 0);
  main.host().area()->setActiveSubWindow(e->frame());
  EXPECT_EQ(e->Text_RX_Freq->text(), QStringLiteral("446.00000"));
}

// The grid reloads while the single-channel window shows channel 5, and the
// reload resets Cur_Chann to 1 in the middle of a focus change there: the
// entry still goes into channel 5, and once the window is active again its
// number box, scroll bar and boxes agree on Cur_Chann.
TEST_F(Windows, TheSingleChannelWindowWritesIntoTheChannelItShows) {
  const lk::Block ch5 = rec({0x00, 0x00, 0x50, 0x44, 0x00, 0x00, 0x50, 0x44, 0, 0, 0, 0, 0x60});
  const lk::Block typed = rec({0x00, 0x00, 0x00, 0x45, 0x00, 0x00, 0x50, 0x44, 0, 0, 0, 0, 0x60});
  auto type450 = [](FormChannEdit* e) {
    e->Text_RX_Freq->setFocus();
    e->Text_RX_Freq->clear();
    QTest::keyClicks(e->Text_RX_Freq, "450");
  };
  struct Route {
    const char* name;
    std::function<void(FormChannEdit*)> run;
    lk::Block ch5After;
  };
  const Route routes[] = {{"grid closed by its close box, then the receive box clicked",
                           [&](FormChannEdit* e) {
                             grid()->frame()->close();
                             e->Text_CHN->setFocus();
                             QTest::mouseClick(e->Text_RX_Freq, Qt::LeftButton);
                           },
                           ch5},
                          {"language switch with 450 typed",
                           [&](FormChannEdit* e) {
                             type450(e);
                             main.command(main.core.chinese() ? "Language_eng" : "Language_chn");
                           },
                           typed},
                          {"Channel Information from the menu with 450 typed",
                           [&](FormChannEdit* e) {
                             type450(e);
                             main.command("Channel_edit");
                           },
                           typed}};
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    put(1, kProgrammed);
    put(5, ch5);
    FormChannEdit* e = editChannel(5);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->Text_RX_Freq->text(), QStringLiteral("445.00000"));

    route.run(e);
    EXPECT_EQ(bytes(1), hex(kProgrammed));
    EXPECT_EQ(bytes(5), hex(route.ch5After));

    ASSERT_NE(grid(), nullptr);
    main.host().area()->setActiveSubWindow(e->frame());
    const int n = main.core.Cur_Chann;
    EXPECT_EQ(e->Text_CHN->text(), QString::number(n));
    EXPECT_EQ(e->VScroll1->value(), n);
    const QString shown = n == 1                    ? QStringLiteral("446.00000")
                          : route.ch5After == typed ? QStringLiteral("450.00000")
                                                    : QStringLiteral("445.00000");
    EXPECT_EQ(e->Text_RX_Freq->text(), shown);
    // An entry now goes into the channel the boxes show.
    e->Text_RX_Freq->setFocus();
    e->Text_RX_Freq->clear();
    QTest::keyClicks(e->Text_RX_Freq, "447");
    e->Text_CHN->setFocus();
    EXPECT_EQ(main.core.Radio_Data.get(n, 3), 0x44);
    EXPECT_EQ(main.core.Radio_Data.get(n, 2), 0x70);
    main.host().closeAll();
  }
}

TEST_F(Windows, SingleChannelWindowMessagesAndTransmitEntries) {
  put(1, kProgrammed);
  openGrid()->Command_Edit_Click();
  FormChannEdit* e = single();
  ASSERT_NE(e, nullptr);
  e->Text_TX_Freq->setFocus();
  e->Text_TX_Freq->clear();
  QTest::keyClicks(e->Text_TX_Freq, "480");
  e->Text_RX_Freq->setFocus();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, QStringLiteral("发射频率超出范围 ！"));
  EXPECT_EQ(messages.shown[0].title, QStringLiteral("操作提示"));
  EXPECT_EQ(e->Text_TX_Freq->text(), QStringLiteral("400.00000"));
  EXPECT_EQ(bytes(1).substr(12, 11), "00 00 00 40");

  e->Text_TX_Freq->setFocus();
  e->Text_TX_Freq->clear();
  e->Text_RX_Freq->setFocus();
  EXPECT_EQ(bytes(1), hex(rec({0x00, 0x00, 0x60, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0x60})));
  EXPECT_FALSE(e->Combo_Encode->isEnabled());
  EXPECT_EQ(e->Combo_Encode->currentIndex(), 0);

  // The upper limit itself is accepted here.
  e->Text_RX_Freq->clear();
  QTest::keyClicks(e->Text_RX_Freq, "470");
  e->Text_CHN->setFocus();
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(bytes(1).substr(0, 11), "00 00 00 47");
}

// A channel file opened, edited in the grid and saved, all from the menus.
TEST_F(Windows, OpenEditSaveFromTheMenus) {
  for (const char* lang : {"Language_chn", "Language_eng"}) {
    SCOPED_TRACE(lang);
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    main.command(lang);
    lk::RadioImage image;
    lk::Init_Memory_Image(main.core);
    image = main.core.Radio_Data;
    image.setBlock(1, kProgrammed);
    {
      QFile f(dir.filePath("in.chann"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(QByteArray::fromStdString(lk::writeChannFile(image)));
    }
    main.core.Radio_Data.fill(0xFF);

    FrmChann* g = openGrid();
    main.command("File_Open");
    auto* open = dynamic_cast<lk5::ChannFileDialog*>(main.host().window(kinds::OpenChann));
    ASSERT_NE(open, nullptr);
    open->Text1->setText(QStringLiteral("in.chann"));
    QTest::mouseClick(open->Command_enter, Qt::LeftButton);
    main.host().area()->setActiveSubWindow(g->frame());
    EXPECT_EQ(cell(g, 1, 1), QStringLiteral("446.00000"));

    click(g, 1, 2);
    retype(g, "446.0125");
    enter(g->Text_Edit);
    ASSERT_TRUE(g->Combo_edit->isVisible());
    QTest::keyClick(g->Combo_edit, Qt::Key_Down);  // decode 67.0
    main.command("File_save");
    auto* save = dynamic_cast<lk5::ChannFileDialog*>(main.host().window(kinds::SaveChann));
    ASSERT_NE(save, nullptr);
    save->Text1->setText(QStringLiteral("out.chann"));
    QTest::mouseClick(save->Command_enter, Qt::LeftButton);

    QFile f(dir.filePath("out.chann"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::optional<lk::RadioImage> saved = lk::parseChannFile(f.readAll().toStdString());
    ASSERT_TRUE(saved);
    image.setBlock(1, rec({0x00, 0x00, 0x60, 0x44, 0x50, 0x12, 0x60, 0x44, 0, 1, 0, 5, 0x60}));
    EXPECT_EQ(hex(saved->block(1)), hex(image.block(1)));
    EXPECT_TRUE(*saved == image);
    main.host().closeAll();
    QDir::setCurrent(old);
  }
}

}  // namespace

namespace {

// A long run of random clicks, keys, list choices and scrolls, as a hurried
// user gives them; after every event the fixture checks that the grid shows
// its model, that a shown editor stands over its own cell in view and that
// the focus rests on a control the user can see. The window keeps its size;
// half the seeds run on a grid small enough to scroll, as a large desktop
// font makes it.
TEST_F(Windows, RandomUseKeepsTheGridShowingItsModel) {
  // clang-format off
  const QKeyCombination keys[] = {
      Qt::Key_Return, Qt::Key_Escape, Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_Tab,
      Qt::Key_Space, Qt::Key_4, Qt::Key_6, Qt::Key_0, Qt::Key_Period, Qt::Key_A, Qt::Key_Backspace, Qt::Key_Delete,
      Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown, Qt::ControlModifier | Qt::Key_Home,
      Qt::ControlModifier | Qt::Key_End};
  // clang-format on
  put(1, kProgrammed);
  put(2, kNoTx);
  bool small = false;
  const auto step = [&](const testsupport::Pick& pick) {
    FrmChann* g = grid();
    if (!g) {
      g = openGrid();  // Tab and Space reach Close too
      if (small) g->MSF_Chann->resize(450, 150);
    }
    if (!main.host().isOpen(kinds::Setup)) {
      // Another child window to step to with Ctrl+Tab and back.
      main.command("proc_setup");
      main.host().area()->setActiveSubWindow(g->frame());
    }
    QApplication::processEvents();
    QScrollBar* bar = pick(3) ? g->MSF_Chann->verticalScrollBar() : g->MSF_Chann->horizontalScrollBar();
    QWidget* focus = QApplication::focusWidget();
    const auto shownRow = [&] { return testsupport::shownRow(g->MSF_Chann, pick); };
    switch (pick(12)) {
      case 0:
      case 1:
      case 2: {
        const int at = shownRow();
        click(g, at, pick(9));
        break;
      }
      case 3:
        if (focus) QTest::keyClick(focus, Qt::Key_Down, Qt::AltModifier);
        break;
      case 4:
        if (pick(4) == 0) QTest::mouseClick(g->Command_Clear, Qt::LeftButton);
        break;
      case 5: testsupport::turnWheel(g->MSF_Chann->viewport(), pick(5) - 2); break;
      case 6:
        if (g->Combo_edit->isVisible()) testsupport::turnWheel(g->Combo_edit, pick(2) ? 1 : -1);
        if (g->Text_Edit->isVisible()) testsupport::turnWheel(g->Text_Edit, pick(2) ? 1 : -1);
        break;
      case 7: testsupport::moveScrollBarAtRandom(bar, pick, true, 30); break;
      case 8: testsupport::ctrlTabAwayAndBack(pick); break;
      default:
        if (focus) {
          const QKeyCombination k = keys[pick(static_cast<int>(std::size(keys)))];
          QTest::keyClick(focus, k.key(), k.keyboardModifiers());
        }
        break;
    }
    if (QWidget* popup = QApplication::activePopupWidget(); popup && pick(2) == 0) {
      QTest::keyClick(popup, pick(2) ? Qt::Key_Return : Qt::Key_Escape);
    }
    QApplication::processEvents();
  };
  {
    SCOPED_TRACE("the full grid");
    testsupport::randomRun({1u, 2u}, 300, step);
  }
  small = true;
  main.host().closeIfOpen(kinds::Chann);
  {
    SCOPED_TRACE("the small grid");
    testsupport::randomRun({3u, 4u}, 300, step);
  }
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

}  // namespace
