// The channel grid's cells, editors, commits and moves, without widgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hw-22t/core/freq_codec.h"
#include "hw-22t/editors/channel_grid_model.h"
#include "tests/hw-22t/editors/grid_rows.h"

namespace {

using hw::GridCell;
using hw::RowTexts;
using Editor = hw::ChannelGridModel::Editor;

using gridrows::kFull;
using gridrows::row;
const RowTexts kNoTx = gridrows::kFullNoTx;

// Row 1 empty, row 2 full, row 3 without Tx Freq, in the band 134-176.
struct GridModel : ::testing::Test {
  hw::HwCore core;
  int messages = 0;
  hw::ChannelGridModel grid{core, [this] { ++messages; }};

  void SetUp() override {
    core.RadioMemory.fill(0xFF);
    core.FreqMin = 134;
    core.FreqMax = 176;
    grid.load();
    grid.setRowTexts(2, kFull);
    grid.setRowTexts(3, kNoTx);
    grid.setCurrent(1, hw::kColRxFreq);
  }
  Editor openAt(int r, int c) {
    grid.setCurrent(r, c);
    return grid.BeginCellEdit();
  }
};

TEST_F(GridModel, EachColumnOpensItsEditorWithTheCellsText) {
  struct Case {
    int col;
    Editor editor;
    int items;
    int index;  // list choice, -1 none
  };
  const std::vector<Case> cases = {
      {hw::kColRxFreq, Editor::Text, 0, -1},       {hw::kColTxFreq, Editor::Text, 0, -1},
      {hw::kColDec, Editor::Tones, 265, 1},        {hw::kColEnc, Editor::Tones, 265, 52},
      {hw::kColTxPower, Editor::ThreeWords, 3, 2}, {hw::kColWideNarrow, Editor::TwoWords, 2, 1},
      {hw::kColScanAdd, Editor::TwoWords, 2, 0},   {hw::kColBeatShift, Editor::ThreeWords, 3, 0},
      {hw::kColBcl, Editor::TwoWords, 2, 1},       {hw::kColVox, Editor::TwoWords, 2, 1},
      {hw::kColOption, Editor::ThreeWords, 3, 1},  {hw::kColAlias, Editor::Text, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("column " + std::to_string(c.col));
    EXPECT_EQ(hw::ChannelGridModel::EditorFor(c.col), c.editor);
    EXPECT_EQ(openAt(2, c.col), c.editor);
    EXPECT_EQ(grid.editorCell(), (GridCell{2, c.col}));
    if (c.editor == Editor::Text) {
      EXPECT_EQ(grid.editText(), kFull[static_cast<size_t>(c.col)]);
    } else {
      EXPECT_EQ(grid.listItems().size(), static_cast<size_t>(c.items));
      EXPECT_EQ(grid.listIndex(), c.index);
    }
    grid.closeEditor();
  }
  EXPECT_EQ(hw::ChannelGridModel::TextLimit(hw::kColAlias), 5);
  EXPECT_EQ(hw::ChannelGridModel::TextLimit(hw::kColRxFreq), 9);
  // An empty tone cell opens no list; the channel numbers open nothing.
  EXPECT_EQ(openAt(3, hw::kColEnc), Editor::None);
  EXPECT_EQ(hw::ChannelGridModel::EditorFor(hw::kColChannel), Editor::None);
  // The tone list's first entry is "None" in the language of the opening.
  core.LangCode = 1;
  openAt(2, hw::kColDec);
  EXPECT_EQ(grid.listItems()[0], "无");
}

// A word cell whose text its list does not hold: a two-word list shows its
// second word, a three-word list what it showed when it last closed.
TEST_F(GridModel, AWordListOverATextItDoesNotHoldShowsItsFallback) {
  RowTexts odd = kFull;
  for (int c : {hw::kColTxPower, hw::kColWideNarrow, hw::kColBeatShift, hw::kColVox}) odd[static_cast<size_t>(c)] = "?";
  grid.setRowTexts(4, odd);
  EXPECT_EQ(openAt(4, hw::kColWideNarrow), Editor::TwoWords);
  EXPECT_EQ(grid.listIndex(), 1);
  grid.closeEditor();
  EXPECT_EQ(openAt(4, hw::kColVox), Editor::TwoWords);
  EXPECT_EQ(grid.listIndex(), 1);
  grid.closeEditor();

  EXPECT_EQ(openAt(4, hw::kColTxPower), Editor::ThreeWords);
  EXPECT_EQ(grid.listIndex(), -1);  // never shown before: nothing chosen
  grid.closeEditor();
  openAt(2, hw::kColOption);  // row 2 holds its list's second word
  grid.stepList(1);           // and the user steps on to the third
  grid.commitList();
  EXPECT_EQ(openAt(4, hw::kColBeatShift), Editor::ThreeWords);
  EXPECT_EQ(grid.listIndex(), 2);
  grid.closeEditor();
  EXPECT_EQ(openAt(4, hw::kColTxPower), Editor::ThreeWords);
  EXPECT_EQ(grid.listIndex(), 2);
}

TEST_F(GridModel, EnterAndClickOpenTheCellThatMustBeFilledFirst) {
  struct Case {
    int row, col;
    GridCell opened;
    Editor editor;
  };
  const std::vector<Case> cases = {
      {1, hw::kColAlias, {1, hw::kColRxFreq}, Editor::Text},  // empty row: Rx Freq first
      {1, hw::kColTxPower, {1, hw::kColRxFreq}, Editor::Text}, {1, hw::kColRxFreq, {1, hw::kColRxFreq}, Editor::Text},
      {3, hw::kColEnc, {3, hw::kColTxFreq}, Editor::Text},  // Tx Freq before Enc.
      {3, hw::kColDec, {3, hw::kColDec}, Editor::Tones},       {2, hw::kColEnc, {2, hw::kColEnc}, Editor::Tones},
      {2, hw::kColAlias, {2, hw::kColAlias}, Editor::Text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row) + " column " + std::to_string(c.col));
    grid.setCurrent(c.row, c.col);
    EXPECT_EQ(grid.gridEnter(), c.editor);
    EXPECT_EQ(grid.CurCell(), c.opened);
    EXPECT_EQ(grid.editorCell(), c.opened);
    grid.closeEditor();
  }
}

TEST_F(GridModel, TypedCharactersOpenOnlyWhereTheyBelong) {
  struct Case {
    int row, col;
    char32_t c;
    Editor editor;
    GridCell current;
    std::string text;
  };
  const std::vector<Case> cases = {
      {1, hw::kColAlias, U'b', Editor::Text, {1, hw::kColAlias}, "B"},  // no move for a typed name
      {2, hw::kColAlias, U'*', Editor::Text, {2, hw::kColAlias}, "*"},
      {2, hw::kColAlias, U'#', Editor::None, {2, hw::kColAlias}, ""},
      {2, hw::kColAlias, U'é', Editor::None, {2, hw::kColAlias}, ""},
      {2, hw::kColRxFreq, U'7', Editor::Text, {2, hw::kColRxFreq}, "7"},
      {2, hw::kColTxFreq, U'.', Editor::Text, {2, hw::kColTxFreq}, "."},
      {1, hw::kColTxFreq, U'1', Editor::Text, {1, hw::kColRxFreq}, "1"},  // Rx Freq first
      {2, hw::kColRxFreq, U'a', Editor::None, {2, hw::kColRxFreq}, ""},
      {2, hw::kColDec, U'1', Editor::None, {2, hw::kColDec}, ""},
      {1, hw::kColDec, U'1', Editor::None, {1, hw::kColDec}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.row) + " column " + std::to_string(c.col));
    grid.setCurrent(c.row, c.col);
    grid.setEditText("");
    EXPECT_EQ(grid.gridCharacter(c.c), c.editor);
    EXPECT_EQ(grid.CurCell(), c.current);
    if (c.editor == Editor::Text) {
      EXPECT_EQ(grid.editText(), c.text);
    }
    grid.escapeText();
    EXPECT_EQ(grid.rowTexts(c.row), (RowTexts(c.row == 1 ? RowTexts{} : kFull)));
  }
}

TEST_F(GridModel, EnterCommitsAndMovesOn) {
  struct Case {
    const char* name;
    GridCell at;
    std::string text;  // for the text editor
    int listIndex;     // for a list
    GridCell moved;
    std::string cell;  // the committed cell afterwards
    int messages;
  };
  const std::vector<Case> cases = {
      {"Rx to Tx, snapped", {2, hw::kColRxFreq}, "146.506", 0, {2, hw::kColTxFreq}, "146.50625", 0},
      {"Rx beyond the band", {2, hw::kColRxFreq}, "200", 0, {2, hw::kColTxFreq}, "176.00000", 1},
      {"Tx to Dec.", {2, hw::kColTxFreq}, "150", 0, {2, hw::kColDec}, "150.00000", 0},
      {"Alias to the next row", {2, hw::kColAlias}, "XY", 0, {3, hw::kColRxFreq}, "XY", 0},
      {"Alias of the last row stays", {128, hw::kColAlias}, "Z", 0, {128, hw::kColAlias}, "Z", 0},
      {"Dec. to Enc.", {2, hw::kColDec}, "", 0, {2, hw::kColEnc}, "None", 0},
      {"Dec. past an empty Tx", {3, hw::kColDec}, "", 1, {3, hw::kColTxPower}, "67.0", 0},
      {"Option to Alias", {2, hw::kColOption}, "", 2, {2, hw::kColAlias}, "Scramble", 0},
      {"no choice keeps the cell", {2, hw::kColVox}, "", -1, {2, hw::kColOption}, "On", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    messages = 0;
    const Editor editor = openAt(c.at.row, c.at.col);
    if (editor == Editor::Text) {
      grid.setEditText(c.text);
      grid.textEnter();
    } else {
      grid.setListIndex(c.listIndex);
      grid.listEnter();
    }
    EXPECT_EQ(grid.editor(), Editor::None);
    EXPECT_EQ(grid.CurCell(), c.moved);
    EXPECT_EQ(grid.cellText(c.at.row, c.at.col), c.cell);
    EXPECT_EQ(messages, c.messages);
    // A second commit of the closed editor does nothing.
    EXPECT_FALSE(grid.commitOpenEditor());
    EXPECT_EQ(messages, c.messages);
  }
}

TEST_F(GridModel, CommitsActOnTheCellTheEditorWasOpenedOn) {
  // A new row takes the defaults; the commit works on the editor's row even
  // when the current cell has moved since.
  openAt(1, hw::kColRxFreq);
  grid.setEditText("145.5");
  grid.setCurrent(9, hw::kColVox);
  EXPECT_TRUE(grid.commitOpenEditor());
  EXPECT_EQ(grid.rowTexts(1),
            row({"145.50000", "145.50000", "None", "None", "High", "Wide", "Yes", "Off", "Off", "Off", "Off", ""}));
  EXPECT_EQ(grid.rowTexts(9), RowTexts{});
  // Esc gives the cell back its text, whatever was typed.
  openAt(2, hw::kColAlias);
  grid.setEditText("QQ");
  grid.escapeText();
  EXPECT_EQ(grid.cellText(2, hw::kColAlias), "AB");
  // Left and Right step the list without wrapping.
  openAt(2, hw::kColWideNarrow);
  grid.stepList(1);
  EXPECT_EQ(grid.listIndex(), 1);
  grid.stepList(-1);
  grid.stepList(-1);
  EXPECT_EQ(grid.listIndex(), 0);
  grid.commitList();
  EXPECT_EQ(grid.cellText(2, hw::kColWideNarrow), "Wide");
  // An empty Rx Freq deletes the channel.
  openAt(2, hw::kColRxFreq);
  grid.setEditText("");
  grid.commitText();
  EXPECT_EQ(grid.rowTexts(2), RowTexts{});
}

TEST_F(GridModel, RowButtonsMoveAndEmptyRows) {
  // Down three times from row 5 carries the channel to row 8.
  grid.setRowTexts(5, kFull);
  grid.setCurrent(5, hw::kColScanAdd);
  for (int k = 0; k < 3; ++k) grid.moveRow(1);
  EXPECT_EQ(grid.CurCell(), (GridCell{8, hw::kColScanAdd}));
  EXPECT_EQ(grid.rowTexts(8), kFull);
  EXPECT_EQ(grid.rowTexts(5), RowTexts{});
  // Up on row 1 and down on row 128 do nothing.
  grid.setCurrent(1, hw::kColRxFreq);
  grid.moveRow(-1);
  EXPECT_EQ(grid.CurCell(), (GridCell{1, hw::kColRxFreq}));
  grid.setRowTexts(128, kNoTx);
  grid.setCurrent(128, hw::kColRxFreq);
  grid.moveRow(1);
  EXPECT_EQ(grid.rowTexts(128), kNoTx);
  // An open editor is committed before the row moves.
  openAt(2, hw::kColAlias);
  grid.setEditText("MOVED");
  grid.moveRow(-1);
  EXPECT_EQ(grid.cellText(1, hw::kColAlias), "MOVED");
  EXPECT_EQ(grid.cellText(2, hw::kColRxFreq), "");
  grid.deleteRow();
  EXPECT_EQ(grid.rowTexts(1), RowTexts{});
  EXPECT_EQ(grid.cellText(1, hw::kColChannel), "1");
}

TEST_F(GridModel, TheImageChangesOnlyWhenStored) {
  const hw::MemoryImage before = core.RadioMemory;
  openAt(2, hw::kColAlias);
  grid.setEditText("CD");
  EXPECT_EQ(core.RadioMemory, before);
  grid.store();  // commits the open editor first
  EXPECT_EQ(grid.editor(), Editor::None);
  EXPECT_NE(core.RadioMemory, before);
  // Loading closes an open editor without committing it.
  openAt(3, hw::kColRxFreq);
  grid.setEditText("150");
  grid.load();
  EXPECT_EQ(grid.editor(), Editor::None);
  EXPECT_EQ(grid.cellText(2, hw::kColAlias), "CD");
  EXPECT_EQ(grid.cellText(3, hw::kColRxFreq), "146.52000");
  EXPECT_EQ(grid.cellText(1, hw::kColRxFreq), "");
  // Cells outside the grid read empty and take no text.
  grid.setCellText(0, hw::kColRxFreq, "1");
  grid.setCellText(2, hw::kColChannel, "1");
  grid.setCellText(129, hw::kColRxFreq, "1");
  EXPECT_EQ(grid.cellText(2, hw::kColChannel), "2");
  EXPECT_EQ(grid.cellText(129, hw::kColRxFreq), "");
  EXPECT_EQ(grid.cellText(2, hw::kGridCols), "");
}

}  // namespace
