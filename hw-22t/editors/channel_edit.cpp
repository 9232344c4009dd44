#include "hw-22t/editors/channel_edit.h"

#include "hw-22t/core/freq_codec.h"
#include "hw-22t/core/string_table.h"
#include "hw-22t/core/text_ids.h"
#include "platform/numtext.h"

namespace hw {

namespace {

constexpr int kLastCol = kGridCols - 1;

}  // namespace

std::optional<std::string> BandEdgeFor(const std::string& text, int freqMin, int freqMax) {
  const double v = numtext::readNumber(text);
  if (v > freqMax) return FormatFreqUnits(static_cast<std::int64_t>(freqMax) * 100000);
  if (v < freqMin) return FormatFreqUnits(static_cast<std::int64_t>(freqMin) * 100000);
  return std::nullopt;
}

bool CommitCellText(RowTexts& row, int col, const std::string& text, int freqMin, int freqMax, int langCode) {
  if (col < 1 || col > kLastCol) return false;
  if (col == kLastCol) {
    row[static_cast<size_t>(col)] = text;
    return false;
  }
  if (text.empty()) {
    if (col == 1) {
      for (int c = 1; c <= kLastCol; ++c) row[static_cast<size_t>(c)].clear();
    } else {
      row[2].clear();
      row[4].clear();
    }
    return false;
  }
  const std::optional<std::string> edge = BandEdgeFor(text, freqMin, freqMax);
  const std::string value = edge ? *edge : SnapFreqInColumn(col, row[1], text);
  const auto t = [langCode](int n) { return ResText(n, langCode); };
  if (col == 1 && row[3].empty()) {
    row[2] = value;
    row[3] = row[4] = t(kText1137None);
    row[5] = t(kText1147High);
    row[6] = t(kText1145Wide);
    row[7] = t(kText1151Yes);
    for (size_t c = 8; c <= 11; ++c) row[c] = t(kText1150Off);
  }
  if (col == 2 && row[4].empty()) row[4] = t(kText1137None);
  row[static_cast<size_t>(col)] = value;
  return edge.has_value();
}

std::optional<GridCell> TextEnterTarget(GridCell at, int rowCount) {
  if (at.col == 1) return GridCell{at.row, 2};
  if (at.col == 2) return GridCell{at.row, 3};
  if (at.col == kLastCol && at.row < rowCount) return GridCell{at.row + 1, 1};
  return std::nullopt;
}

std::optional<GridCell> ListEnterTarget(GridCell at, bool txEmpty) {
  if (at.col == 3) return GridCell{at.row, txEmpty ? 5 : 4};
  if (at.col < kLastCol) return GridCell{at.row, at.col + 1};
  return std::nullopt;
}

}  // namespace hw
