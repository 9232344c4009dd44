/*
 * Keeps the band index, the image's band byte, the frequency limits and the caption in step:
 * ApplyBand pushes the index into the byte, ReadBand pulls it back from the byte, and ChangeBand
 * picks one of them by the user's answer.
 */
#include "hw-22t/core/band.h"

namespace hw {

namespace {

constexpr std::array<BandRow, kBandRows> kBandTable{{
    {0x14, 134, 176},
    {0x24, 245, 246},
    {0x13, 136, 174},
}};

void setLimits(HwCore& core, const BandRow& row) {
  core.FreqMin = row.freqMin;
  core.FreqMax = row.freqMax;
  core.FreqSpan = row.freqMax - row.freqMin;
}

}  // namespace

const std::array<BandRow, kBandRows>& BandTable() { return kBandTable; }

void ApplyBand(HwCore& core, BandView& view) {
  // Indices other than 0 or 1 use row 2.
  const int row = (core.BandIndex == 0 || core.BandIndex == 1) ? core.BandIndex : 2;
  core.RadioMemory[kBandByte] = kBandTable[row].bandByte;
  setLimits(core, kBandTable[row]);
  view.setCaption(MainTitle(core));
}

void ReadBand(HwCore& core, BandView& view) {
  const std::uint8_t byte = core.RadioMemory[kBandByte];
  int row = 0;
  // The last matching row wins; a byte matching no row leaves row 0.
  for (int i = 0; i < kBandRows; ++i)
    if (kBandTable[i].bandByte == byte) row = i;
  core.BandIndex = row;
  setLimits(core, kBandTable[row]);
  view.setBandSelection(row == 1 ? 1 : 0);
  view.setCaption(MainTitle(core));
}

std::string MainTitle(HwCore& core) {
  if (!core.DataFileName.empty() && core.DataFileName.back() == '\\') core.DataFileName.pop_back();
  return "HW-22T[" + std::to_string(core.FreqMin) + " - " + std::to_string(core.FreqMax) +
         " MHz]{ FileName: " + core.DataFileName + "]";
}

void ChangeBand(HwCore& core, BandListHost& host, int index) {
  if (index < 0 || index >= kBandRows) return;
  if (index == core.BandIndex) return;
  if (!host.confirmClearData()) {
    ReadBand(core, host);
    return;
  }
  // ApplyBand writes the new band byte before ResetMemory, which keeps that byte, so the new band
  // survives the reset.
  core.BandIndex = index;
  ApplyBand(core, host);
  ResetMemory(core);
  host.refreshChannel();
}

}  // namespace hw
