/*
 * Keeps the texts of the 16 grid rows and the single editor open over a cell, and turns the grid's
 * events into record changes. Show_Cell_Editor opens a text box over a frequency column or a list
 * over another column. textBoxEnter and leaveCell commit the text box through commitFrequency,
 * while chooseItem writes a list choice to the record at once. An editor remembers the image
 * generation it opened on; after the image is replaced, the next Enter, leave step or activation
 * closes it without committing.
 */
#include "lk-t5/channels/channel_grid_model.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

#include "platform/numtext.h"

namespace lk {

std::string gridPromptText(GridPrompt prompt, bool chinese) {
  switch (prompt) {
    case GridPrompt::RxOutOfRange: return chinese ? "接收频率超出范围 ！" : "Over the range of receive frequency .";
    case GridPrompt::TxOutOfRange: return chinese ? "发射频率超出范围 ！" : "Over the range of transmit frequency .";
    case GridPrompt::RxFirst: return chinese ? "请先输入接收频率 ！" : "Please input the receive frequency in advance.";
  }
  // Reached only for a value outside the enum's three prompts; it gives an empty text.
  return {};
}

ChannelGridModel::ChannelGridModel(LkCore& core, Prompt prompt) : core_(core), prompt_(std::move(prompt)) {}

const std::string& ChannelGridModel::cell(int row, int col) const {
  // A static empty string lets an out-of-range cell still return a valid reference.
  static const std::string kNone;
  if (row < 1 || row > kRows || col < 0 || col >= kGridColumns) return kNone;
  return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col)];
}

void ChannelGridModel::setCell(int row, int col, std::string text) {
  if (row < 1 || row > kRows || col < 0 || col >= kGridColumns) return;
  cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col)] = std::move(text);
  changed(row, row);
}

void ChannelGridModel::changed(int first, int last) const {
  // Without a listener a change is simply not reported.
  if (changed_) changed_(first, last);
}

void ChannelGridModel::fillNumbers() {
  // Only the number column is written; the records are not read.
  for (int r = 1; r <= kRows; ++r) cells_[static_cast<std::size_t>(r - 1)][kColChannel] = numtext::writeNumber(r);
  changed(1, kRows);
}

void ChannelGridModel::showAllRows() {
  for (int r = 1; r <= kRows; ++r) Show_Chann_Row(core_.Radio_Data, r, cells(r), chinese());
  changed(1, kRows);
}

void ChannelGridModel::clearAll() {
  for (int r = 1; r <= kRows; ++r) {
    clearChannel(core_.Radio_Data, r);
    Show_Chann_Row(core_.Radio_Data, r, cells(r), chinese());
  }
  // The editors close without committing, so a pending text box cannot write into a cleared
  // record.
  closeEditors();
  changed(1, kRows);
}

bool ChannelGridModel::activate() {
  // A stale editor is closed before the redraw, because its text belongs to the old image.
  const bool stale = editorStale();
  if (stale) closeEditors();
  showAllRows();
  return stale;
}

void ChannelGridModel::closeEditors() {
  // items_, comboLast_ and openedOn_ are left as they are; they are set again when the next editor
  // opens.
  editor_ = Editor::None;
  over_ = {};
  committed_ = false;
  textBox_.clear();
  comboText_.clear();
}

ChannelGridModel::Editor ChannelGridModel::Show_Cell_Editor(GridCell cur) {
  // A cell outside the grid changes nothing; the editor already open, if any, stays.
  if (!isChannel(cur.row) || cur.col < 0 || cur.col >= kGridColumns) return editor_;
  // comboLast_ starts as the cell's text, so typing into a list before any choice reverts to it.
  comboLast_ = cell(cur);
  if (cur.col == kColRxFreq || cur.col == kColTxFreq) {
    editor_ = Editor::Text;
    over_ = cur;
    // The image generation is stored so that later steps can tell the image has been replaced.
    openedOn_ = core_.imageGeneration;
    committed_ = false;
    textBox_ = cell(cur);
    comboText_.clear();
    return editor_;
  }
  // The channel column, or any row without a receive frequency, opens nothing and leaves the
  // current editor as it is.
  if (cur.col == kColChannel || isEmptyText(cell(cur.row, kColRxFreq))) return editor_;
  // A channel without transmit frequency has no encode tone to choose.
  if (cur.col == kColEnc && isEmptyText(cell(cur.row, kColTxFreq))) {
    closeEditors();
    return editor_;
  }
  editor_ = Editor::Combo;
  over_ = cur;
  openedOn_ = core_.imageGeneration;
  committed_ = false;
  textBox_.clear();
  items_ = gridListItems(cur.col, chinese());
  comboText_ = cell(cur);  // it need not be one of the items
  return editor_;
}

int ChannelGridModel::comboCurrentItem() const {
  if (editor_ != Editor::Combo) return -1;
  // A list finds the item its text names as a Windows list does: blanks
  // trimmed and letters of either case, so the busy-lock cell's "Off" and the
  // scan cell's "NO" start on the "OFF" and "No" they stand for.
  const std::string named = trimmed(comboText_);
  const auto sameText = [&named](const std::string& item) {
    // Because this std::equal takes four iterators, the lengths must match too; for example, "off"
    // matches "OFF" but "of" does not.
    return std::equal(item.begin(), item.end(), named.begin(), named.end(), [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
  };
  const auto it = std::find_if(items_.begin(), items_.end(), sameText);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// The length is counted in characters after trimming. A key passes while the count is at most 9,
// so a tenth character can be typed, and after that only Backspace passes.
bool ChannelGridModel::textKeyPasses(bool backspace) const { return backspace || charCount(trimmed(textBox_)) <= 9; }

void ChannelGridModel::commitTextBox(CommitBy by) {
  const int r = over_.row;
  // The range and language are read fresh at each commit, so a change made while the box is open
  // takes effect.
  const CommitContext ctx{
      .rangeLow = core_.Range_Low, .rangeHigh = core_.Range_High, .chinese = chinese(), .prompt = prompt_};
  commitFrequency(core_.Radio_Data, r, cells(r), over_.col, textBox_, by, ctx);
  changed(r, r);
}

std::optional<GridCell> ChannelGridModel::textBoxEnter() {
  // With more than 9 characters Enter is discarded and the box stays open uncommitted.
  if (editor_ != Editor::Text || !textKeyPasses(false)) return std::nullopt;
  if (editorStale()) {
    closeEditors();
    return std::nullopt;
  }
  // The box is marked committed before the commit, so the leave step that follows the move does
  // not commit the same text again.
  committed_ = true;
  commitTextBox(CommitBy::Enter);
  // The box is reloaded from the cell, since the commit may have rewritten it, for example with
  // the clamped low end.
  textBox_ = cell(over_);
  return textEnterTarget(over_, cells_[static_cast<std::size_t>(over_.row - 1)]);
}

void ChannelGridModel::leaveCell(GridCell left) {
  // What an editor over a replaced image holds belongs to the old image.
  if (editorStale()) {
    closeEditors();
    return;
  }
  // The text box commits on leaving only when it is over the cell that was left and Enter has not
  // already committed it.
  if (editor_ == Editor::Text && over_ == left && !committed_ && isChannel(left.row)) {
    commitTextBox(CommitBy::Leaving);
  }
  // The record already holds the choice from chooseItem; this only brings the cell's text in line
  // with the list.
  if (editor_ == Editor::Combo && over_ == left) setCell(left.row, left.col, comboText_);
  closeEditors();
}

bool ChannelGridModel::gridScrolled() {
  if (editor_ != Editor::Combo) return false;
  // Scrolling runs the same leave step as leaving the list's own cell.
  leaveCell(over_);
  return true;
}

void ChannelGridModel::comboGotFocus() {
  if (editor_ == Editor::Combo) comboLast_ = comboText_;
}

void ChannelGridModel::comboTyped() {
  if (editor_ == Editor::Combo) comboText_ = comboLast_;
}

void ChannelGridModel::chooseItem(int position) {
  if (editor_ != Editor::Combo || position < 0 || position >= static_cast<int>(items_.size())) return;
  // A refused choice leaves both the list text and the last accepted text unchanged.
  if (!applyGridChoice(core_.Radio_Data, over_.row, over_.col, position)) return;
  comboText_ = items_[static_cast<std::size_t>(position)];
  comboLast_ = comboText_;
}

std::optional<GridCell> ChannelGridModel::comboEnterTarget() const {
  if (editor_ != Editor::Combo) return std::nullopt;
  return listEnterTarget(over_, cells_[static_cast<std::size_t>(over_.row - 1)]);
}

}  // namespace lk
