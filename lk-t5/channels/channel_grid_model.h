#pragma once
// What the channel grid shows and how its two in-cell editors commit, without
// any widget: the cell texts of rows 1..16, the editor opened over a cell, the
// Enter step, the leave step, list choices and the moves Enter makes. The
// window's grid reads these cells and is told which rows changed; the window
// fills its editors from the editor state.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lk-t5/channels/channel_record.h"
#include "lk-t5/channels/grid_commit.h"
#include "lk-t5/core/radio_image.h"

namespace lk {

// The message text of a prompt, UTF-8.
std::string gridPromptText(GridPrompt prompt, bool chinese);

class ChannelGridModel {
 public:
  enum class Editor { None, Text, Combo };
  using Prompt = std::function<void(GridPrompt)>;
  // Rows first..last (1..16) may show other texts now.
  using RowsChanged = std::function<void(int first, int last)>;

  static constexpr int kRows = kChannels;

  // The model reads and writes core.Radio_Data and reads the working range
  // and the language at the moment it acts. `prompt` shows a message and
  // returns when it is closed.
  ChannelGridModel(LkCore& core, Prompt prompt);

  // Who is told of every change of the cells.
  void onRowsChanged(RowsChanged changed) { changed_ = std::move(changed); }

  // Cell text of row 1..16, column 0..8; "" outside.
  const std::string& cell(int row, int col) const;
  const std::string& cell(GridCell c) const { return cell(c.row, c.col); }

  // Column 0 := "1".."16".
  void fillNumbers();
  // Every row drawn from its record (Show_Chann_Row), as the load does.
  void showAllRows();
  // The Clear button: every record 16 x 0xFF, every row redrawn, both
  // editors emptied and closed without a commit.
  void clearAll();

  // The editor opened over a cell (it may be hidden by scrolling) and its
  // state.
  Editor editor() const { return editor_; }
  GridCell editorCell() const { return over_; }
  const std::string& textBoxText() const { return textBox_; }
  void setTextBoxText(std::string text) { textBox_ = std::move(text); }
  const std::string& comboText() const { return comboText_; }
  const std::vector<std::string>& listItems() const { return items_; }
  // The list position the list box's text names once its outer blanks are
  // removed (a tone cell holds the table's padded text), or -1 when it names
  // none; the list starts on it.
  int comboCurrentItem() const;

  // The window became the active child: an editor opened over an image that
  // has since been replaced as a whole (a file load, a read) closes without
  // committing, then every row is drawn again from the image. An editor over
  // the same image stays as it is. Returns whether an editor was closed.
  bool activate();

  // Opens the editor that fits `current` (the grid's current cell).
  Editor Show_Cell_Editor(GridCell current);

  // Whether a typed key reaches the text box: while its text without outer
  // blanks holds more than 9 characters only Backspace does.
  bool textKeyPasses(bool backspace) const;
  // Enter in the text box: commits by column and returns the cell to move
  // to. Nothing happens (nullopt) when the length limit discards Enter or
  // no text box is open.
  std::optional<GridCell> textBoxEnter();
  // The leave step for the cell the current cell left.
  void leaveCell(GridCell left);
  // The grid scrolled. The text box stays opened over its cell (the window
  // hides it until the leave step); an open list closes as when its cell is
  // left, its cell showing the choice the record already holds, so that it
  // never stands over another row. Returns whether a list closed.
  bool gridScrolled();

  // The list box got the focus.
  void comboGotFocus();
  // Typing in the list box's text part is undone: its text goes back to the
  // last accepted one.
  void comboTyped();
  // The user chose list position p: the record changes at once.
  void chooseItem(int position);
  // Where Enter in the list box moves.
  std::optional<GridCell> comboEnterTarget() const;

 private:
  void setCell(int row, int col, std::string text);
  RowCells& cells(int r) { return cells_[static_cast<std::size_t>(r - 1)]; }
  void changed(int first, int last) const;
  // Commits the text box into the row it is open over.
  void commitTextBox(CommitBy by);
  void closeEditors();
  bool chinese() const { return core_.chinese(); }
  // The open editor was opened over an image that is no longer there.
  bool editorStale() const { return editor_ != Editor::None && openedOn_ != core_.imageGeneration; }

  LkCore& core_;
  Prompt prompt_;
  RowsChanged changed_;
  std::array<RowCells, kRows> cells_{};

  Editor editor_ = Editor::None;
  GridCell over_{};
  unsigned openedOn_ = 0;   // core_.imageGeneration when the editor opened
  bool committed_ = false;  // Enter has already committed the text box
  std::string textBox_;
  std::string comboText_;
  std::string comboLast_;
  std::vector<std::string> items_;
};

}  // namespace lk
