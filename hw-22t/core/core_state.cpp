/*
 * Resets the memory image to its blank state and tracks unsaved changes by comparing it with a
 * whole-image snapshot.
 */
#include "hw-22t/core/core_state.h"

#include <algorithm>

namespace hw {

namespace {

constexpr std::array<std::uint8_t, 11> kSettingsDefaults{0xA5, 0x00, 0x00, 0x47, 0xFF, 0x02,
                                                         0x02, 0x4E, 0x30, 0x12, 0x5F};
constexpr std::array<std::uint8_t, 11> kSettingsCopyDefaults{0x20, 0xAE, 0xB0, 0x47, 0xFF, 0x02,
                                                             0x02, 0x4E, 0x30, 0x12, 0x5F};

}  // namespace

void ResetMemory(HwCore& core) {
  MemoryImage& mem = core.RadioMemory;
  // The band byte is saved around the fill so that a reset keeps the chosen band.
  const std::uint8_t band = mem[kBandByte];
  mem.fill(0xFF);
  mem[kBandByte] = band;
  // Only 11 bytes of each 16-byte block are written; the last five stay 0xFF.
  std::copy(kSettingsDefaults.begin(), kSettingsDefaults.end(), mem.begin() + kSettingsBlock);
  std::copy(kSettingsCopyDefaults.begin(), kSettingsCopyDefaults.end(), mem.begin() + kSettingsCopy);
  mem[kSettingsTail] = 0x5C;
  std::fill(mem.begin() + kSettingsTail + 1, mem.begin() + kSettingsTail + kRowBytes, 0x00);
}

void TakeSnapshot(HwCore& core) { core.MemorySnapshot = core.RadioMemory; }

// Compares all 4096 bytes.
bool IsModified(const HwCore& core) { return core.RadioMemory != core.MemorySnapshot; }

}  // namespace hw
