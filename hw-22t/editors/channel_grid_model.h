#pragma once
// The channel grid without widgets: the cell texts of every row (the working
// copy of the channels, stored into the image only by store()), the in-cell
// editor that is open and the cell it was opened on, its commit, and the
// moves that Enter, the keyboard, the mouse and the row buttons make, and the
// current cell CurCell. The model announces each change; the channel window
// shows the model through those announcements and hands it the user's events.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hw-22t/core/core_state.h"
#include "hw-22t/core/grid_cells.h"
#include "hw-22t/editors/channel_codec.h"

namespace hw {

class ChannelGridModel : public ChannelGridCells {
 public:
  // The editors: the text editor of the frequency and name columns, and the
  // three lists (the tone list, the two-entry and the three-entry list).
  enum class Editor { None, Text, Tones, TwoWords, ThreeWords };
  // Shows the out-of-range message; returns when it is closed.
  using OutOfRange = std::function<void()>;
  // What a view of the model is told, each as soon as it has changed.
  struct Listener {
    std::function<void(int first, int last)> rowsChanged;  // the texts of rows first..last
    std::function<void(GridCell from)> currentChanged;     // CurCell left `from`
    // An editor opened (show it afresh), closed, or its list's choice moved.
    std::function<void()> editorChanged;
  };

  // The model reads the band and the language of `core` at the moment it
  // acts; its rows are the core's ChannelCount (1..128).
  ChannelGridModel(HwCore& core, OutOfRange outOfRange);
  void setListener(Listener listener) { listener_ = std::move(listener); }

  int rowCount() const { return static_cast<int>(rows_.size()); }
  // Row 1..rowCount: column 0 the channel number, 1..12 the cells; "" outside.
  std::string cellText(int row, int col) const override;
  RowTexts rowTexts(int row) const;
  // Writes columns 1..12 of a row; other cells are left alone.
  void setCellText(int row, int col, std::string text);
  void setRowTexts(int row, const RowTexts& cells);

  // Closes the editor without a commit and decodes every row from the image.
  void load();
  // Commits the open editor, then encodes every row into the image.
  void store();

  // The grid's current cell; it starts at row 1, Rx Freq.
  GridCell CurCell() const { return cur_; }
  // Makes (row, col) current, held inside the grid; column 0 is never current.
  void setCurrent(int row, int col);

  // The editor of a column's cells (None for column 0 and outside).
  static Editor EditorFor(int col);
  // The most characters the text editor takes in a column.
  static int TextLimit(int col);

  Editor editor() const { return editor_; }
  GridCell editorCell() const { return editCell_; }
  // The text editor's text.
  const std::string& editText() const { return editText_; }
  void setEditText(std::string text) { editText_ = std::move(text); }
  // The open list's entries and its choice (-1: none).
  const std::vector<std::string>& listItems() const { return items_; }
  int listIndex() const { return listIndex_; }
  void setListIndex(int index);
  // Left and Right step the choice; it does not wrap.
  void stepList(int delta);

  // Opens the editor that fits the current cell, filled with its text. A
  // tone cell that is empty opens nothing. Returns the editor now open.
  Editor BeginCellEdit();
  // Enter in the grid, and a left click on the current cell: the cell that
  // must be filled first becomes current (Rx Freq of an empty row, Tx Freq
  // instead of Enc. while Tx Freq is empty), then its editor opens.
  Editor gridEnter();
  // A character typed on the grid: in Alias a name character opens the name
  // editor with it (upper case); in Rx Freq and Tx Freq a digit or "." opens
  // the frequency editor with it (Tx Freq of an empty row moves to Rx Freq
  // first). Anything else opens nothing. Returns the editor now open.
  Editor gridCharacter(char32_t c);

  // Commits whichever editor is open; false when none was.
  bool commitOpenEditor();
  // The text editor's commit: empty Rx Freq clears the row, a frequency
  // beyond the band becomes the nearer edge (with the message), a new row
  // takes the defaults. Nothing happens while the text editor is closed.
  void commitText();
  // The list's commit: its choice goes into the cell (none: the cell stays).
  void commitList();
  // Esc in the text editor: it closes, and the cell keeps its text.
  void escapeText();
  // Closes the editor without a commit.
  void closeEditor();
  // Enter in an editor: commits it, then the current cell moves on (text:
  // Rx to Tx, Tx to Dec., Alias to the next row's Rx; list: Dec. to Enc., or
  // to TX Power when Tx Freq is empty, any other to the next column).
  void textEnter();
  void listEnter();

  // The row buttons: the open editor is committed first; the current row
  // changes places with the one above or below (the current cell moves with
  // it), or its cells 1..12 are emptied.
  void moveRow(int delta);
  void deleteRow();

 private:
  RowTexts& row(int r) { return rows_[static_cast<size_t>(r - 1)]; }
  const RowTexts& row(int r) const { return rows_[static_cast<size_t>(r - 1)]; }
  bool rxEmpty(int r) const { return cellText(r, kColRxFreq).empty(); }
  bool inGrid(int r, int col) const { return r >= 1 && r <= rowCount() && col >= kColRxFreq && col <= kColAlias; }
  // Opens the editor of the current cell; a typed character replaces the
  // text editor's text.
  Editor beginEdit(std::optional<char> typed);
  void rowsChanged(int first, int last) const;
  void editorChanged() const;

  HwCore& core_;
  OutOfRange outOfRange_;
  Listener listener_;
  std::vector<RowTexts> rows_;
  GridCell cur_{1, kColRxFreq};

  Editor editor_ = Editor::None;
  GridCell editCell_{};
  std::string editText_;
  std::vector<std::string> items_;
  int listIndex_ = -1;
  int threeWordsIndex_ = -1;  // the three-word list's choice when it last closed
};

}  // namespace hw
