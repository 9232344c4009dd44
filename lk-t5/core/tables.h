#pragma once
// Tone, model and band tables, and applying a band.
#include <array>
#include <cstdint>
#include <string>

#include "lk-t5/core/radio_image.h"

namespace lk {

inline constexpr int Tone_Last_N = 155;   // last normal-polarity entry
inline constexpr int Tone_Last = 260;     // last entry
inline constexpr int kToneEntries = 301;  // 261..300 are empty

// Tone_Table entry i (0..300) with its exact blank padding; "" outside 0..260.
const std::string& Tone_Table(int index);

inline constexpr int kModelNames = 7;
const std::array<std::string, kModelNames>& Model_Names();

inline constexpr int kBands = 5;  // rows 0..4 are offered; rows 5, 6 stay 0
struct BandEdges {
  int low;
  int high;
};
BandEdges Band_Table(int row);  // {0,0} for rows outside 0..4

// Range_Low/Range_High and Band_Min_MHz/Band_Max_MHz from row Band_Index:
// all four are the row's lower and upper edge as they stand (Range_High is
// the upper edge itself, e.g. 174 for 136-174).
void Build_Model_Band_Table(LkCore& core);

// " 136- 174": the band list item of row k.
std::string bandItemText(int k);
// " 400-- 470 MHZ": status-bar panel 7 for the given limits.
std::string rangePanelText(double low, double high);

// Applies band k as the Model window does: limits, Band_Index, Range_High+1
// and the band edges into Range_Block bytes 0..3. Returns the panel-7 text.
// A k outside 0..4 changes nothing and returns "".
std::string applyBand(LkCore& core, int k);

// Writes whole-MHz limits into Range_Block bytes 0..3 (100 kHz digit 0).
// Limits outside 0..999 do not fit the four digits: nothing is written and
// the result is false.
bool writeBandEdges(RadioImage& image, int lowMhz, int highMhz);

}  // namespace lk
