#pragma once
// The HW-22T memory image and the program-wide values beside it. One HwCore
// lives for the whole run (owned by the main window); tests make their own.
#include <array>
#include <cstdint>
#include <string>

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
