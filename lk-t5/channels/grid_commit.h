#pragma once
// The commit rules of the channel grid's editors, without widgets: how a row
// is drawn from its record, what a committed frequency does to the record and
// the row, and where Enter moves the current cell after a commit. The grid
// model keeps when a commit happens.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "lk-t5/channels/channel_record.h"
#include "platform/grid_cell.h"

namespace lk {

// A cell of the channel grid: row 1..16 (the channel), column a GridColumn.
using GridCell = platform::GridCell;

// The texts of one grid row, by column.
using RowCells = std::array<std::string, kGridColumns>;

enum class GridPrompt { RxOutOfRange, TxOutOfRange, RxFirst };

// Draws row `cells` (columns 1..8) from record `channel`: an empty record
// empties the frequency cells and is cleared (Clear_Chann_Row). The grid
// draws a row by this after its load, on each activation, after Clear and
// after every accepted frequency.
void Show_Chann_Row(RadioImage& image, int channel, RowCells& cells, bool chinese);
// Empties the tone and flag cells (columns 3..8) and sets the record to
// 16 x 0xFF; with the frequency cells emptied too, this deletes a channel.
void Clear_Chann_Row(RadioImage& image, int channel, RowCells& cells);

// How a typed frequency is committed: by Enter in the text box, or by the
// current cell leaving the cell the text box is open over.
enum class CommitBy { Enter, Leaving };

// What a commit reads besides its row: the working range (low accepted, high
// refused), the language, and the message it shows, which returns when the
// message is closed.
struct CommitContext {
  double rangeLow = 0;
  double rangeHigh = 0;
  bool chinese = false;
  std::function<void(GridPrompt)> prompt;
};

// Commits `text` typed into column kColRxFreq or kColTxFreq of `channel`'s
// row into its record and its cells; another column changes nothing.
// A text out of range becomes the lower limit after its message; an empty
// receive text deletes the channel; a receive text creates an empty channel
// with the defaults; a transmit text of a row without receive frequency is
// refused with its message. Enter and leaving differ: Enter makes a row
// without transmit frequency simplex, while leaving gives only a new channel
// from a refused text the lower limit both ways; an empty transmit text
// removes the transmit frequency on Enter and changes nothing on leaving; a
// refused transmit text turns the encode tone off on Enter and keeps it on
// leaving.
void commitFrequency(RadioImage& image, int channel, RowCells& cells, int col, const std::string& text, CommitBy by,
                     const CommitContext& ctx);

// The cell Enter moves to after committing the text box over `at` in a row
// that now shows `cells`: receive to transmit; transmit to the decode list,
// or to the next row's receive cell (row 16 stays) when the row has neither
// frequency. nullopt for another column.
std::optional<GridCell> textEnterTarget(GridCell at, const RowCells& cells);
// The same for the list box: decode to encode, or past it to busy lock when
// the row has no transmit frequency; encode to width each to the next; scan
// add to the next row's receive cell (row 16 stays). nullopt for another
// column.
std::optional<GridCell> listEnterTarget(GridCell at, const RowCells& cells);

}  // namespace lk
