#pragma once
// DTMF timing (block 60 bytes 5..7 and bit 6 of byte 3) and the side-key
// functions (block 60 bytes 8..11).
#include <cstdint>

namespace lk::features {

inline constexpr int kPreTimeByte = 5;
inline constexpr int kIntervalByte = 6;
inline constexpr int kDurationByte = 7;
inline constexpr int kSideToneBit = 6;

inline constexpr int kPreTimeEntries = 90;    // 50 .. 4500 ms
inline constexpr int kToneTimeEntries = 256;  // 50 .. 6425 ms

// Entry k of the pre-time list, in ms: 50 * (k + 1).
int preTimeMs(int k);
// Entry k of the interval and duration lists, in ms: 50 + 25 * k.
int toneTimeMs(int k);
// The entry a stored code shows as: the code, or the last entry when larger.
int dtmfIndex(std::uint8_t code, int entries);

bool sideToneOn(std::uint8_t byte3);
std::uint8_t withSideTone(std::uint8_t byte3, bool on);

// Side keys: byte 8 key 2 short, 9 key 2 long, 10 key 3 short, 11 key 3 long.
inline constexpr int kSideKeyFirstByte = 8;
inline constexpr int kSideKeyLists = 4;
inline constexpr int kKeyFunctions = 8;
// The entry a stored code shows as: codes without an entry show entry 0.
int keyFunctionIndex(std::uint8_t code);

}  // namespace lk::features
