// The channel window driven as a user drives it.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <functional>

#include "editors_fixture.h"
#include "hw-22t/core/data_file.h"
#include "hw-22t/core/freq_codec.h"
#include "hw-22t/core/tone_list.h"
#include "hw-22t/editors/channel_codec.h"
#include "hw-22t/editors/channel_layout.h"
#include "platform/twips.h"
#include "tests/support/screen_reach.h"
#include "tests/support/scroll_ways.h"
#include "tests/support/user_input.h"
#include "tests/support/view_checks.h"

namespace {

using edtest::EditorsFixture;
using Bytes = std::vector<int>;

TEST_F(EditorsFixture, OpensWithNumbersHeadersAndTheFirstCellCurrent) {
  ASSERT_NE(channel, nullptr);
  EXPECT_TRUE(channel->isShown());
  EXPECT_TRUE(mark(hw::kChannelToolKey));
  EXPECT_EQ(channel->ChannelGrid->rowCount(), 128);
  EXPECT_EQ(channel->ChannelGrid->columnCount(), 13);
  EXPECT_EQ(cell(0, 1), "Rx Freq");
  EXPECT_EQ(cell(0, 12), "Alias");
  EXPECT_EQ(cell(128, 0), "128");
  EXPECT_EQ(cell(5, 3), "");
  EXPECT_EQ(channel->model().CurCell().row, 1);
  EXPECT_EQ(channel->model().CurCell().col, 1);
  const hw::GridSize tiny = hw::FitChannelGrid(100, 100, 12400, 4160);
  EXPECT_EQ(tiny.width, 0);
  EXPECT_EQ(tiny.height, 0);
  const hw::GridSize full = hw::FitChannelGrid(12700, 9000, 12400, 4160);
  EXPECT_EQ(full.width, 12400);
  EXPECT_EQ(full.height, 4160);
}

TEST_F(EditorsFixture, TypedChannelCommitsByEnterAndIsStored) {
  clickCell(3, 5);  // an empty row opens its receive cell
  EXPECT_FALSE(channel->txtChannel->isHidden());
  EXPECT_EQ(channel->model().CurCell().col, 1);
  type(QStringLiteral("145.5x"));
  EXPECT_EQ(channel->txtChannel->text(), "145.5");
  key(Qt::Key_Return);
  EXPECT_TRUE(channel->txtChannel->isHidden());
  EXPECT_EQ(cell(3, 1), "145.50000");
  EXPECT_EQ(cell(3, 2), "145.50000");
  EXPECT_EQ(cell(3, 3), "None");
  EXPECT_EQ(cell(3, 5), "High");
  EXPECT_EQ(cell(3, 11), "Off");
  EXPECT_EQ(channel->model().CurCell().col, 2);
  // Enter opens the transmit editor, a new value moves on to Dec.
  key(Qt::Key_Return);
  type(QStringLiteral("146.0031"));
  key(Qt::Key_Return);
  EXPECT_EQ(cell(3, 2), "146.00500");  // the 5 kHz raster of the receive frequency
  EXPECT_EQ(channel->model().CurCell().col, 3);
  EXPECT_TRUE(messages.shown.empty());
  channel->SaveCHData();
  EXPECT_EQ(record(3)[0], 0x05);
  EXPECT_EQ(record(3)[1], 0xAF);
}

TEST_F(EditorsFixture, FrequencyCommitsSnapAndClampToTheBand) {
  const struct {
    const char* typed;
    const char* shown;
    bool message;
  } cases[] = {{"200", "176.00000", true}, {"100", "134.00000", true},       {"176", "176.00000", false},
               {".", "134.00000", true},   {"146.0025", "146.00500", false}, {"146.0075", "146.00625", false}};
  for (const auto& c : cases) {
    messages.clear();
    clickCell(7, 1);
    channel->txtChannel->selectAll();
    type(QString::fromLatin1(c.typed));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(7, 1), c.shown) << c.typed;
    ASSERT_EQ(messages.shown.size(), c.message ? 1u : 0u) << c.typed;
    if (c.message) {
      EXPECT_EQ(messages.last()->text, "Frequency is out of range.");
      EXPECT_EQ(messages.last()->title, "HW-22T");
    }
  }
  // A transmit value takes the raster of its receive frequency.
  channel->model().setCellText(7, 1, "146.01875");
  clickCell(7, 2);
  channel->txtChannel->selectAll();
  type(QStringLiteral("146.61"));
  key(Qt::Key_Return);
  EXPECT_EQ(cell(7, 2), "146.61250");
}

TEST_F(EditorsFixture, ClickingElsewhereCommitsIntoTheEditedCell) {
  clickCell(2, 1);
  type(QStringLiteral("150"));
  clickCell(9, 7);  // commits row 2, then opens row 9's receive cell
  EXPECT_EQ(cell(2, 1), "150.00000");
  EXPECT_EQ(cell(9, 1), "");
  EXPECT_FALSE(channel->txtChannel->isHidden());
  key(Qt::Key_Escape);
  EXPECT_TRUE(channel->txtChannel->isHidden());
  EXPECT_EQ(cell(9, 1), "");
  // Opening the function settings deactivates the grid, which stores.
  EXPECT_EQ(record(2)[0], 0xFF);
  main->ToolClick(QStringLiteral("miFunctionSet"));
  EditorsFixture::settle();
  EXPECT_EQ(record(2)[0], 0x05);
  EXPECT_EQ(record(2)[1], 0xDC);
}

TEST_F(EditorsFixture, EscapeRestoresAndEmptyCommitsClear) {
  channel->model().setCellText(4, 1, "146.52000");
  channel->model().setCellText(4, 2, "147.12000");
  channel->model().setCellText(4, 3, "67.0");
  channel->model().setCellText(4, 4, "D023N");
  clickCell(4, 2);
  type(QStringLiteral("99"));
  key(Qt::Key_Escape);
  EXPECT_EQ(cell(4, 2), "147.12000");
  // An empty transmit empties Tx and Enc.; a click on Enc. then opens Tx.
  clickCell(4, 2);
  key(Qt::Key_Delete);
  key(Qt::Key_Return);
  EXPECT_EQ(cell(4, 2), "");
  EXPECT_EQ(cell(4, 4), "");
  clickCell(4, 4);
  EXPECT_EQ(channel->model().CurCell().col, 2);
  EXPECT_FALSE(channel->txtChannel->isHidden());
  key(Qt::Key_Escape);
  channel->SaveCHData();
  const Bytes stored = record(4);
  EXPECT_EQ(Bytes(stored.begin() + 3, stored.begin() + 6), (Bytes{0x00, 0x0A, 0xE0}));
  // An empty receive empties the row.
  clickCell(4, 1);
  key(Qt::Key_Delete);
  key(Qt::Key_Return);
  for (int c = 1; c <= 12; ++c) EXPECT_EQ(cell(4, c), "") << c;
  EXPECT_EQ(cell(4, 0), "4");
}

TEST_F(EditorsFixture, ListEditorsCommitTheChoiceAndMoveOn) {
  enterReceive(1, QStringLiteral("146.52"));
  clickCell(1, 5);
  QComboBox* three = channel->CboChannel[2];
  ASSERT_FALSE(three->isHidden());
  EXPECT_EQ(three->currentText(), "High");
  EXPECT_EQ(three->itemText(1), "Mid");
  choose(three, QStringLiteral("Low"));
  key(Qt::Key_Return);
  EXPECT_EQ(cell(1, 5), "Low");
  EXPECT_EQ(channel->model().CurCell().col, 6);
  // A tone list with Tx empty moves from Dec. to TX Power.
  channel->model().setCellText(1, 2, "");
  clickCell(1, 3);
  QComboBox* tones = channel->CboChannel[0];
  ASSERT_FALSE(tones->isHidden());
  EXPECT_EQ(tones->count(), 265);
  choose(tones, QStringLiteral("D754I"));
  key(Qt::Key_Return);
  EXPECT_EQ(cell(1, 3), "D754I");
  EXPECT_EQ(channel->model().CurCell().col, 5);
  // A cell text that no entry of a two-word list matches shows the list's
  // second word, which Enter then stores.
  channel->model().setCellText(1, 9, "Yes");
  clickCell(1, 9);
  EXPECT_EQ(channel->CboChannel[1]->currentIndex(), 1);
  key(Qt::Key_Return);
  EXPECT_EQ(cell(1, 9), channel->CboChannel[1]->itemText(1));
  EXPECT_EQ(channel->model().CurCell().col, 10);
}

TEST_F(EditorsFixture, DoubleClickOnACellActsAsOneClick) {
  enterReceive(1, QStringLiteral("150"));
  ASSERT_EQ(cell(1, 1), "150.00000");
  doubleClickCell(1, 1);
  ASSERT_FALSE(channel->txtChannel->isHidden());
  EXPECT_EQ(channel->txtChannel->selectedText(), "150.00000");
  type(QStringLiteral("146.5"));
  key(Qt::Key_Return);
  EXPECT_EQ(cell(1, 1), "146.50000");
  EXPECT_TRUE(messages.shown.empty());
  // List cells: the list opens and stays open, its popup closed.
  for (const auto& [col, list] : {std::pair{5, 2}, std::pair{3, 0}, std::pair{6, 1}}) {
    SCOPED_TRACE(col);
    doubleClickCell(1, col);
    QComboBox* box = channel->CboChannel[static_cast<size_t>(list)];
    ASSERT_FALSE(box->isHidden());
    EXPECT_FALSE(box->view()->isVisible());
    EXPECT_EQ(channel->model().CurCell().col, col);
    key(Qt::Key_Return);
  }
  EXPECT_EQ(cell(1, 5), "High");
}

TEST_F(EditorsFixture, NoKeyMovesTheCurrentCellWhileAnEditorIsOpen) {
  enterReceive(1, QStringLiteral("146.52"));
  // The list editor: all four arrows step its choice, without wrapping.
  clickCell(1, 5);
  QComboBox* three = channel->CboChannel[2];
  ASSERT_EQ(three->currentText(), "High");
  const struct {
    Qt::Key k;
    const char* choice;
  } steps[] = {{Qt::Key_Right, "Mid"},    {Qt::Key_Right, "Low"}, {Qt::Key_Right, "Low"}, {Qt::Key_Left, "Mid"},
               {Qt::Key_Up, "High"},      {Qt::Key_Up, "High"},   {Qt::Key_Left, "High"}, {Qt::Key_Down, "Mid"},
               {Qt::Key_PageDown, "Low"}, {Qt::Key_Home, "High"}, {Qt::Key_Right, "Mid"}};
  for (const auto& s : steps) {
    key(s.k);
    EXPECT_EQ(three->currentText(), s.choice) << s.k;
    EXPECT_FALSE(three->isHidden());
    EXPECT_EQ(channel->ChannelGrid->currentColumn(), 5);
    EXPECT_EQ(channel->ChannelGrid->currentRow(), 0);
  }
  key(Qt::Key_Return);
  EXPECT_EQ(cell(1, 5), "Mid");
  EXPECT_EQ(channel->model().CurCell().col, 6);
  clickCell(2, 1);  // the text editor keeps every arrow, page and edit key
  for (Qt::Key k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown}) {
    key(k);
    EXPECT_FALSE(channel->txtChannel->isHidden()) << k;
    EXPECT_EQ(channel->ChannelGrid->currentRow(), 1) << k;
    EXPECT_EQ(channel->ChannelGrid->currentColumn(), 1) << k;
  }
  type(QStringLiteral("150"));
  key(Qt::Key_Return);
  EXPECT_EQ(cell(2, 1), "150.00000");
  EXPECT_EQ(cell(1, 1), "146.52000");
}

TEST_F(EditorsFixture, ToneListPopupShowsSixteenRowsAndScrolls) {
  enterReceive(1, QStringLiteral("146.52"));
  clickCell(1, 3);
  QComboBox* tones = channel->CboChannel[0];
  ASSERT_FALSE(tones->isHidden());
  bool scrolls = false;
  EXPECT_LE(popupRows(tones, &scrolls), 16);
  EXPECT_TRUE(scrolls);
  EXPECT_EQ(tones->count(), 265);
  EXPECT_EQ(tones->currentText(), "None");
}

TEST_F(EditorsFixture, NamesTakeTheirAlphabetAndEnterGoesToTheNextRow) {
  channel->setCurrentCell(5, 12);
  channel->ChannelGrid->setFocus();
  type(QStringLiteral("a"));  // an empty row still opens the name editor
  EXPECT_FALSE(channel->txtChannel->isHidden());
  type(QStringLiteral("b%-1*z"));
  EXPECT_EQ(channel->txtChannel->text(), "AB-1*");
  key(Qt::Key_Return);
  EXPECT_EQ(cell(5, 12), "AB-1*");
  EXPECT_EQ(channel->model().CurCell().row, 6);
  EXPECT_EQ(channel->model().CurCell().col, 1);
  // A paste is held to the same rules.
  channel->setCurrentCell(128, 12);
  channel->ChannelGrid->setFocus();
  type(QStringLiteral("Q"));
  channel->txtChannel->selectAll();
  channel->txtChannel->insert(QStringLiteral("%%"));
  EXPECT_EQ(channel->txtChannel->text(), "Q");
  key(Qt::Key_Return);
  EXPECT_EQ(channel->model().CurCell().row, 128);
  EXPECT_EQ(channel->model().CurCell().col, 12);
}

TEST_F(EditorsFixture, RowButtonsCarryTheChannel) {
  channel->model().setCellText(5, 1, "146.52000");
  channel->model().setCellText(5, 12, "AB");
  channel->setCurrentCell(5, 1);
  for (int i = 0; i < 3; ++i) QTest::mouseClick(channel->CmdCHDown, Qt::LeftButton);
  EXPECT_EQ(cell(8, 1), "146.52000");
  EXPECT_EQ(cell(8, 12), "AB");
  EXPECT_EQ(cell(5, 1), "");
  EXPECT_EQ(channel->model().CurCell().row, 8);
  QTest::mouseClick(channel->CmdCHDel, Qt::LeftButton);
  EXPECT_EQ(cell(8, 1), "");
  EXPECT_EQ(cell(8, 0), "8");
  channel->setCurrentCell(1, 1);
  QTest::mouseClick(channel->CmdCHUp, Qt::LeftButton);
  EXPECT_EQ(channel->model().CurCell().row, 1);
  channel->setCurrentCell(128, 1);
  QTest::mouseClick(channel->CmdCHDown, Qt::LeftButton);
  EXPECT_EQ(channel->model().CurCell().row, 128);
}

// A click on a channel number makes its row current, opens its Rx Freq
// editor as a click in the row does, and the row buttons then act on that
// row; the row stays marked while a button has the focus.
TEST_F(EditorsFixture, ClickOnAChannelNumberSelectsItsRowForTheButtons) {
  const auto fill = [&] {
    for (int r = 4; r <= 12; ++r) {
      channel->model().setCellText(r, 1, QStringLiteral("%1.00000").arg(140 + r).toStdString());
      channel->model().setCellText(r, 12, QStringLiteral("CH%1").arg(r).toStdString());
    }
  };
  const struct {
    const char* name;
    QPushButton* hw::ChannelForm::*button;
    int clicked;
    int emptied;                          // 0: none
    std::vector<std::pair<int, int>> at;  // (row, channel it holds) afterwards
    int current;
  } cases[] = {
      {"CH Del", &hw::ChannelForm::CmdCHDel, 10, 10, {{5, 5}, {9, 9}, {11, 11}}, 10},
      {"CH Up", &hw::ChannelForm::CmdCHUp, 10, 0, {{5, 5}, {9, 10}, {10, 9}, {11, 11}}, 9},
      {"CH Down", &hw::ChannelForm::CmdCHDown, 10, 0, {{5, 5}, {9, 9}, {10, 11}, {11, 10}}, 11},
  };
  hw::ChannelTable* grid = channel->ChannelGrid;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fill();
    clickCell(5, 1);  // as the user did: an editor on row 5, then Esc
    key(Qt::Key_Escape);
    clickCell(c.clicked, 0);
    EXPECT_EQ(channel->model().CurCell().row, c.clicked);
    EXPECT_EQ(channel->model().CurCell().col, 1);
    ASSERT_FALSE(channel->txtChannel->isHidden());  // the click in the row opened its Rx Freq
    EXPECT_EQ(channel->txtChannel->text(), cell(c.clicked, 1));
    EXPECT_EQ(channel->txtChannel->geometry().center().y(),
              grid->visualRect(grid->model()->index(c.clicked - 1, 1)).center().y());
    QPushButton* button = channel->*(c.button);
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), button);
    if (c.emptied) {
      for (int col = 1; col <= 12; ++col) EXPECT_EQ(cell(c.emptied, col), "") << col;
      EXPECT_EQ(cell(c.emptied, 0), QString::number(c.emptied));
    }
    for (const auto& [row, ch] : c.at) {
      EXPECT_EQ(cell(row, 12), QStringLiteral("CH%1").arg(ch)) << row;
      EXPECT_EQ(cell(row, 1), QStringLiteral("%1.00000").arg(140 + ch)) << row;
    }
    EXPECT_EQ(channel->model().CurCell().row, c.current);
    // The current row shows: its cell is selected and its number is drawn
    // in the highlight, unlike its neighbours'.
    EXPECT_TRUE(grid->selectionModel()->isSelected(grid->model()->index(c.current - 1, 1)));
    const QImage shot = grid->numberArea()->grab().toImage();
    const auto numberColour = [&](int row) {
      const QRect r = grid->numberRect(row - 1);
      return shot.pixelColor(r.left() + 2, r.center().y());
    };
    EXPECT_EQ(numberColour(c.current), grid->palette().color(QPalette::Active, QPalette::Highlight));
    EXPECT_NE(numberColour(c.current), numberColour(c.current - 1));
    EXPECT_NE(numberColour(c.current), numberColour(c.current + 1));
  }
  // A double click on a number acts as one click: the editor stays open.
  doubleClickCell(7, 0);
  EXPECT_FALSE(channel->txtChannel->isHidden());
  EXPECT_EQ(channel->model().CurCell().row, 7);
  EXPECT_EQ(channel->model().CurCell().col, 1);
}

// Each in-cell list opens at its cell, shows every entry whole in its box
// and in its open list, and stays inside the grid, in both languages.
TEST_F(EditorsFixture, ListEditorsShowTheirLongestEntryWhole) {
  hw::ChannelTable* grid = channel->ChannelGrid;
  for (const char* language : {"miEnglish", "miChinese"}) {
    SCOPED_TRACE(language);
    main->ToolClick(QString::fromLatin1(language));
    settle();
    enterReceive(1, QStringLiteral("146.52"));
    for (int col = 3; col <= 11; ++col) {
      SCOPED_TRACE(col);
      clickCell(1, col);
      auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
      ASSERT_NE(list, nullptr);
      const QRect box = list->geometry();
      const QRect cellRect = grid->visualRect(grid->model()->index(0, col));
      EXPECT_TRUE(grid->viewport()->rect().contains(box)) << box.x() << "+" << box.width();
      EXPECT_LE(box.left(), cellRect.left());
      EXPECT_GE(box.right(), cellRect.right());
      EXPECT_LE(std::abs(box.center().y() - cellRect.center().y()), 2);
      QStyleOptionComboBox opt;
      opt.initFrom(list);
      const int field =
          list->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, list).width();
      const QFontMetrics fm = list->fontMetrics();
      int longest = 0;
      for (int i = 0; i < list->count(); ++i) {
        const int w = fm.horizontalAdvance(list->itemText(i));
        longest = std::max(longest, w);
        EXPECT_GE(field, w) << list->itemText(i).toStdString();
      }
      list->showPopup();
      settle();
      EXPECT_GE(list->view()->viewport()->width(), longest);
      list->hidePopup();
      main->activateWindow();  // the popup may have taken it
      settle();
      channel->TransferFocus();
    }
  }
}

namespace scrolling {

// Every row a channel: 146.52, no tones, High, Wide, Yes, Off ..., alias AB.
void fillAllRows(hw::ChannelForm* channel) {
  hw::RowTexts row{};
  const char* texts[] = {"",    "146.52000", "146.52000", "None", "None", "High", "Wide",
                         "Yes", "Off",       "Off",       "Off",  "Off",  "AB"};
  for (int c = 1; c < hw::kGridCols; ++c) row[static_cast<size_t>(c)] = texts[c];
  for (int r = 1; r <= channel->model().rowCount(); ++r) channel->writeRow(r, row);
}

}  // namespace scrolling

// An editor open while the grid scrolls under it, up from channel 128 or
// sideways away from its column: the edit is abandoned as by Esc, whatever
// scrolls the grid, so nothing the user then types or chooses goes into a
// channel out of sight. A key then opens the editor of the current cell
// back in view.
TEST_F(EditorsFixture, ScrollingUnderAnOpenEditorAbandonsTheEdit) {
  scrolling::fillAllRows(channel);
  hw::ChannelTable* grid = channel->ChannelGrid;
  ASSERT_GT(grid->horizontalScrollBar()->maximum(), 0);  // the window shows part of the columns
  const struct {
    int col;
    const char* typed;  // into a text editor; a list steps its choice by Down
  } editors[] = {{1, "150"}, {2, "147"}, {12, "ZZ"}, {6, nullptr}, {8, nullptr}, {3, nullptr}};
  for (const auto& e : editors) {
    for (const Qt::Orientation along : {Qt::Vertical, Qt::Horizontal}) {
      for (const testsupport::ScrollWay way : testsupport::kScrollWays) {
        SCOPED_TRACE(testing::Message() << "column " << e.col << ", " << testsupport::scrollWayName(way)
                                        << (along == Qt::Vertical ? ", up" : ", sideways"));
        QScrollBar* bar = along == Qt::Vertical ? grid->verticalScrollBar() : grid->horizontalScrollBar();
        // Up from the last row, or sideways towards the far side of the
        // edited column.
        const bool forward = along == Qt::Horizontal && e.col < 7;
        channel->setCurrentCell(1, 1);
        grid->setFocus();
        key(Qt::Key_End, Qt::ControlModifier);  // to the last row, scrolled fully right
        if (forward) key(Qt::Key_Home);         // and back to the left
        ASSERT_EQ(grid->verticalScrollBar()->value(), grid->verticalScrollBar()->maximum());
        clickCell(128, e.col);
        QWidget* editor = channel->widgetFor(channel->model().editor());
        ASSERT_NE(editor, nullptr);
        if (e.typed) {
          type(QString::fromLatin1(e.typed));
        } else {
          key(Qt::Key_Down);
        }
        const int before = bar->value();
        testsupport::scrollGrid(grid, way, along, forward,
                                grid->visualRect(grid->model()->index(120, e.col == 9 ? 10 : 9)).center());
        settle();
        ASSERT_NE(bar->value(), before);
        EXPECT_EQ(channel->model().editor(), hw::ChannelGridModel::Editor::None);
        EXPECT_TRUE(editor->isHidden());
        EXPECT_TRUE(grid->hasFocus());
        // Enter (or the first digit of a frequency) opens the current cell's
        // editor where the user sees it; Esc leaves the row as it was.
        if (e.col == 1 || e.col == 2) {
          type(QStringLiteral("1"));
        } else {
          key(Qt::Key_Return);
        }
        ASSERT_EQ(channel->model().editorCell(), (hw::GridCell{128, e.col}));
        EXPECT_EQ(testsupport::cellOutOfView(grid, grid->model()->index(127, e.col)), QString());
        key(Qt::Key_Escape);
        channel->TransferFocus();
        for (int r : {120, 122, 128}) EXPECT_EQ(channel->model().rowTexts(r), channel->model().rowTexts(1)) << r;
      }
    }
  }
  EXPECT_TRUE(messages.shown.empty());
}

// In a window narrowed until the grid scrolls sideways, every key, click
// and reopened editor that brings a cell into view brings it in beside the
// fixed column of channel numbers, which stays in place with the current
// row's number marked.
TEST_F(EditorsFixture, TheChannelNumbersStayBesideEveryCellBroughtIntoView) {
  scrolling::fillAllRows(channel);
  hw::ChannelTable* grid = channel->ChannelGrid;
  QMdiSubWindow* frame = channel->frame();
  const QSize full = frame->size();
  frame->resize(full.width() * 55 / 100, full.height());
  settle();
  QScrollBar* sideways = grid->horizontalScrollBar();
  ASSERT_GE(sideways->maximum(), 4);
  const QPoint numbersAt = grid->numberArea()->mapTo(grid, QPoint(0, 0));
  const auto scrolledRight = [&] { testsupport::dragScrollBar(sideways, grid->viewport()->width()); };
  const struct {
    const char* name;
    hw::GridCell from;
    bool fromRight;  // scrolled fully right before the steps
    std::function<void()> steps;
    hw::GridCell to;
  } cases[] = {
      {"End, then Home",
       {5, 3},
       false,
       [&] {
         key(Qt::Key_End);
         key(Qt::Key_Home);
       },
       {5, 1}},
      {"Ctrl+Home", {60, 12}, true, [&] { key(Qt::Key_Home, Qt::ControlModifier); }, {1, 1}},
      {"Left", {5, 2}, true, [&] { key(Qt::Key_Left); }, {5, 1}},
      {"PgDn", {1, 1}, true, [&] { key(Qt::Key_PageDown); }, {0, 1}},
      {"an editor reopened in view", {5, 1}, true, [&] { type(QStringLiteral("1")); }, {5, 1}},
      {"Enter from Alias to the next row",
       {5, 12},
       false,
       [&] {
         key(Qt::Key_Return);
         type(QStringLiteral("CD"));
         key(Qt::Key_Return);
       },
       {6, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    channel->setCurrentCell(c.from.row, c.from.col);
    grid->setFocus();
    if (c.fromRight) {
      scrolledRight();
      ASSERT_EQ(sideways->value(), sideways->maximum());
    }
    c.steps();
    const hw::GridCell at = channel->model().CurCell();
    if (c.to.row == 0) {
      EXPECT_GT(at.row, c.from.row);
    } else {
      EXPECT_EQ(at, c.to);
    }
    EXPECT_EQ(at.col, c.to.col);
    const QModelIndex current = grid->model()->index(at.row - 1, at.col);
    EXPECT_EQ(testsupport::cellOutOfView(grid, current), QString());
    EXPECT_EQ(testsupport::fixedCellFault(grid), QString());
    EXPECT_EQ(grid->numberArea()->mapTo(grid, QPoint(0, 0)), numbersAt);
    // The first channel column starts right beside the numbers.
    EXPECT_EQ(grid->visualRect(grid->model()->index(at.row - 1, 1)).left(), 0);
    const QImage shot = grid->numberArea()->grab().toImage();
    const QRect number = grid->numberRect(at.row - 1);
    EXPECT_EQ(shot.pixelColor(number.left() + 2, number.center().y()),
              grid->palette().color(QPalette::Active, QPalette::Highlight));
    if (channel->model().editor() != hw::ChannelGridModel::Editor::None) key(Qt::Key_Escape);
  }
  EXPECT_EQ(cell(5, 12), "CD");
  frame->resize(full);
  settle();
}

// Scrolled sideways every way a user scrolls, the channel cells move and
// the numbers stay where they are, drawn the same.
TEST_F(EditorsFixture, TheChannelNumbersStayInPlaceUnderASidewaysScroll) {
  scrolling::fillAllRows(channel);
  hw::ChannelTable* grid = channel->ChannelGrid;
  channel->frame()->resize(channel->frame()->width() * 55 / 100, channel->frame()->height());
  settle();
  QScrollBar* sideways = grid->horizontalScrollBar();
  ASSERT_GE(sideways->maximum(), 2);
  channel->setCurrentCell(3, 1);
  const QImage numbers = grid->numberArea()->grab().toImage();
  const QPoint numbersAt = grid->numberArea()->mapTo(grid, QPoint(0, 0));
  for (const testsupport::ScrollWay way : testsupport::kScrollWays) {
    for (const bool forward : {true, false}) {
      SCOPED_TRACE(testing::Message() << testsupport::scrollWayName(way) << (forward ? ", right" : ", left"));
      sideways->setValue(forward ? 0 : sideways->maximum());
      const int rxLeft = grid->columnViewportPosition(1);
      testsupport::scrollGrid(grid, way, Qt::Horizontal, forward);
      settle();
      ASSERT_NE(sideways->value(), forward ? 0 : sideways->maximum());
      EXPECT_NE(grid->columnViewportPosition(1), rxLeft);
      EXPECT_EQ(grid->numberArea()->mapTo(grid, QPoint(0, 0)), numbersAt);
      EXPECT_EQ(grid->numberArea()->grab().toImage(), numbers);
    }
  }
}

// A resize that keeps the open editor's cell whole in view moves the editor
// with it and keeps its text, also when the grid's scroll bars are held to
// their new range; one that leaves the cell out of view abandons the edit.
TEST_F(EditorsFixture, AResizeThatKeepsTheCellInViewKeepsTheEdit) {
  scrolling::fillAllRows(channel);
  hw::ChannelTable* grid = channel->ChannelGrid;
  QMdiSubWindow* frame = channel->frame();
  const QSize full = frame->size();
  const struct {
    const char* name;
    QSize before;  // the window's size while the editor opens
    int col;
    const char* typed;
    QSize after;
    QScrollBar* held;  // the scroll bar the resize holds to a new range
    const char* stored;
  } cases[] = {
      {"grown back under channel 128", QSize(full.width(), full.height() / 2), 1, "150", full,
       grid->verticalScrollBar(), "150.00000"},
      {"widened under an Alias scrolled fully right", full, 12, "XY", QSize(full.width() + 40, full.height()),
       grid->horizontalScrollBar(), "XY"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frame->resize(c.before);
    settle();
    channel->setCurrentCell(1, 1);
    grid->setFocus();
    key(Qt::Key_End, Qt::ControlModifier);  // to channel 128, scrolled fully down and right
    clickCell(128, c.col);
    ASSERT_EQ(channel->model().editor(), hw::ChannelGridModel::Editor::Text);
    type(QString::fromLatin1(c.typed));
    const int heldBefore = c.held->value();
    frame->resize(c.after);
    settle();
    EXPECT_LT(c.held->value(), heldBefore);
    // Still open over its cell (the fixture checks where it stands).
    ASSERT_EQ(channel->model().editor(), hw::ChannelGridModel::Editor::Text);
    EXPECT_EQ(channel->txtChannel->text(), QString::fromLatin1(c.typed));
    key(Qt::Key_Return);
    EXPECT_EQ(cell(128, c.col), c.stored);
  }
  {
    // Scrolled fully left, a narrower window cuts the last column that
    // showed whole, and its edit is abandoned. (Scrolled fully right, the
    // grid keeps its last column whole against the edge instead.)
    SCOPED_TRACE("narrowed until the edited cell leaves");
    frame->resize(full);
    settle();
    channel->setCurrentCell(1, 1);
    grid->setFocus();
    key(Qt::Key_Home, Qt::ControlModifier);
    int col = hw::kColRxFreq;
    while (col < hw::kColAlias &&
           grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(0, col + 1)))) {
      ++col;
    }
    ASSERT_LT(col, hw::kColAlias);
    clickCell(1, col);
    ASSERT_NE(channel->model().editor(), hw::ChannelGridModel::Editor::None);
    const QString before = cell(1, col);
    frame->resize(full.width() - 40, full.height());
    settle();
    EXPECT_EQ(channel->model().editor(), hw::ChannelGridModel::Editor::None);
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(cell(1, col), before);
  }
  frame->resize(full);
  settle();
}

// Scrolled to the end both ways, the grid shows its last row and column
// whole through any resize that leaves the scroll bars at their ends, however
// few pixels it takes, and the first row and column in view whole too; an
// editor opened there after it stands over its cell (the fixture checks
// where).
TEST_F(EditorsFixture, AResizeAtTheEndOfTheScrollKeepsTheLastCellWhole) {
  scrolling::fillAllRows(channel);
  hw::ChannelTable* grid = channel->ChannelGrid;
  QMdiSubWindow* frame = channel->frame();
  const QSize full = frame->size();
  const QSize narrow(full.width() * 3 / 5, full.height() * 3 / 5);
  int atTheEnd = 0;
  for (int by = 1; by <= 24; ++by) {
    SCOPED_TRACE(testing::Message() << "smaller by " << by << " px");
    frame->resize(narrow);
    settle();
    channel->setCurrentCell(1, 1);
    grid->setFocus();
    key(Qt::Key_End, Qt::ControlModifier);  // channel 128's Alias, scrolled fully down and right
    ASSERT_GT(grid->horizontalScrollBar()->maximum(), 0);
    frame->resize(narrow - QSize(by, by));
    settle();
    // A resize that gives a bar a longer range leaves it short of its end,
    // with the last cell out of view as a user scrolled it.
    if (grid->horizontalScrollBar()->value() != grid->horizontalScrollBar()->maximum() ||
        grid->verticalScrollBar()->value() != grid->verticalScrollBar()->maximum()) {
      continue;
    }
    ++atTheEnd;
    const QRect last = grid->visualRect(grid->model()->index(127, hw::kColAlias));
    EXPECT_TRUE(grid->viewport()->rect().contains(last))
        << last.x() << "," << last.y() << " " << last.width() << "x" << last.height() << " in "
        << grid->viewport()->width() << "x" << grid->viewport()->height();
    // So do the first row and column in view.
    EXPECT_EQ(testsupport::cellOutOfView(grid, grid->indexAt(QPoint(1, 1))), QString());
    type(QStringLiteral("Q"));
    EXPECT_EQ(channel->model().editor(), hw::ChannelGridModel::Editor::Text);
    key(Qt::Key_Escape);
  }
  EXPECT_GE(atTheEnd, 8);
  frame->resize(full);
  settle();
}

// The wheel over the open editor is the editor's: the grid stays, a text
// keeps its text and a list steps its choice.
TEST_F(EditorsFixture, TheWheelOverAnOpenEditorStaysWithIt) {
  scrolling::fillAllRows(channel);
  hw::ChannelTable* grid = channel->ChannelGrid;
  QScrollBar* bar = grid->verticalScrollBar();
  clickCell(3, 1);
  type(QStringLiteral("150"));
  testsupport::turnWheel(channel->txtChannel, -2);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(channel->txtChannel->text(), "150");
  key(Qt::Key_Return);
  EXPECT_EQ(cell(3, 1), "150.00000");
  clickCell(3, 6);
  QComboBox* list = channel->CboChannel[1];
  ASSERT_FALSE(list->isHidden());
  testsupport::turnWheel(list, -1);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(list->currentText(), "Narrow");
  key(Qt::Key_Return);
  EXPECT_EQ(cell(3, 6), "Narrow");
}

// A resize moves the editor with its cell while the cell shows, and
// abandons the edit once the cell no longer shows.
TEST_F(EditorsFixture, AResizeKeepsTheEditorOverItsCellOrAbandonsIt) {
  scrolling::fillAllRows(channel);
  QMdiSubWindow* frame = channel->frame();
  const QSize full = frame->size();
  clickCell(2, 1);
  type(QStringLiteral("150"));
  frame->resize(full.width() - 40, full.height() / 2);
  settle();
  // Still open: the fixture checks that it stands over its cell.
  ASSERT_EQ(channel->model().editor(), hw::ChannelGridModel::Editor::Text);
  EXPECT_EQ(channel->txtChannel->text(), "150");
  key(Qt::Key_Escape);
  frame->resize(full);
  settle();
  clickCell(16, 12);
  type(QStringLiteral("ZZ"));
  frame->resize(full.width(), full.height() / 2);
  settle();
  EXPECT_EQ(channel->model().editor(), hw::ChannelGridModel::Editor::None);
  EXPECT_TRUE(channel->txtChannel->isHidden());
  EXPECT_TRUE(channel->ChannelGrid->hasFocus());
  EXPECT_EQ(cell(16, 12), "AB");
  frame->resize(full);
  settle();
}

// The keys that move the current cell on the grid, as the arrow keys do:
// among the channel cells, never onto the fixed channel numbers, each move
// drawn as the current cell with its row marked.
TEST_F(EditorsFixture, GridKeysMoveTheCurrentCellAmongTheChannelCells) {
  hw::ChannelTable* grid = channel->ChannelGrid;
  const auto page = [grid] { return grid->viewport()->height() / grid->rowHeight(0); };
  const struct {
    hw::GridCell from;
    Qt::Key k;
    Qt::KeyboardModifiers mods;
    hw::GridCell to;  // row 0: a page away from `from`, in its column
  } cases[] = {
      {{5, 6}, Qt::Key_Right, {}, {5, 7}},
      {{5, 6}, Qt::Key_Left, {}, {5, 5}},
      {{5, 1}, Qt::Key_Left, {}, {5, 1}},
      {{5, 6}, Qt::Key_Up, {}, {4, 6}},
      {{5, 6}, Qt::Key_Down, {}, {6, 6}},
      {{1, 6}, Qt::Key_Up, {}, {1, 6}},
      {{128, 6}, Qt::Key_Down, {}, {128, 6}},
      {{5, 6}, Qt::Key_Home, {}, {5, 1}},
      {{5, 6}, Qt::Key_End, {}, {5, 12}},
      {{5, 6}, Qt::Key_Home, Qt::ControlModifier, {1, 1}},
      {{5, 6}, Qt::Key_End, Qt::ControlModifier, {128, 12}},
      {{1, 3}, Qt::Key_PageDown, {}, {0, 3}},
      {{128, 3}, Qt::Key_PageDown, {}, {128, 3}},
      {{60, 3}, Qt::Key_PageUp, {}, {0, 3}},
      {{1, 3}, Qt::Key_PageUp, {}, {1, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from.row << "," << c.from.col << " by key " << c.k);
    channel->setCurrentCell(c.from.row, c.from.col);
    grid->setFocus();
    key(c.k, c.mods);
    const hw::GridCell at = channel->model().CurCell();
    if (c.to.row == 0) {
      const int by = c.k == Qt::Key_PageDown ? 1 : -1;
      EXPECT_GE(std::abs(at.row - c.from.row), page() - 1);
      EXPECT_EQ((at.row - c.from.row) * by > 0, true);
      EXPECT_EQ(at.col, c.to.col);
    } else {
      EXPECT_EQ(at, c.to);
    }
    EXPECT_EQ(channel->model().editor(), hw::ChannelGridModel::Editor::None);
    const QModelIndex current = grid->model()->index(at.row - 1, at.col);
    EXPECT_TRUE(grid->selectionModel()->isSelected(current));
    EXPECT_EQ(testsupport::cellOutOfView(grid, current), QString());
    EXPECT_EQ(grid->model()->index(at.row - 1, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
              grid->palette().color(QPalette::Active, QPalette::Highlight));
  }
}

TEST_F(EditorsFixture, TransferFocusCommitsOnceAndOnlyAnOpenEditor) {
  clickCell(1, 1);
  type(QStringLiteral("999"));
  channel->TransferFocus();
  channel->TransferFocus();
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(cell(1, 1), "176.00000");
  EXPECT_TRUE(channel->ChannelGrid->hasFocus());
}

TEST_F(EditorsFixture, CloseHidesAndClearsTheMark) {
  channel->model().setCellText(1, 1, "146.52000");
  QTest::mouseClick(channel->Command1, Qt::LeftButton);
  EXPECT_FALSE(channel->isShown());
  EXPECT_FALSE(mark(hw::kChannelToolKey));
  EXPECT_EQ(record(1)[0], 0x05);
  main->ToolClick(QStringLiteral("miCH-Information"));
  EXPECT_TRUE(channel->isShown());
  EXPECT_TRUE(mark(hw::kChannelToolKey));
  channel->frame()->close();  // the close box
  EXPECT_FALSE(channel->isShown());
  EXPECT_FALSE(mark(hw::kChannelToolKey));
}

TEST_F(EditorsFixture, GestureOnCloseOpensTheMemoryMap) {
  const struct {
    Qt::MouseButton button;
    Qt::KeyboardModifiers mods;
    bool opens;
  } cases[] = {{Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, true},
               {Qt::RightButton, Qt::ControlModifier | Qt::AltModifier, false},
               {Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, false},
               {Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(hw::ChannelForm::isMemoryMapGesture(c.button, c.mods), c.opens);
  }
  channel->model().setCellText(1, 1, "146.52000");
  QTest::mousePress(channel->Command1, Qt::RightButton, Qt::ControlModifier | Qt::AltModifier);
  QTest::mouseRelease(channel->Command1, Qt::RightButton, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_TRUE(channel->isShown());
  EXPECT_FALSE(main->host().isOpen(QStringLiteral("frmMemoryMap")));
  QTest::mousePress(channel->Command1, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  settle();
  EXPECT_TRUE(main->host().isOpen(QStringLiteral("frmMemoryMap")));
  EXPECT_EQ(record(1)[0], 0x05);  // stored first
  EXPECT_TRUE(channel->isShown());
}

TEST_F(EditorsFixture, LanguageSwitchRecaptionsAndKeepsTheChannels) {
  channel->model().setCellText(1, 1, "146.52000");
  channel->model().setCellText(1, 2, "146.52000");
  channel->model().setCellText(1, 3, "None");
  channel->model().setCellText(1, 4, "None");
  channel->model().setCellText(1, 5, "Low");
  main->ToolClick(QStringLiteral("miChinese"));
  EXPECT_EQ(cell(0, 1), QString::fromUtf8("接收频率"));
  EXPECT_EQ(cell(1, 3), QString::fromUtf8("无"));
  EXPECT_EQ(cell(1, 5), QString::fromUtf8("低"));
  main->ToolClick(QStringLiteral("miEnglish"));
  EXPECT_EQ(cell(1, 5), "Low");
}

TEST_F(EditorsFixture, SavedFileReopensAndSavesAgainByteIdentical) {
  channel->model().setCellText(1, 1, "146.52000");
  channel->model().setCellText(1, 2, "147.12000");
  channel->model().setCellText(1, 3, "67.0");
  channel->model().setCellText(1, 4, "D023N");
  channel->model().setCellText(1, 12, "AB");
  channel->model().setCellText(40, 1, "150.00625");
  const QString first = dir.filePath(QStringLiteral("a.dat"));
  const QString second = dir.filePath(QStringLiteral("b.dat"));
  dialogs.answers = {first};
  main->ToolClick(QStringLiteral("miSaveAs"));
  for (int lang : {1, 0}) {
    main->ToolClick(QString::fromLatin1(lang ? "miChinese" : "miEnglish"));
    messages.answers = {platform::MsgResult::No};
    dialogs.answers = {first};
    main->ToolClick(QStringLiteral("miOpen"));
    EXPECT_EQ(cell(1, 12), "AB");
    dialogs.answers = {second};
    main->ToolClick(QStringLiteral("miSaveAs"));
    QFile a(first), b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll()) << lang;
  }
}

}  // namespace

namespace {

using edtest::EditorsFixture;

TEST_F(EditorsFixture, OnlyAnotherChildWindowTakingOverStoresTheGrid) {
  channel->model().setCellText(6, 1, "146.52000");
  QMdiArea* area = main->mdiArea();
  // What the area reports while a message box or dialog is up.
  emit area->subWindowActivated(nullptr);
  emit area->subWindowActivated(channel->frame());
  EXPECT_EQ(record(6)[0], 0xFF);
  main->ToolClick(QStringLiteral("miBatchEdit"));
  settle();
  EXPECT_EQ(record(6)[0], 0x05);
}

}  // namespace

namespace {

// Columns show every header and every text their cells can hold whole, and
// grow past their design width only by what such a text needs.
TEST_F(EditorsFixture, ColumnsGrowOnlyAsFarAsTheirTextsNeed) {
  const QFont original = QApplication::font();
  // WenQuanYi Micro Hei draws the digits 1/16 px wider than a whole pixel.
  const struct {
    const char* family;
    int pointSize;
    const char* language;
    bool designFits;
  } cases[] = {{"DejaVu Sans", 6, "miEnglish", true},
               {"DejaVu Sans", 9, "miEnglish", false},
               {"DejaVu Sans", 11, "miEnglish", false},
               {"WenQuanYi Micro Hei", 9, "miEnglish", false},
               {"WenQuanYi Micro Hei", 9, "miChinese", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.family << " " << c.pointSize << " pt, " << c.language);
    QFont font(QString::fromLatin1(c.family));
    font.setPointSize(c.pointSize);
    QApplication::setFont(font);
    settle();
    main->ToolClick(QString::fromLatin1(c.language));
    hw::ChannelTable* grid = channel->ChannelGrid;
    QHeaderView* header = grid->horizontalHeader();
    const int headerInset = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int cellInset = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    const int lang = core().LangCode;
    // The style elides a text wider than its room by any fraction of a pixel.
    const auto shown = [](const QFontMetricsF& fm, const QString& t) {
      return static_cast<int>(std::ceil(fm.horizontalAdvance(t)));
    };
    bool grew = false;
    for (int col = 0; col < 13; ++col) {
      std::vector<std::string> texts = hw::ColumnChoices(col, lang);
      if (col == 0) texts = {"128"};
      if (col == 1 || col == 2) texts = {"000.00000"};
      if (col == 3 || col == 4) texts = hw::BuildToneList(lang);
      if (col == 12) texts = {"WWWWW", "MMMMM", "_____"};
      const QString title = grid->model()->headerData(col, Qt::Horizontal).toString();
      // The channel numbers' column is the fixed one, with its title in the
      // corner above it.
      const int columnWidth = col == 0 ? grid->numberWidth() : grid->columnWidth(col);
      const int room =
          (col == 0 ? grid->numberRect(0) : grid->visualRect(grid->model()->index(0, col))).width() - cellInset;
      int need = shown(QFontMetricsF(header->font()), title) + headerInset;
      EXPECT_LE(need, col == 0 ? grid->numberWidth() : header->sectionSize(col)) << title.toStdString();
      for (const std::string& t : texts) {
        const int width = shown(QFontMetricsF(grid->font()), QString::fromStdString(t));
        EXPECT_LE(width, room) << t << " in " << title.toStdString();
        need = std::max(need, width + columnWidth - room);  // the text and the cell's own inset
      }
      const int design = platform::twipsToPx(hw::kChannelColumnTwips[col]);
      EXPECT_EQ(columnWidth, std::max(design, need)) << title.toStdString();
      grew = grew || columnWidth > design;
    }
    EXPECT_EQ(grew, !c.designFits);
  }
  QApplication::setFont(original);
  main->ToolClick(QStringLiteral("miEnglish"));
}

TEST_F(EditorsFixture, FrequenciesOfAnyLengthInAnOpenedFileShowWhole) {
  // Records a band never yields: the largest count with a five-digit
  // remainder, offset up by the largest offset; and a zero count offset down.
  hw::MemoryImage image{};
  image.fill(0xFF);
  const Bytes records[] = {{0xFE, 0xFF, 0x1F, 0xFF, 0xFF, 0x5F, 0, 0, 0xFE, 0x6E, 0xFF, 0xFF, 0xFF, 0xFF},
                           {0x00, 0x00, 0x1F, 0xFF, 0xFF, 0x9F, 0, 0, 0xFE, 0x6E, 0xFF, 0xFF, 0xFF, 0xFF}};
  for (int n = 1; n <= 2; ++n) {
    const int a = hw::ChannelAddress(n);
    for (int k = 0; k < hw::kRecordBytes; ++k)
      image[static_cast<size_t>(a + k)] = static_cast<std::uint8_t>(records[n - 1][k]);
  }
  const QString path = dir.filePath(QStringLiteral("long.dat"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  const hw::Bytes packed = hw::PackDataFile(image);
  file.write(reinterpret_cast<const char*>(packed.data()), static_cast<qint64>(packed.size()));
  file.close();

  hw::ChannelTable* grid = channel->ChannelGrid;
  const int rxWidth = grid->columnWidth(1);
  const int txWidth = grid->columnWidth(2);
  messages.answers = {platform::MsgResult::No};
  dialogs.answers = {path};
  main->ToolClick(QStringLiteral("miOpen"));
  ASSERT_GT(cell(1, 1).size(), 9) << cell(1, 1).toStdString();
  ASSERT_GT(cell(1, 2).size(), cell(1, 1).size()) << cell(1, 2).toStdString();
  ASSERT_TRUE(cell(2, 2).startsWith(QLatin1Char('-'))) << cell(2, 2).toStdString();
  EXPECT_EQ(testsupport::cutCellText(channel), "");
  EXPECT_GT(grid->columnWidth(1), rxWidth);
  EXPECT_GT(grid->columnWidth(2), txWidth);

  // A new file's empty channels give the columns their own width back.
  messages.answers = {platform::MsgResult::Ok};
  main->ToolClick(QStringLiteral("miNew"));
  ASSERT_EQ(cell(1, 1), "");
  EXPECT_EQ(grid->columnWidth(1), rxWidth);
  EXPECT_EQ(grid->columnWidth(2), txWidth);
}

}  // namespace

namespace editor_after_editor {

enum class Route { Click, Enter, Typed };
enum class Ending { Enter, Escape, ClickAway };

const char* name(Route r) { return r == Route::Click ? "click" : r == Route::Enter ? "Enter" : "typed"; }
const char* name(Ending e) { return e == Ending::Enter ? "Enter" : e == Ending::Escape ? "Esc" : "click away"; }

}  // namespace editor_after_editor

// Every editor opens on its own cell's text, whichever editor the shared
// widgets showed before it, and ends as its keys and the click away say.
TEST_F(EditorsFixture, EachEditorOpensOnItsOwnCellAfterAnyOther) {
  using editor_after_editor::Ending;
  using editor_after_editor::Route;
  const int row = 5;
  hw::RowTexts base{};
  base[1] = "146.52000";
  base[2] = "147.12000";
  base[3] = "None";
  base[4] = "None";
  base[5] = "High";
  base[6] = "Wide";
  base[7] = "Yes";
  base[8] = "Off";
  base[9] = "Off";
  base[10] = "Off";
  base[11] = "Off";
  base[12] = "AB";
  // What the user types into a text editor after it opened: replacing the
  // text on a click or Enter, after the first character on a typed one.
  const auto typedText = [](int col) { return col == 12 ? QStringLiteral("cd") : QStringLiteral("150.5"); };
  const auto committed = [](int col) { return col == 12 ? QStringLiteral("CD") : QStringLiteral("150.50000"); };
  const int firsts[] = {1, 12, 6};
  const int seconds[] = {1, 12, 6, 8, 3};
  for (int first : firsts) {
    for (const bool firstByEnter : {true, false}) {
      for (int second : seconds) {
        if (second == first) continue;
        const bool text = second == 1 || second == 12;
        for (const Route route : {Route::Click, Route::Enter, Route::Typed}) {
          if (route == Route::Typed && !text) continue;
          for (const Ending ending : {Ending::Enter, Ending::Escape, Ending::ClickAway}) {
            SCOPED_TRACE(testing::Message() << "first " << first << (firstByEnter ? " by Enter" : " by Esc")
                                            << ", then " << second << " by " << editor_after_editor::name(route)
                                            << ", ended by " << editor_after_editor::name(ending));
            channel->writeRow(row, base);
            // The first editor: a long text typed (or a list stepped), then
            // Enter or Esc.
            clickCell(row, first);
            if (first == 6) {
              key(Qt::Key_Down);
              key(Qt::Key_Return);
            } else {
              channel->txtChannel->selectAll();
              type(first == 12 ? QStringLiteral("WXYZ5") : QStringLiteral("146.52125"));
              key(firstByEnter ? Qt::Key_Return : Qt::Key_Escape);
            }
            ASSERT_EQ(channel->model().editor(), hw::ChannelGridModel::Editor::None);
            const QString before = cell(row, second);
            // The second editor, by a click, by Enter or by a typed character
            // on its cell.
            if (route == Route::Click) {
              clickCell(row, second);
            } else {
              for (int r = channel->model().CurCell().row; r != row; r += r < row ? 1 : -1) {
                key(r < row ? Qt::Key_Down : Qt::Key_Up);
              }
              for (int c = channel->model().CurCell().col; c != second; c += c < second ? 1 : -1) {
                key(c < second ? Qt::Key_Right : Qt::Key_Left);
              }
              ASSERT_EQ(channel->model().CurCell(), (hw::GridCell{row, second}));
              if (route == Route::Enter) {
                key(Qt::Key_Return);
              } else {
                type(typedText(second).left(1));
              }
            }
            QString after = before;
            if (text) {
              ASSERT_FALSE(channel->txtChannel->isHidden());
              if (route == Route::Typed) {
                EXPECT_EQ(channel->txtChannel->text().toStdString(), typedText(second).left(1).toUpper().toStdString());
                type(typedText(second).mid(1));
              } else {
                EXPECT_EQ(channel->txtChannel->text().toStdString(), before.toStdString());
                type(typedText(second));
              }
              if (ending != Ending::Escape) after = committed(second);
            } else {
              auto* list = qobject_cast<QComboBox*>(channel->widgetFor(channel->model().editor()));
              ASSERT_NE(list, nullptr);
              EXPECT_EQ(list->currentText().toStdString(), before.toStdString());
              key(Qt::Key_Down);
              after = list->currentText();
              EXPECT_NE(after, before);
            }
            switch (ending) {
              case Ending::Enter: key(Qt::Key_Return); break;
              case Ending::Escape: key(Qt::Key_Escape); break;
              case Ending::ClickAway: clickCell(9, second); break;  // a cell in view
            }
            // Esc is the list's own key: the list stays open with its choice
            // until a commit.
            if (!text && ending == Ending::Escape) {
              EXPECT_FALSE(channel->widgetFor(channel->model().editor())->isHidden());
              EXPECT_EQ(cell(row, second).toStdString(), before.toStdString());
              channel->TransferFocus();
            }
            EXPECT_EQ(cell(row, second).toStdString(), after.toStdString());
            if (ending == Ending::ClickAway) key(Qt::Key_Escape);
            ASSERT_EQ(channel->model().editor(), hw::ChannelGridModel::Editor::None);
            if (HasFailure()) return;
          }
        }
      }
    }
  }
}

// A long run of random clicks, keys, commits, scrolls and resizes, as a
// hurried user gives them; after every event the fixture checks that the
// grid shows its model, that an open editor stands over its own cell in
// view and that the focus rests on a shown control of the active window;
// here, that one editor at most shows.
TEST_F(EditorsFixture, RandomUseKeepsTheGridShowingItsModel) {
  // clang-format off
  const QKeyCombination keys[] = {
      Qt::Key_Return, Qt::Key_Escape, Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_Tab,
      Qt::Key_Space, Qt::Key_1, Qt::Key_4, Qt::Key_6, Qt::Key_Period, Qt::Key_A, Qt::Key_Z, Qt::Key_Backspace,
      Qt::Key_Delete, Qt::Key_Minus, Qt::Key_Asterisk, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown,
      Qt::ControlModifier | Qt::Key_Home, Qt::ControlModifier | Qt::Key_End};
  // clang-format on
  hw::ChannelTable* grid = channel->ChannelGrid;
  // Another child window to step to with Ctrl+Tab and back.
  main->ToolClick(hw::kFunctionSetToolKey);
  settle();
  main->mdiArea()->setActiveSubWindow(channel->frame());
  settle();
  const QSize full = channel->frame()->size();
  // A row that shows now, from 1.
  const auto shownRow = [grid](const testsupport::Pick& pick) { return testsupport::shownRow(grid, pick); };
  testsupport::randomRun({1u, 2u, 3u}, 300, [&](const testsupport::Pick& pick) {
    // Tab and Space reach the Close button too: the user opens the window
    // again from its menu.
    if (!channel->isShown()) {
      main->ToolClick(hw::kChannelToolKey);
      settle();
    }
    QScrollBar* bar = pick(4) ? grid->verticalScrollBar() : grid->horizontalScrollBar();
    // Each number is drawn in a statement of its own, so that a seed draws
    // them in the same order whatever order a compiler gives the arguments
    // of a call.
    switch (pick(17)) {
      case 0:
      case 1: {
        const int row = shownRow(pick);
        const int col = 1 + pick(12);
        clickCell(row, col);
        break;
      }
      case 2: {
        const int row = 1 + pick(128);
        const int col = 1 + pick(12);
        clickCell(row, col);
        break;
      }
      case 3: clickCell(shownRow(pick), 0); break;
      case 4: {
        const int row = shownRow(pick);
        const int col = 1 + pick(12);
        doubleClickCell(row, col);
        break;
      }
      case 5: key(Qt::Key_Down, Qt::AltModifier); break;
      case 6: {
        QPushButton* buttons[] = {channel->CmdCHUp, channel->CmdCHDown, channel->CmdCHDel};
        QTest::mouseClick(buttons[pick(3)], Qt::LeftButton);
        settle();
        break;
      }
      case 7: channel->TransferFocus(); break;
      case 8: {
        const int row = shownRow(pick);
        const QModelIndex over = grid->model()->index(row - 1, pick(13));
        testsupport::turnWheel(grid->viewport(), pick(7) - 3, grid->visualRect(over).center());
        break;
      }
      case 9:
        if (QWidget* open = channel->widgetFor(channel->model().editor()))
          testsupport::turnWheel(open, pick(2) ? 1 : -1);
        break;
      case 10:
        if (bar->maximum() > 0) testsupport::moveScrollBarAtRandom(bar, pick, true, 0);
        break;
      case 11:
        if (bar->maximum() > 0) testsupport::moveScrollBarAtRandom(bar, pick, false, 60);
        break;
      case 12: {
        QSize size = full;
        if (pick(3)) {
          const int width = full.width() * (50 + pick(51)) / 100;
          size = QSize(width, full.height() * (40 + pick(61)) / 100);
        }
        channel->frame()->resize(size);
        settle();
        break;
      }
      case 13:
        testsupport::ctrlTabAwayAndBack(pick, [this](Qt::KeyboardModifiers modifiers) { key(Qt::Key_Tab, modifiers); });
        break;
      default: {
        const QKeyCombination k = keys[pick(static_cast<int>(std::size(keys)))];
        key(k.key(), k.keyboardModifiers());
        break;
      }
    }
    // The offscreen platform makes every window it shows the active one once
    // it gets round to it, a list's popup too. A double-click where the grid
    // lies under the other child window presses a list there: its first press
    // opens the popup, its second closes it, and the popup then becomes the
    // active window after it has gone, so that no control has the focus. A
    // desktop never activates a popup: on X with a window manager the main
    // window stays active, the popup's list takes the keys while it is up and
    // the list has them again once it closes. The run hands the activation
    // back as a desktop keeps it.
    if (QWidget* active = QApplication::activeWindow();
        active && active->isHidden() && active->windowType() == Qt::Popup) {
      main->activateWindow();
      settle();
    }
    if (QWidget* popup = QApplication::activePopupWidget(); popup && pick(2) == 0) {
      QTest::keyClick(popup, pick(2) ? Qt::Key_Return : Qt::Key_Escape);
      settle();
    }
    int shown = 0;
    for (QWidget* w : {static_cast<QWidget*>(channel->txtChannel), static_cast<QWidget*>(channel->CboChannel[0]),
                       static_cast<QWidget*>(channel->CboChannel[1]), static_cast<QWidget*>(channel->CboChannel[2])}) {
      shown += w->isHidden() ? 0 : 1;
    }
    EXPECT_LE(shown, 1);
  });
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  channel->TransferFocus();
}
