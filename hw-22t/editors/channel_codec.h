#pragma once
// The channel record codec: one 14-byte channel record of the memory image
// and the twelve cell texts of its grid row, in either language. The grid's
// load and store are loops over DecodeChannel and EncodeChannel.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "hw-22t/core/core_state.h"
#include "hw-22t/core/grid_cells.h"

namespace hw {

enum class Raster { Khz5, Khz625 };
// Step in 10 Hz units: 500 or 625.
int RasterStep(Raster raster);
// The raster of a record's byte 9 (bits 7-5: 0, 2, 4 are 6.25 kHz).
Raster RecordRaster(std::uint8_t byte9);

// The 41 name characters by code (0-9, "-", A-Z, "*", "+", "_", space).
const std::string& NameCharTable();
// Code of a name character, 63 when it is not in the table.
int NameCharCode(char c);

// The texts of the word columns 5 to 11 in the order the in-cell lists show
// them (5: High, Mid, Low; 6: Wide, Narrow; 7: No, Yes; 8: Off, shift 1,
// shift 2; 9, 10: Off, On; 11: Off, Compand, Scramble). Empty for other columns.
std::vector<std::string> ColumnChoices(int col, int langCode);

// The raster step (10 Hz units) of channel n's record in `m`, as its byte 9
// gives it; 500 for a channel outside 1..128.
int ChannelRasterStep(const MemoryImage& m, int n);

// Fills cells 1-12 of channel n (1..128) from its record in `m`, with the
// texts of langCode. An empty record gives twelve empty texts.
RowTexts DecodeChannel(const MemoryImage& m, int n, int langCode);

// Stores cells 1-12 of a row into the record of channel n in `m`, comparing
// word cells with the texts of langCode; the record's raster is the one both
// frequencies lie on, else the receive frequency's. Channels outside 1..128
// are ignored. Only the 14 bytes of the record change.
void EncodeChannel(MemoryImage& m, int n, const RowTexts& row, int langCode);

}  // namespace hw
