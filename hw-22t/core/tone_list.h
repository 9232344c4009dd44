#pragma once
// The tone texts of the channel and batch windows: none, 50 CTCSS tones and
// 107 DCS codes in normal and inverted polarity.
#include <string>
#include <vector>

namespace hw {

inline constexpr int kToneCount = 265;
inline constexpr int kFirstCtcss = 1;     // 1..50
inline constexpr int kFirstDcs = 51;      // 51..157 normal
inline constexpr int kFirstDcsInv = 158;  // 158..264 inverted (entry k + 107)

// A new list on every call; entry 0 is text 1137 in the language given.
std::vector<std::string> BuildToneList(int langCode);

// The position a channel record stores for list entry `index`: CTCSS k -> k-1,
// DCS k -> k-51, none -> 0; -1 for an index outside the list.
int TonePosition(int index);

}  // namespace hw
