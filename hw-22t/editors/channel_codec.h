#pragma once
// The channel record codec: one 14-byte channel record of the memory image
// and the twelve cell texts of its grid row, in either language. The grid's
// load and store are loops over DecodeChannel and EncodeChannel.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "hw-22t/core/core_state.h"

namespace hw {

inline constexpr int kGridCols = kColAlias + 1;  // column 0 holds the channel number
// Cell texts of one row; index = grid column, entry 0 unused by the codec.
using RowTexts = std::array<std::string, kGridCols>;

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

// Fills cells 1-12 of channel n (1..128) from its record, with the texts of
// langCode. Sets core.FreqStep. An empty record gives twelve empty texts.
// The grid pointer of the core is untouched after the call.
RowTexts DecodeChannel(HwCore& core, int n, int langCode);

// Stores cells 1-12 of a row into the record of channel n, comparing word
// cells with the texts of langCode. Channels outside 1..128 are ignored.
// Only the 14 bytes of the record change.
void EncodeChannel(HwCore& core, int n, const RowTexts& row, int langCode);

// A count of 10 Hz units as DecodeChannelFreq gives it, parsed ("" or junk
// gives nullopt-like false).
bool ParseUnits(const std::string& text, std::int64_t& units);

}  // namespace hw
