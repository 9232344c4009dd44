#pragma once
// Batch channel generation: the rows that the batch window's Apply writes
// into the channel grid, worked out from the window's entries. Frequencies
// are computed in exact 10 Hz units; receive values, steps and offsets snap
// to the nearer of the two rasters, transmit values to the raster of their
// channel's receive frequency.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hw-22t/core/grid_cells.h"
#include "hw-22t/editors/channel_codec.h"

namespace hw {

// Members of the batch window's option lists and the grid column each fills.
inline constexpr int kBatchOptionMembers = 9;  // members 4 and 5 are unused
int BatchOptionColumn(int member);             // 0 for the unused members
// The item texts of option list `member` in the order the list shows them:
// 0 Wide/Narrow, 1 Yes/No, 2 High/Low, 3 On/Off, 6 Off/shift 1/shift 2,
// 7 On/Off, 8 Off/Compand/Scramble.
std::vector<std::string> BatchOptionTexts(int member, int langCode);

struct BatchParams {
  int from = 1;  // BatchFrom, BatchTo
  int to = kChannels;
  std::string rxStart;    // MHz
  std::string rxStepKhz;  // kHz
  int rxDir = 1;          // +1 up, -1 down
  int txMode = 0;         // 0 same as receive, 1 offset, 2 own start and step
  std::string txOffset;   // MHz
  int offsetSign = 1;
  std::string txStart;
  std::string txStepKhz;
  int txDir = 1;
  int decPos = 0;  // 0..264
  std::string decInterval;
  int decDir = 1;
  bool decRandom = false;
  int encMode = 0;  // 0 same as decode, 1 own start
  int encPos = 0;
  std::string encInterval;
  int encDir = 1;
  bool encRandom = false;
  std::array<int, kBatchOptionMembers> options{};  // selected item per member
  std::string alias;
  int freqMin = 134;  // band edges, whole MHz
  int freqMax = 176;
  int channelCount = kChannels;
};

struct BatchRow {
  int channel;
  RowTexts cells;  // columns 1..12
};

// A uniform draw from 0..264.
using TonePick = std::function<int()>;

// The rows for channels from..to (clamped to 1..channelCount, none when the
// range is empty), with the texts of langCode.
std::vector<BatchRow> GenerateBatch(const BatchParams& params, int langCode, const TonePick& pick);

// Snapping in 10 Hz units: the nearer of the 5 kHz and 6.25 kHz points (a tie
// to 5 kHz), and the point on the raster of a receive frequency (6.25 kHz
// when it is not a multiple of 500).
std::int64_t SnapNearest(std::int64_t units);
std::int64_t SnapToRasterOf(std::int64_t units, std::int64_t rxUnits);

}  // namespace hw
