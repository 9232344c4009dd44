#pragma once
// The radio-wide function settings as the settings window shows them: one
// list index per list and the VOX-inhibit check box, read from and written to
// the settings block of the memory image.
#include <array>

#include "hw-22t/core/core_state.h"

namespace hw {

inline constexpr int kSetLists = 11;

struct SetFields {
  // Index of each list CboSet(0..10): SQ level, battery save, TOT, scan mode,
  // beep, roger tone, APO, mode, VOX gain, VOX delay, channel display.
  std::array<int, kSetLists> list{};
  bool voxInhibit = false;  // ChkSet(1)
};

// Item count of each list.
int SetListSize(int list);

// The fields from the settings block, with the fall-backs for values a list
// cannot show (SQ >= 10 -> 2, TOT >= 8 -> 3, mode 3 -> 0, VOX gain >= 8 -> 2,
// VOX delay >= 4 -> 1).
SetFields LoadSetFields(const MemoryImage& image);

// Writes the fields into their bits of the settings block (every other bit
// kept), byte 5 also into byte 6, then copies block bytes 5..11 into the
// settings copy.
void SaveSetFields(MemoryImage& image, const SetFields& fields);

}  // namespace hw
