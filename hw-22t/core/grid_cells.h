#pragma once
// The channel window's grid as the rest of the program sees it, without any
// widget: its columns, the texts of a row, and the cells that the clone
// frames read.
#include <array>
#include <string>

#include "platform/grid_cell.h"

namespace hw {

// Cell texts of the channel window's grid, as the clone frames need them.
// The grid's model implements it; no widget is needed for either.
class ChannelGridCells {
 public:
  virtual ~ChannelGridCells() = default;
  // The text of cell (row, col); "" for an empty cell or one outside the grid.
  virtual std::string cellText(int row, int col) const = 0;
};

// clang-format off
// The columns of the channel grid; each value is the column's number (0 the
// channel number, 1 Rx Freq ... 12 Alias).
enum GridColumn : int {
  kColChannel, kColRxFreq, kColTxFreq, kColDec, kColEnc, kColTxPower, kColWideNarrow,
  kColScanAdd, kColBeatShift, kColBcl, kColVox, kColOption, kColAlias,
};
static_assert(kColAlias == 12);
inline constexpr int kGridCols = kColAlias + 1;  // column 0 holds the channel number
// Cell texts of one row; index = grid column, entry 0 unused by the codec.
using RowTexts = std::array<std::string, kGridCols>;
// clang-format on

// Row and column of a cell of the channel grid.
using GridCell = platform::GridCell;

}  // namespace hw
