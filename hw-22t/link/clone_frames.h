#pragma once
// The bytes of a clone transfer: the frame of every step, the check of every
// reply (and, in a read, where its bytes go), the write copy and the band
// check applied to it. Pure functions over the image and the grid's cells.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "hw-22t/core/core_state.h"
#include "hw-22t/core/freq_codec.h"  // ChannelAddress
#include "hw-22t/core/grid_cells.h"

namespace hw {

using Bytes = std::vector<std::uint8_t>;

inline constexpr int kCloneRead = 0;
inline constexpr int kCloneWrite = 1;
inline constexpr int kReadLastStep = 132;   // 0 entry, 1..131 data, 132 "DONE"
inline constexpr int kWriteLastStep = 117;  // 0 entry, 1..116 data, 117 "DONE"
inline constexpr int kEntryReplyLen = 18;

struct CloneFrame {
  Bytes bytes;
  int expectedLen = 0;  // 0: no reply is awaited
};

int LastStep(int direction);

Bytes EntryWord();  // "VOSKEL"
Bytes EndFrame();   // "DONE"

// The frame of `step` of a read (0..132); steps outside give an empty frame.
CloneFrame ReadFrame(int step);
// The frame of `step` of a write (0..117), data taken from `writeCopy`.
CloneFrame WriteFrame(int step, const MemoryImage& writeCopy);

// The radio's band limits in 0.1 MHz, from bytes 15..18 of the entry reply.
struct BandLimits {
  std::uint16_t low = 0;
  std::uint16_t high = 0;
};
// `reply` holds the 18 bytes of the entry reply.
BandLimits ParseEntryReply(std::span<const std::uint8_t> reply);
// A write goes on only with a band that has room in it.
inline bool UsableBand(BandLimits b) { return b.low < b.high; }

// Judges the last ExpectedLen bytes of a read data step (1..131): first byte
// 06. On acceptance the data go into `image`; a rejected reply stores nothing.
bool AcceptReadReply(int step, std::span<const std::uint8_t> reply, MemoryImage& image);
// A write acknowledgement: exactly the byte 06.
bool AcceptWriteReply(std::span<const std::uint8_t> reply);

// A copy of `image`; when column 1 of every grid row is empty, byte 0xE91 is
// 00 in the copy (working mode VFO).
MemoryImage BuildWriteData(const MemoryImage& image, const ChannelGridCells* grid);
// Erases channels whose receive cell lies outside the band and makes those
// whose transmit cell does simplex, comparing whole MHz with the limits.
void BandCheck(MemoryImage& writeCopy, const ChannelGridCells* grid, BandLimits band);

// label + ":  " + round(100 * value / max) + "%".
std::string ProgressText(const std::string& label, int value, int max);

}  // namespace hw
