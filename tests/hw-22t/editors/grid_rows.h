#pragma once
// Grid rows the editor tests share.
#include <initializer_list>

#include "hw-22t/core/core_state.h"

namespace gridrows {

// A row with the given texts in columns 1, 2, ...
inline hw::RowTexts row(std::initializer_list<const char*> cells) {
  hw::RowTexts r;
  size_t c = 1;
  for (const char* s : cells) r[c++] = s;
  return r;
}

// A programmed channel, and the same without Tx Freq and Enc.
inline const hw::RowTexts kFull =
    row({"146.52000", "147.12000", "67.0", "D023N", "Low", "Narrow", "No", "Off", "On", "On", "Compand", "AB"});
inline const hw::RowTexts kFullNoTx =
    row({"146.52000", "", "67.0", "", "Low", "Narrow", "No", "Off", "On", "On", "Compand", "AB"});

}  // namespace gridrows
