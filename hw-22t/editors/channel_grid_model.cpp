/*
 * Keeps the channel rows as texts decoded from and encoded into core_.RadioMemory, and runs at
 * most one in-cell editor over them. The window drives the model through gridEnter, gridCharacter,
 * the Enter and commit calls and the row buttons. Each of these either opens an editor through
 * beginEdit, which records its cell in editCell_, or commits one back into rows_. Every change is
 * announced through the listener: rowsChanged for texts, currentChanged for the current cell, and
 * editorChanged when an editor opens, closes or its choice moves. The band, the language and the
 * memory image are read from core_ at the moment each call acts.
 */
#include "hw-22t/editors/channel_grid_model.h"

#include <algorithm>

#include "hw-22t/core/string_table.h"
#include "hw-22t/core/text_ids.h"
#include "hw-22t/core/tone_list.h"
#include "hw-22t/editors/channel_edit.h"

namespace hw {

// Rows are clamped to 1..kChannels, so a ChannelCount of 0 still gives one row; row r lives at
// vector index r - 1.
ChannelGridModel::ChannelGridModel(HwCore& core, OutOfRange outOfRange)
    : core_(core),
      outOfRange_(std::move(outOfRange)),
      rows_(static_cast<size_t>(std::clamp(core.ChannelCount, 1, kChannels))) {}

std::string ChannelGridModel::cellText(int r, int col) const {
  if (r < 1 || r > rowCount()) return {};
  if (col == kColChannel) return std::to_string(r);
  return inGrid(r, col) ? row(r)[static_cast<size_t>(col)] : std::string();
}

// An out-of-range row returns an empty RowTexts rather than failing.
RowTexts ChannelGridModel::rowTexts(int r) const { return r >= 1 && r <= rowCount() ? row(r) : RowTexts{}; }

// Listener callbacks are optional; an unset one is skipped.
void ChannelGridModel::rowsChanged(int first, int last) const {
  if (listener_.rowsChanged) listener_.rowsChanged(first, last);
}

void ChannelGridModel::editorChanged() const {
  if (listener_.editorChanged) listener_.editorChanged();
}

void ChannelGridModel::setCellText(int r, int col, std::string text) {
  if (!inGrid(r, col)) return;
  row(r)[static_cast<size_t>(col)] = std::move(text);
  rowsChanged(r, r);
}

// Only columns kColRxFreq..kColAlias are copied, so whatever cells holds at column 0 is ignored.
void ChannelGridModel::setRowTexts(int r, const RowTexts& cells) {
  if (r < 1 || r > rowCount()) return;
  for (int c = kColRxFreq; c <= kColAlias; ++c) row(r)[static_cast<size_t>(c)] = cells[static_cast<size_t>(c)];
  rowsChanged(r, r);
}

// The editor closes first without a commit, so a half-typed text cannot be written over the
// freshly decoded rows. One rowsChanged then covers all rows.
void ChannelGridModel::load() {
  closeEditor();
  for (int n = 1; n <= rowCount(); ++n) row(n) = DecodeChannel(core_.RadioMemory, n, core_.LangCode);
  rowsChanged(1, rowCount());
}

// The open editor is committed first, so its pending text or choice reaches the image too.
void ChannelGridModel::store() {
  commitOpenEditor();
  for (int n = 1; n <= rowCount(); ++n) EncodeChannel(core_.RadioMemory, n, row(n), core_.LangCode);
}

// The target is clamped into the grid, so (0, 0) becomes (1, kColRxFreq). currentChanged fires
// only when the cell really moves, and it receives the cell that was left.
void ChannelGridModel::setCurrent(int r, int col) {
  const GridCell to{std::clamp(r, 1, rowCount()), std::clamp(col, int{kColRxFreq}, int{kColAlias})};
  if (to == cur_) return;
  const GridCell from = cur_;
  cur_ = to;
  if (listener_.currentChanged) listener_.currentChanged(from);
}

ChannelGridModel::Editor ChannelGridModel::EditorFor(int col) {
  switch (col) {
    case kColRxFreq:
    case kColTxFreq:
    case kColAlias: return Editor::Text;
    case kColDec:
    case kColEnc: return Editor::Tones;
    case kColTxPower:
    case kColBeatShift:
    case kColOption: return Editor::ThreeWords;
    case kColWideNarrow:
    case kColScanAdd:
    case kColBcl:
    case kColVox: return Editor::TwoWords;
    default: return Editor::None;
  }
}

// Alias allows 5 characters, every other column 9.
int ChannelGridModel::TextLimit(int col) { return col == kColAlias ? 5 : 9; }

// This is ignored while no list is open. The three-word list also keeps the choice, so a later
// opening on a text it does not hold can start from it.
void ChannelGridModel::setListIndex(int index) {
  if (editor_ == Editor::None || editor_ == Editor::Text) return;
  listIndex_ = index;
  if (editor_ == Editor::ThreeWords) threeWordsIndex_ = index;
}

// Steps stop at the ends without wrapping and then announce nothing. From index 0, a delta of -1
// is ignored; from -1 (no choice), +1 selects the first entry.
void ChannelGridModel::stepList(int delta) {
  const int next = listIndex_ + delta;
  if (next < 0 || next >= static_cast<int>(items_.size())) return;
  setListIndex(next);
  editorChanged();
}

ChannelGridModel::Editor ChannelGridModel::BeginCellEdit() { return beginEdit(std::nullopt); }

// The editor opens on cur_, and editCell_ records that cell. Later commits therefore write the row
// it was opened on, even if the current cell has moved since.
ChannelGridModel::Editor ChannelGridModel::beginEdit(std::optional<char> typed) {
  const GridCell at = cur_;
  if (!inGrid(at.row, at.col)) return editor_;
  const std::string& text = row(at.row)[static_cast<size_t>(at.col)];
  const Editor editor = EditorFor(at.col);
  if (editor == Editor::Text) {
    // A typed character replaces the whole text, so typing 5 on a filled frequency cell starts the
    // edit with "5". Enter or a click keeps the existing text.
    editText_ = typed ? std::string(1, *typed) : text;
  } else {
    if (editor == Editor::Tones) {
      // An empty tone cell opens nothing and returns the editor already open, leaving items_ and
      // editCell_ untouched.
      if (text.empty()) return editor_;
      items_ = BuildToneList(core_.LangCode);
      // Entry 0 of the tone list is replaced by the localized none text, so choosing it writes
      // that text into the cell.
      items_[0] = ResText(kText1137None, core_.LangCode);
    } else {
      items_ = ColumnChoices(at.col, core_.LangCode);
    }
    // The cell's current text selects its entry; an unmatched text falls back by list kind. An
    // unmatched tone gives no choice (-1), so its commit leaves the cell as it was.
    const auto it = std::find(items_.begin(), items_.end(), text);
    if (it != items_.end()) {
      listIndex_ = static_cast<int>(it - items_.begin());
    } else if (editor == Editor::TwoWords) {
      listIndex_ = 1;  // a two-word list shows its second word for a text it does not hold
    } else if (editor == Editor::ThreeWords) {
      listIndex_ = threeWordsIndex_;  // the three-word list keeps what it last showed
    } else {
      listIndex_ = -1;
    }
    // This is recorded on every opening, so a matched text becomes the remembered choice for the
    // next unmatched opening.
    if (editor == Editor::ThreeWords) threeWordsIndex_ = listIndex_;
  }
  editor_ = editor;
  editCell_ = at;
  editorChanged();
  return editor_;
}

// Example: Enter on Enc. of a row whose Rx Freq is filled but Tx Freq empty moves to Tx Freq and
// opens the text editor there. On an empty row, any column goes to Rx Freq first.
ChannelGridModel::Editor ChannelGridModel::gridEnter() {
  const GridCell at = cur_;
  if (rxEmpty(at.row) && at.col != kColRxFreq) {
    setCurrent(at.row, kColRxFreq);
  } else if (!rxEmpty(at.row) && cellText(at.row, kColTxFreq).empty() && at.col == kColEnc) {
    setCurrent(at.row, kColTxFreq);
  }
  return BeginCellEdit();
}

// Alias upper-cases a..z only, then checks NameCharTable. Anything at or above 0x80 is rejected
// before the narrowing cast to char.
ChannelGridModel::Editor ChannelGridModel::gridCharacter(char32_t c) {
  const GridCell at = cur_;
  if (at.col == kColAlias) {
    const char32_t upper = c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
    if (upper >= 0x80 || NameCharTable().find(static_cast<char>(upper)) == std::string::npos) return editor_;
    return beginEdit(static_cast<char>(upper));
  }
  // Frequency columns take only digits and "."; the same character on any list column opens
  // nothing.
  if (!(c >= U'0' && c <= U'9') && c != U'.') return editor_;
  if (at.col == kColTxFreq && rxEmpty(at.row)) setCurrent(at.row, kColRxFreq);
  if (cur_.col != kColRxFreq && cur_.col != kColTxFreq) return editor_;
  return beginEdit(static_cast<char>(c));
}

bool ChannelGridModel::commitOpenEditor() {
  if (editor_ == Editor::None) return false;
  if (editor_ == Editor::Text) {
    commitText();
  } else {
    commitList();
  }
  return true;
}

// editor_ is cleared and announced before the rules run, so the view drops the editor before
// rowsChanged and before any out-of-range message.
void ChannelGridModel::commitText() {
  if (editor_ != Editor::Text) return;
  editor_ = Editor::None;
  editorChanged();
  // The rules work on the row the editor was opened on.
  if (!inGrid(editCell_.row, editCell_.col)) return;
  // CommitCellText may rewrite the whole row, so the announcement covers the row rather than one
  // cell. The message callback runs last, after the view already has the row's new texts.
  const bool outOfRange =
      CommitCellText(row(editCell_.row), editCell_.col, editText_, core_.FreqMin, core_.FreqMax, core_.LangCode);
  rowsChanged(editCell_.row, editCell_.row);
  if (outOfRange && outOfRange_) outOfRange_();
}

void ChannelGridModel::commitList() {
  if (editor_ == Editor::None || editor_ == Editor::Text) return;
  editor_ = Editor::None;
  editorChanged();
  // A choice of -1, or one past the list, leaves the cell as it was; setCellText announces the row
  // itself.
  if (listIndex_ >= 0 && listIndex_ < static_cast<int>(items_.size())) {
    setCellText(editCell_.row, editCell_.col, items_[static_cast<size_t>(listIndex_)]);
  }
}

// The cell cannot change while its editor is open, so it still holds the
// text the editor opened on.
void ChannelGridModel::escapeText() {
  if (editor_ == Editor::Text) closeEditor();
}

void ChannelGridModel::closeEditor() {
  if (editor_ == Editor::None) return;
  editor_ = Editor::None;
  editorChanged();
}

// The next cell is taken from the captured edit cell rather than cur_. No move happens when
// TextEnterTarget gives none.
void ChannelGridModel::textEnter() {
  if (editor_ != Editor::Text) return;
  const GridCell at = editCell_;
  commitText();
  if (const std::optional<GridCell> to = TextEnterTarget(at, rowCount())) setCurrent(to->row, to->col);
}

void ChannelGridModel::listEnter() {
  if (editor_ == Editor::None || editor_ == Editor::Text) return;
  const GridCell at = editCell_;
  commitList();
  // Tx Freq emptiness is read after the commit, so the move follows the texts just written.
  if (const std::optional<GridCell> to = ListEnterTarget(at, cellText(at.row, kColTxFreq).empty())) {
    setCurrent(to->row, to->col);
  }
}

// Example: moveRow(-1) on row 5 swaps rows 4 and 5, announces 4..5 and makes row 4 current in the
// same column. On row 1 nothing moves, though the open editor has already been committed.
void ChannelGridModel::moveRow(int delta) {
  commitOpenEditor();
  const GridCell at = cur_;
  const int other = at.row + delta;
  if (at.row < 1 || at.row > rowCount() || other < 1 || other > rowCount()) return;
  std::swap(row(at.row), row(other));
  rowsChanged(std::min(at.row, other), std::max(at.row, other));
  setCurrent(other, at.col);
}

// The row is emptied in place, not removed, so the rows after it keep their channel numbers.
void ChannelGridModel::deleteRow() {
  commitOpenEditor();
  const int r = cur_.row;
  if (r < 1 || r > rowCount()) return;
  row(r) = RowTexts{};
  rowsChanged(r, r);
}

}  // namespace hw
