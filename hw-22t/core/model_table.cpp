/*
 * Converts between model codes 0..12 and the dialog's (model item, range index) pairs through
 * kCodes, builds each model's range list from the band names, and writes a code into the memory
 * image. ApplyModelChange writes first, then runs ReadBand and ResetMemory, so both work on the
 * image carrying the new code.
 */
#include "hw-22t/core/model_table.h"

namespace hw {

namespace {

// Held from index 0 while BandName counts items from 1; entries 0..3 are the VHF ranges, 4..12 the
// UHF ones.
constexpr const char* kBandNames[kBandNameCount] = {
    "136 - 150(MHz)", "136 - 174(MHz)", "150 - 174(MHz)", "216 - 223(MHz)", "350 - 370(MHz)",
    "350 - 390(MHz)", "370 - 390(MHz)", "400 - 420(MHz)", "400 - 470(MHz)", "440 - 480(MHz)",
    "450 - 470(MHz)", "450 - 490(MHz)", "470 - 650(MHz)"};

// clang-format off
constexpr std::array<ModelCodeRow, kModelCodeCount> kCodes{{
    {0, 2}, {0, 0}, {0, 1}, {0, 3},                                  // VHF
    {1, 4}, {1, 7}, {1, 8}, {1, 6}, {1, 3}, {1, 5}, {1, 0}, {1, 1}, {1, 2},  // UHF
}};
// clang-format on

constexpr int kVhfRanges = 4;
constexpr int kUhfRanges = 9;
constexpr int kUhfDefaultRange = 4;  // "400 - 470(MHz)"

bool isVhfCode(int code) { return code >= 0 && code <= 3; }

}  // namespace

std::string BandName(int item) {
  if (item < 1 || item > kBandNameCount) return {};
  return kBandNames[item - 1];
}

const std::array<ModelCodeRow, kModelCodeCount>& ModelCodeTable() { return kCodes; }

std::vector<std::string> ModelRanges(int modelItem) {
  std::vector<std::string> ranges;
  const int first = modelItem == 0 ? 1 : 5;
  const int count = modelItem == 0 ? kVhfRanges : kUhfRanges;
  for (int i = 0; i < count; ++i) ranges.push_back(BandName(first + i));
  return ranges;
}

ModelFace RefreshModelFace(int code) {
  ModelFace face;
  face.modelItem = isVhfCode(code) ? 0 : 1;
  face.ranges = ModelRanges(face.modelItem);
  // Example: code 5 is row {1, 7}, UHF range 7, which is BandName 12, "450 - 490(MHz)".
  face.rangeIndex = (code >= 0 && code < kModelCodeCount) ? kCodes[code].rangeIndex : kUhfDefaultRange;
  return face;
}

int ModelCodeFromSelection(int modelItem, int rangeIndex) {
  const int model = modelItem == 0 ? 0 : 1;
  const int count = model == 0 ? kVhfRanges : kUhfRanges;
  // VHF falls back to range 3 (code 3), UHF to range 8 (code 6).
  if (rangeIndex < 0 || rangeIndex >= count) rangeIndex = count - 1;
  for (int code = 0; code < kModelCodeCount; ++code)
    if (kCodes[code].modelItem == model && kCodes[code].rangeIndex == rangeIndex) return code;
  return model == 0 ? 3 : 6;  // not reached: every pair is in the table
}

void WriteModelCode(MemoryImage& image, int code) {
  // Only the low nibble of the code is kept and the high nibble is set: code 12 stores 0xFC.
  image[kModelCodeAddr] = static_cast<std::uint8_t>((code & 0x0F) | 0xF0);
  const std::uint8_t uhf = isVhfCode(code) ? 0 : 1;
  image[kModelUhfAddr] = static_cast<std::uint8_t>((image[kModelUhfAddr] & 0xFE) | uhf);
}

void ApplyModelChange(HwCore& core, BandView& view, int code) {
  WriteModelCode(core.RadioMemory, code);
  ReadBand(core, view);
  ResetMemory(core);
}

}  // namespace hw
