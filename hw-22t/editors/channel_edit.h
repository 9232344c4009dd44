#pragma once
// The commit rules of the channel grid's editors, without widgets: what a
// committed text does to its row, and where Enter moves the current cell
// after a commit. The window keeps when a commit happens.
#include <optional>
#include <string>

#include "hw-22t/core/core_state.h"
#include "hw-22t/core/grid_cells.h"
#include "hw-22t/editors/channel_codec.h"

namespace hw {

// The band edge (whole MHz, "0.00000") that replaces a frequency (the value
// a typed text reads as, MHz) beyond freqMin..freqMax (the edges themselves
// are inside); nullopt for a frequency within the band.
std::optional<std::string> BandEdgeFor(double mhz, int freqMin, int freqMax);

// Commits `text` from the text editor into column col (1 Rx Freq, 2 Tx Freq,
// 12 Alias) of `row`. An empty Rx Freq clears the row, an empty Tx Freq
// clears Tx Freq and Enc.; a frequency beyond the band becomes the nearer
// edge, any other is snapped by its column (Rx: the nearer of the 5 kHz and
// 6.25 kHz points, Tx: the raster of the row's Rx Freq). A new row (empty
// Dec.) committed in Rx Freq takes the same Tx Freq and the default word
// cells in langCode; a Tx Freq without an Enc. takes "None". Returns true
// when the value was beyond the band, so the out-of-range message is due.
bool CommitCellText(RowTexts& row, int col, const std::string& text, int freqMin, int freqMax, int langCode);

// The cell Enter moves to after committing the text editor over `at`
// (Rx to Tx, Tx to Dec., Alias to the next row's Rx); nullopt when it stays
// (any other column, or Alias of the last of rowCount rows).
std::optional<GridCell> TextEnterTarget(GridCell at, int rowCount);
// The same after a list editor: Dec. moves to Enc., or past it to TX Power
// when the row's Tx Freq is empty; any other list column to the next one.
std::optional<GridCell> ListEnterTarget(GridCell at, bool txEmpty);

}  // namespace hw
