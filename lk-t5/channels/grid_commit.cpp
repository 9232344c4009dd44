#include "lk-t5/channels/grid_commit.h"

#include <algorithm>
#include <cstddef>

#include "lk-t5/core/freq_codec.h"

namespace lk {

namespace {

// The receive cell of the row after `row`; the last row stays.
GridCell nextRowStart(int row) { return GridCell{std::min(row + 1, kChannels), kColRxFreq}; }

// The channel is gone: every cell of its row empty, its record 16 x 0xFF.
void emptyRow(RadioImage& image, int channel, RowCells& cells) {
  cells[kColRxFreq].clear();
  cells[kColTxFreq].clear();
  Clear_Chann_Row(image, channel, cells);
}

}  // namespace

void Show_Chann_Row(RadioImage& image, int channel, RowCells& cells, bool chinese) {
  if (!isChannel(channel)) return;
  if (channelEmpty(image, channel)) {
    emptyRow(image, channel, cells);
    return;
  }
  const std::array<std::string, 8> texts = rowTexts(image.block(channel), chinese);
  for (std::size_t c = kColRxFreq; c <= kColScanAdd; ++c) cells[c] = texts[c - kColRxFreq];
}

void Clear_Chann_Row(RadioImage& image, int channel, RowCells& cells) {
  if (!isChannel(channel)) return;
  for (std::size_t c = kColDec; c <= kColScanAdd; ++c) cells[c].clear();
  clearChannel(image, channel);
}

void commitFrequency(RadioImage& image, int channel, RowCells& cells, int col, const std::string& text, CommitBy by,
                     const CommitContext& ctx) {
  if (!isChannel(channel) || (col != kColRxFreq && col != kColTxFreq)) return;
  const bool out = gridOutOfRange(numericValue(text), ctx.rangeLow, ctx.rangeHigh);
  const bool empty = isEmptyText(text);
  const bool enter = by == CommitBy::Enter;
  const auto say = [&ctx](GridPrompt p) {
    if (ctx.prompt) ctx.prompt(p);
  };
  const auto encode = [&](const std::string& t, int first) { return Freq_Text_To_Bcd(image, t, channel, first); };
  const auto show = [&] { Show_Chann_Row(image, channel, cells, ctx.chinese); };

  if (col == kColRxFreq) {
    if (out && empty) {  // deletes the channel
      emptyRow(image, channel, cells);
      return;
    }
    const bool wasEmpty = channelEmpty(image, channel);
    if (out) say(GridPrompt::RxOutOfRange);
    const std::string clamp = gridClampText(ctx.rangeLow);
    cells[kColRxFreq] = out ? clamp : freqTextForm(text);
    // The typed text's own value goes to the codec: the text form only pads,
    // and for texts with inner blanks or leading zeros its padding would
    // read as another number.
    const bool stored = encode(out ? clamp : text, kRxFirst);
    if (stored && wasEmpty) {
      // On leaving, a new channel from a refused text gets the limit as its
      // transmit frequency too; Enter gets there by the simplex copy below.
      if (out && !enter) encode(clamp, kTxFirst);
      Set_Chann_Defaults(image, channel);
    }
    show();
    // Enter makes a channel without transmit frequency simplex.
    if (enter && stored && !isEmptyText(cells[kColRxFreq]) && isEmptyText(cells[kColTxFreq])) {
      cells[kColTxFreq] = cells[kColRxFreq];
      encode(cells[kColTxFreq], kTxFirst);
      show();
    }
    return;
  }

  if (isEmptyText(cells[kColRxFreq])) {
    if (!empty) say(GridPrompt::RxFirst);
    return;
  }
  if (out && !empty) {
    say(GridPrompt::TxOutOfRange);
    const std::string clamp = gridClampText(ctx.rangeLow);
    cells[kColTxFreq] = clamp;
    if (!enter) {
      encode(clamp, kTxFirst);
      show();
      return;
    }
    // Enter also turns the encode tone off.
    cells[kColEnc] = toneText(0, 0, ctx.chinese);
    if (encode(clamp, kTxFirst)) {
      image.set(channel, kEncodeKind, 0);
      image.set(channel, kEncodeIndex, 0);
    } else {
      show();
    }
    return;
  }
  if (out) {
    // An empty text removes the transmit frequency on Enter; leaving keeps it.
    if (!enter) return;
    cells[kColTxFreq].clear();
    cells[kColEnc].clear();
    for (int b = kTxFirst; b < kTxFirst + 4; ++b) image.set(channel, b, 0xFF);
    image.set(channel, kEncodeKind, 0);
    image.set(channel, kEncodeIndex, 0);
    return;
  }
  cells[kColTxFreq] = freqTextForm(text);
  encode(text, kTxFirst);
  show();
}

std::optional<GridCell> textEnterTarget(GridCell at, const RowCells& cells) {
  if (at.col == kColRxFreq) return GridCell{at.row, kColTxFreq};
  if (at.col != kColTxFreq) return std::nullopt;
  if (isEmptyText(cells[kColRxFreq]) && isEmptyText(cells[kColTxFreq])) return nextRowStart(at.row);
  return GridCell{at.row, kColDec};
}

std::optional<GridCell> listEnterTarget(GridCell at, const RowCells& cells) {
  if (at.col == kColDec) return GridCell{at.row, isEmptyText(cells[kColTxFreq]) ? kColBusyLock : kColEnc};
  if (at.col >= kColEnc && at.col <= kColWideNarrow) return GridCell{at.row, at.col + 1};
  if (at.col == kColScanAdd) return nextRowStart(at.row);
  return std::nullopt;
}

}  // namespace lk
