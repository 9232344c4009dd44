#pragma once
// Frequency-window flags and the working-range search over channels 1..16.
#include <cstdint>

#include "lk-t5/core/radio_image.h"

namespace lk {

struct FreqWindow {
  std::int64_t low;
  std::int64_t high;
};  // 10 Hz units, inclusive
inline constexpr int kFreqWindows = 19;
FreqWindow Freq_Windows(int index);

// Rewrites byte 13 of each channel: receive pass sets 0/1 where bytes 0..3
// hold no 0xFF, transmit pass ORs in 2 where bytes 4..7 hold no 0xFF.
void Flag_Window_Channels(RadioImage& image);

// First channel (1..16) whose whole-MHz receive or transmit frequency lies
// outside the whole-MHz limits of Range_Block; 0 when none. A channel takes
// part when its byte 0 is not 0xFF; its transmit side counts when none of
// bytes 4..7 is 0xFF.
int Find_Chann_Out_Of_Range(const RadioImage& image);

}  // namespace lk
