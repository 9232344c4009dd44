#pragma once
// Channel record places and the frequency codec of the channel records.
// Inside the codec a frequency is a whole number of 10 Hz units; the counts of
// a record are read unsigned and computed in 64 bits, so no record from a
// file, the radio or the memory map can overflow it.
#include <cstdint>
#include <string>
#include <string_view>

#include "hw-22t/core/core_state.h"

namespace hw {

// Image address of channel n (1..128): 512 * ((n-1) div 18) + 14 * ((n-1) mod 18).
// -1 for a channel number outside 1..128.
int ChannelAddress(int n);

// The frequency codec works on one record of `m` with the raster step
// `step` (500 or 625, in 10 Hz units) and the receive text `rxText` that the
// channel's row shows (MHz); the transmit side counts from it.
//
// "Rx": "" for an empty record (byte 0 = 0xFF), else the decimal count of
// 100 kHz followed by the remainder (byte 2 bits 4-0 times step) written with
// at least four digits. "Tx": rxText moved by the offset in bytes 3-5
// (direction 10 minus, 01 plus, 11 and 00 none); never empty. Any other
// `which`, or a channel outside 1..128, gives "".
std::string DecodeChannelFreq(const MemoryImage& m, int n, std::string_view which, int step, std::string_view rxText);

// Writes a frequency text (MHz) into channel n: "Rx" writes bytes 0-2 (bits
// 7-5 of byte 2 kept), any other `which` the offset in bytes 3-5 against
// rxText (bit 5 of byte 5 kept; a simplex channel stores the count 10 under
// direction 11). A value whose 100 kHz count does not fit the record's 16 bits
// (or a negative receive frequency) writes nothing; a step of 0 leaves the
// remainder out.
void EncodeChannelFreq(MemoryImage& m, int n, std::string_view which, std::string_view text, int step,
                       std::string_view rxText);

// Moves a typed frequency onto the raster chosen by the column `col` it is
// typed in: Rx Freq the nearer of the 5 kHz and 6.25 kHz points (a tie goes
// to 5 kHz), Tx Freq the raster of the row's receive text rxText; formatted
// "0.00000". In any other column the text comes back unchanged.
std::string SnapFreq(int col, std::string_view rxText, std::string_view text);
// The same for a frequency typed in Rx Freq or Tx Freq and already read as a
// number of MHz.
std::string SnapFreq(int col, std::string_view rxText, double mhz);

// A whole number of 10 Hz units as MHz with five decimals ("146.52500").
std::string FormatFreqUnits(std::int64_t units);

// value * 100000 rounded to whole 10 Hz units, an exact half to the even
// number; values beyond about 9e15 units are held at that bound.
std::int64_t FreqTextUnits(std::string_view text);

}  // namespace hw
