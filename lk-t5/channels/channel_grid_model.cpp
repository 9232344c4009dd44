#include "lk-t5/channels/channel_grid_model.h"

#include <algorithm>
#include <cctype>

#include "lk-t5/core/freq_codec.h"
#include "platform/numtext.h"

namespace lk {

std::string gridPromptText(GridPrompt prompt, bool chinese) {
  switch (prompt) {
    case GridPrompt::RxOutOfRange: return chinese ? "接收频率超出范围 ！" : "Over the range of receive frequency .";
    case GridPrompt::TxOutOfRange: return chinese ? "发射频率超出范围 ！" : "Over the range of transmit frequency .";
    case GridPrompt::RxFirst: return chinese ? "请先输入接收频率 ！" : "Please input the receive frequency in advance.";
  }
  return {};
}

ChannelGridModel::ChannelGridModel(LkCore& core, Prompt prompt) : core_(core), prompt_(std::move(prompt)) {}

const std::string& ChannelGridModel::cell(int row, int col) const {
  static const std::string kNone;
  if (row < 1 || row > kRows || col < 0 || col >= kGridColumns) return kNone;
  return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col)];
}

void ChannelGridModel::setCell(int row, int col, std::string text) {
  if (row < 1 || row > kRows || col < 0 || col >= kGridColumns) return;
  cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col)] = std::move(text);
}

void ChannelGridModel::fillNumbers() {
  for (int r = 1; r <= kRows; ++r) setCell(r, 0, numtext::writeNumber(r));
}

void ChannelGridModel::Show_Chann_Row(int r) {
  if (!isChannel(r)) return;
  if (channelEmpty(core_.Radio_Data, r)) {
    setCell(r, 1, {});
    setCell(r, 2, {});
    Clear_Chann_Row(r);
    return;
  }
  const std::array<std::string, 8> texts = rowTexts(core_.Radio_Data.block(r), chinese());
  for (int c = 1; c <= 8; ++c) setCell(r, c, texts[static_cast<std::size_t>(c - 1)]);
}

void ChannelGridModel::showAllRows() {
  for (int r = 1; r <= kRows; ++r) Show_Chann_Row(r);
}

void ChannelGridModel::Clear_Chann_Row(int r) {
  if (!isChannel(r)) return;
  for (int c = 3; c <= 8; ++c) setCell(r, c, {});
  clearChannel(core_.Radio_Data, r);
}

void ChannelGridModel::clearAll() {
  for (int r = 1; r <= kRows; ++r) {
    clearChannel(core_.Radio_Data, r);
    Show_Chann_Row(r);
  }
  closeEditors();
}

bool ChannelGridModel::activate() {
  const bool stale = editorStale();
  if (stale) closeEditors();
  showAllRows();
  return stale;
}

void ChannelGridModel::closeEditors() {
  editor_ = Editor::None;
  over_ = {};
  committed_ = false;
  textBox_.clear();
  comboText_.clear();
}

bool ChannelGridModel::outOfRange(double v) const { return gridOutOfRange(v, core_.Range_Low, core_.Range_High); }

bool ChannelGridModel::encode(const std::string& text, int row, int first) {
  return Freq_Text_To_Bcd(core_.Radio_Data, text, row, first);
}

ChannelGridModel::Editor ChannelGridModel::Show_Cell_Editor(GridCell cur) {
  if (!isChannel(cur.row) || cur.col < 0 || cur.col >= kGridColumns) return editor_;
  comboLast_ = cell(cur);
  if (cur.col == 1 || cur.col == 2) {
    editor_ = Editor::Text;
    over_ = cur;
    openedOn_ = core_.imageGeneration;
    committed_ = false;
    textBox_ = cell(cur);
    comboText_.clear();
    return editor_;
  }
  if (cur.col == 0 || isEmptyText(cell(cur.row, 1))) return editor_;
  // A channel without transmit frequency has no encode tone to choose.
  if (cur.col == 4 && isEmptyText(cell(cur.row, 2))) {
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
    return std::equal(item.begin(), item.end(), named.begin(), named.end(), [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
  };
  const auto it = std::find_if(items_.begin(), items_.end(), sameText);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

bool ChannelGridModel::textKeyPasses(bool backspace) const { return backspace || charCount(trimmed(textBox_)) <= 9; }

std::optional<GridCell> ChannelGridModel::textBoxEnter() {
  if (editor_ != Editor::Text || !textKeyPasses(false)) return std::nullopt;
  if (editorStale()) {
    closeEditors();
    return std::nullopt;
  }
  const int r = over_.row;
  const std::string t = textBox_;
  const double v = numericValue(t);
  const bool out = outOfRange(v);
  const bool empty = isEmptyText(t);
  committed_ = true;

  if (over_.col == 1) {
    const bool wasEmpty = channelEmpty(core_.Radio_Data, r);
    bool stored = true;
    if (out && !empty) {
      prompt_(GridPrompt::RxOutOfRange);
      const std::string clamp = gridClampText(core_.Range_Low);
      setCell(r, 1, clamp);
      stored = encode(clamp, r, kRxFirst);
      if (stored && wasEmpty) Set_Chann_Defaults(core_.Radio_Data, r);
      Show_Chann_Row(r);
    } else if (out) {
      setCell(r, 1, {});
      setCell(r, 2, {});
      Clear_Chann_Row(r);
    } else {
      setCell(r, 1, freqTextForm(t));
      // The typed text's own value goes to the codec: the text form only
      // pads, and for texts with inner blanks or leading zeros its padding
      // would read as another number.
      stored = encode(t, r, kRxFirst);
      if (stored && wasEmpty) Set_Chann_Defaults(core_.Radio_Data, r);
      Show_Chann_Row(r);
    }
    // A channel without transmit frequency becomes simplex.
    if (stored && !isEmptyText(cell(r, 1)) && isEmptyText(cell(r, 2))) {
      setCell(r, 2, cell(r, 1));
      encode(cell(r, 2), r, kTxFirst);
      Show_Chann_Row(r);
    }
    textBox_ = cell(r, 1);
    return GridCell{r, 2};
  }

  // Transmit column.
  if (isEmptyText(cell(r, 1))) {
    if (!empty) {
      prompt_(GridPrompt::RxFirst);
      textBox_.clear();
    }
  } else if (out && !empty) {
    prompt_(GridPrompt::TxOutOfRange);
    const std::string clamp = gridClampText(core_.Range_Low);
    setCell(r, 2, clamp);
    setCell(r, 4, toneText(0, 0, chinese()));
    if (encode(clamp, r, kTxFirst)) {
      core_.Radio_Data.set(r, kEncodeKind, 0);
      core_.Radio_Data.set(r, kEncodeIndex, 0);
    } else {
      Show_Chann_Row(r);
    }
  } else if (out) {
    setCell(r, 2, {});
    setCell(r, 4, {});
    for (int b = kTxFirst; b < kTxFirst + 4; ++b) core_.Radio_Data.set(r, b, 0xFF);
    core_.Radio_Data.set(r, kEncodeKind, 0);
    core_.Radio_Data.set(r, kEncodeIndex, 0);
  } else {
    setCell(r, 2, freqTextForm(t));
    encode(t, r, kTxFirst);
    Show_Chann_Row(r);
  }
  textBox_ = cell(r, 2);
  if (isEmptyText(cell(r, 1)) && isEmptyText(cell(r, 2))) return GridCell{std::min(r + 1, kRows), 1};
  return GridCell{r, 3};
}

void ChannelGridModel::leaveCell(GridCell left) {
  // What an editor over a replaced image holds belongs to the old image.
  if (editorStale()) {
    closeEditors();
    return;
  }
  if (editor_ == Editor::Text && over_ == left && !committed_ && isChannel(left.row)) {
    const int r = left.row;
    const std::string t = textBox_;
    const double v = numericValue(t);
    const bool out = outOfRange(v);
    const bool empty = isEmptyText(t);
    if (left.col == 1) {
      const bool wasEmpty = channelEmpty(core_.Radio_Data, r);
      if (out && !empty) {
        prompt_(GridPrompt::RxOutOfRange);
        const std::string clamp = gridClampText(core_.Range_Low);
        setCell(r, 1, clamp);
        if (encode(clamp, r, kRxFirst) && wasEmpty) {
          encode(clamp, r, kTxFirst);
          Set_Chann_Defaults(core_.Radio_Data, r);
        }
        Show_Chann_Row(r);
      } else if (out) {
        setCell(r, 1, {});
        setCell(r, 2, {});
        Clear_Chann_Row(r);
      } else {
        setCell(r, 1, freqTextForm(t));
        if (encode(t, r, kRxFirst) && wasEmpty) Set_Chann_Defaults(core_.Radio_Data, r);
        Show_Chann_Row(r);
      }
    } else if (left.col == 2) {
      if (isEmptyText(cell(r, 1)) && !empty) {
        prompt_(GridPrompt::RxFirst);
        textBox_.clear();
      } else if (out && !empty) {
        prompt_(GridPrompt::TxOutOfRange);
        const std::string clamp = gridClampText(core_.Range_Low);
        setCell(r, 2, clamp);
        encode(clamp, r, kTxFirst);
        Show_Chann_Row(r);
      } else if (!out) {
        setCell(r, 2, freqTextForm(t));
        encode(t, r, kTxFirst);
        Show_Chann_Row(r);
      }
      // An empty transmit entry changes nothing on leaving.
    }
  }
  if (editor_ == Editor::Combo && over_ == left) setCell(left.row, left.col, comboText_);
  closeEditors();
}

void ChannelGridModel::comboGotFocus() {
  if (editor_ == Editor::Combo) comboLast_ = comboText_;
}

void ChannelGridModel::comboTyped() {
  if (editor_ == Editor::Combo) comboText_ = comboLast_;
}

void ChannelGridModel::chooseItem(int position) {
  if (editor_ != Editor::Combo || position < 0 || position >= static_cast<int>(items_.size())) return;
  if (!applyGridChoice(core_.Radio_Data, over_.row, over_.col, position)) return;
  comboText_ = items_[static_cast<std::size_t>(position)];
  comboLast_ = comboText_;
}

std::optional<GridCell> ChannelGridModel::comboEnterTarget() const {
  if (editor_ != Editor::Combo) return std::nullopt;
  const int r = over_.row;
  const int c = over_.col;
  if (c == 3) return GridCell{r, isEmptyText(cell(r, 2)) ? 5 : 4};
  if (c >= 4 && c <= 7) return GridCell{r, c + 1};
  if (c == 8) return GridCell{std::min(r + 1, kRows), 1};
  return std::nullopt;
}

}  // namespace lk
