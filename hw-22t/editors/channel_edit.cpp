/*
 * Applies the channel grid's commit rules to a row of cell texts: CommitCellText clears, clamps or
 * snaps a typed value and fills the defaults of a new row, while TextEnterTarget and
 * ListEnterTarget give the next current cell after Enter.
 */
#include "hw-22t/editors/channel_edit.h"

#include "hw-22t/core/freq_codec.h"
#include "hw-22t/core/string_table.h"
#include "hw-22t/core/text_ids.h"
#include "platform/numtext.h"

namespace hw {

std::optional<std::string> BandEdgeFor(double v, int freqMin, int freqMax) {
  // Whole MHz times 100000 is the count in 10 Hz units, so 174 becomes 17400000. The comparisons
  // are strict, so a value equal to an edge stays as typed.
  if (v > freqMax) return FormatFreqUnits(static_cast<std::int64_t>(freqMax) * 100000);
  if (v < freqMin) return FormatFreqUnits(static_cast<std::int64_t>(freqMin) * 100000);
  return std::nullopt;
}

bool CommitCellText(RowTexts& row, int col, const std::string& text, int freqMin, int freqMax, int langCode) {
  // Columns outside Rx Freq to Alias are left unchanged; the alias is stored as typed and never
  // reported out of range.
  if (col < kColRxFreq || col > kColAlias) return false;
  if (col == kColAlias) {
    row[static_cast<size_t>(col)] = text;
    return false;
  }
  if (text.empty()) {
    if (col == kColRxFreq) {
      for (int c = kColRxFreq; c <= kColAlias; ++c) row[static_cast<size_t>(c)].clear();
    } else {
      row[kColTxFreq].clear();
      row[kColEnc].clear();
    }
    return false;
  }
  // The text is read once: its value decides the edge or the raster point.
  const double typed = numtext::readNumber(text);
  const std::optional<std::string> edge = BandEdgeFor(typed, freqMin, freqMax);
  // A value beyond the band takes the edge unsnapped; any other is snapped against the row's
  // receive text.
  const std::string value = edge ? *edge : SnapFreq(col, row[kColRxFreq], typed);
  const auto t = [langCode](int n) { return ResText(n, langCode); };
  // An empty Dec. marks a new row: its first Rx commit copies the value to Tx and fills the
  // defaults, and later Rx commits leave Tx alone.
  if (col == kColRxFreq && row[kColDec].empty()) {
    row[kColTxFreq] = value;
    row[kColDec] = row[kColEnc] = t(kText1137None);
    row[kColTxPower] = t(kText1147High);
    row[kColWideNarrow] = t(kText1145Wide);
    row[kColScanAdd] = t(kText1151Yes);
    for (int c = kColBeatShift; c <= kColOption; ++c) row[static_cast<size_t>(c)] = t(kText1150Off);
  }
  if (col == kColTxFreq && row[kColEnc].empty()) row[kColEnc] = t(kText1137None);
  row[static_cast<size_t>(col)] = value;
  return edge.has_value();
}

std::optional<GridCell> TextEnterTarget(GridCell at, int rowCount) {
  if (at.col == kColRxFreq) return GridCell{at.row, kColTxFreq};
  if (at.col == kColTxFreq) return GridCell{at.row, kColDec};
  // Rows are 1-based, so Alias on row rowCount stays put.
  if (at.col == kColAlias && at.row < rowCount) return GridCell{at.row + 1, kColRxFreq};
  return std::nullopt;
}

std::optional<GridCell> ListEnterTarget(GridCell at, bool txEmpty) {
  if (at.col == kColDec) return GridCell{at.row, txEmpty ? kColTxPower : kColEnc};
  // Option, the last list column, moves on to Alias.
  if (at.col < kColAlias) return GridCell{at.row, at.col + 1};
  return std::nullopt;
}

}  // namespace hw
