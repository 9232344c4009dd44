#pragma once
// The model dialog's table: each pair of model (VHF, UHF) and frequency range
// is one model code 0..12.
#include <array>
#include <string>
#include <vector>

#include "hw-22t/core/band.h"
#include "hw-22t/core/core_state.h"

namespace hw {

inline constexpr int kModelCodeCount = 13;
inline constexpr int kBandNameCount = 13;
inline constexpr const char* kModelNames[2] = {"HW-22T(VHF)", "HW-22T(UHF)"};

// BandNames item 1..13 ("136 - 150(MHz)" ...); "" outside.
std::string BandName(int item);

struct ModelCodeRow {
  int modelItem;   // 0 VHF, 1 UHF
  int rangeIndex;  // index in that model's range list
};
const std::array<ModelCodeRow, kModelCodeCount>& ModelCodeTable();

// The range list of a model item: BandNames 1..4 for item 0, 5..13 for any
// other item.
std::vector<std::string> ModelRanges(int modelItem);

// What the dialog shows for a starting code: the model item, its ranges and
// the selected range. A code outside 0..12 shows UHF "400 - 470(MHz)".
struct ModelFace {
  int modelItem = 0;
  std::vector<std::string> ranges;
  int rangeIndex = 0;
};
ModelFace RefreshModelFace(int code);

// The code of a selection: a model item other than 0 or 1 (typed text) counts
// as UHF, a range index outside the list as the list's last entry.
int ModelCodeFromSelection(int modelItem, int rangeIndex);

// The image bytes of a model code: 0x3D2 := code | 0xF0, bit 0 of 0x3D6 := 1
// for UHF (codes 4..12), its other bits kept.
void WriteModelCode(MemoryImage& image, int code);

// A confirmed model change: the code into the image, ReadBand, ResetMemory.
// The caller then has the channel window reload and shown with its mark set.
void ApplyModelChange(HwCore& core, BandView& view, int code);

}  // namespace hw
