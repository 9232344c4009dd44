#pragma once
// The scan settings, block 22 bytes 0..8: priority mode, priority channel,
// two look-back times, revert channel, dropout delay and TX dwell time.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "lk-t5/features/text_rules.h"

namespace lk::features {

inline constexpr int kScanModeByte = 0;
inline constexpr int kPriorityChannelByte = 1;
inline constexpr int kLookBackAByte = 2;
inline constexpr int kLookBackBByte = 3;
inline constexpr int kRevertByte = 4;
inline constexpr int kDropoutByte = 5;  // 5 low, 6 high
inline constexpr int kDwellByte = 7;    // 7 low, 8 high

inline constexpr int kScanModes = 3;  // 0 none, 1 fixed, 2 selected
inline constexpr int kLookBackEntries = 91;
inline constexpr int kDelayEntries = 301;  // 0 .. 300 s

int scanModeIndex(std::uint8_t code);

// The priority channel shown: 1..16, or 0 for none.
int priorityChannelShown(std::uint8_t code);

// Look-back entry k shows 0.50 + 0.05 k seconds ("0.50" .. "5.00").
std::string lookBackText(int k);
// The entry a stored code shows as: codes above 91 as 90, then one less
// when above 0 (so 0 and 1 both show entry 0, 92..255 show entry 89).
int lookBackIndex(std::uint8_t code);
// The code stored for entry k: 0 for entry 0, else k + 1.
std::uint8_t lookBackCode(int k);

// Revert-channel entries by mode: mode 0 two (codes 0, 1), mode 1 four
// (codes 0..3), mode 2 two (codes 2, 3).
int revertEntries(int mode);
int revertCodeOffset(int mode);
// The entry a stored revert code shows as in `mode`.
int revertIndex(std::uint8_t code, int mode);

// Delays: a 16-bit little-endian count of seconds, shown up to 300.
int delayShown(std::uint8_t low, std::uint8_t high);
std::array<std::uint8_t, 2> delayBytes(int seconds);

// What a change of the priority-channel text stores in fixed mode.
struct PriorityChange {
  bool warn = false;        // out of 1..16: warn, then the text is emptied
  std::uint8_t code = 255;  // the byte stored when not warned
};
PriorityChange priorityChannelChange(std::string_view text);
// Key filter: digits while the trimmed text holds at most one character,
// Backspace always.
char32_t priorityChannelKey(std::string_view current, char32_t key);

}  // namespace lk::features
