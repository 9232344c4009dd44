#pragma once
// The HW-22T memory image and the program-wide values beside it. One HwCore
// lives for the whole run (owned by the main window); tests make their own.
#include <array>
#include <cstdint>
#include <string>

#include "platform/grid_cell.h"

namespace hw {

// 4096 bytes, address = 16 * row + column; radio address = 0xA000 + address.
inline constexpr int kMemorySize = 4096;
inline constexpr int kRowBytes = 16;
inline constexpr int kRadioBase = 0xA000;
using MemoryImage = std::array<std::uint8_t, kMemorySize>;

// Areas of the image the program gives a meaning to.
inline constexpr int kChannels = 128;
inline constexpr int kRecordBytes = 14;
inline constexpr int kChannelsPerPage = 18;  // at the start of each even page
inline constexpr int kPageBytes = 512;
inline constexpr int kModelCodeAddr = 0x3D2;  // ModelCode | 0xF0
inline constexpr int kModelUhfAddr = 0x3D6;   // bit 0: 1 UHF, 0 VHF
inline constexpr int kSettingsBlock = 0xE90;  // 16 bytes
inline constexpr int kSettingsCopy = 0xEB0;   // 16 bytes
inline constexpr int kSettingsTail = 0xEC0;   // 16 bytes without meaning
inline constexpr int kBandByte = 0xED8;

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

struct HwCore {
  MemoryImage RadioMemory{};     // all zero until start-up resets it
  MemoryImage MemorySnapshot{};  // written only by TakeSnapshot
  int LangCode = 0;              // 0 English, 1 Chinese
  int ComPort = 1;               // 1..20
  int ChannelCount = kChannels;
  int BandIndex = 0;  // 0..2
  int FreqMin = 0;    // band edges in whole MHz
  int FreqMax = 0;
  int FreqSpan = 0;
  std::string DataFileName = "Untitled.dat";
  int CloneDirection = 0;  // 0 read from the radio, 1 write to it
};

// Every byte 0xFF except the band byte, then the settings defaults.
void ResetMemory(HwCore& core);
// MemorySnapshot := RadioMemory.
void TakeSnapshot(HwCore& core);
// True when any byte of the image differs from the snapshot.
bool IsModified(const HwCore& core);

}  // namespace hw
