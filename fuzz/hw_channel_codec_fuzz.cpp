// libFuzzer entry over the HW-22T channel record codec, as the channel grid
// runs it on an image from a data file or the radio. The input is a language
// bit (bit 0 of the first byte) and a 4096-byte image (a shorter input is
// filled up with erased bytes). All 128 channels are loaded into rows, every
// row is stored back in the same language, and the whole grid is loaded and
// stored once more. Checks:
//   - no fault and nothing the sanitizers catch;
//   - no byte outside the 128 records changes;
//   - the second store writes exactly the bytes of the first: one store
//     normalises a record, after that loading and storing is a fixed point.
//     The one allowed difference is byte 9 bit 3, which the first store keeps
//     for a receive QT tone shown without a transmit tone (stored with 67.0),
//     and the second store clears because both tones are QT by then.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "hw-22t/core/core_state.h"
#include "hw-22t/core/grid_cells.h"
#include "hw-22t/core/freq_codec.h"
#include "hw-22t/core/tone_list.h"
#include "hw-22t/editors/channel_codec.h"

namespace {

using fuzz::fail;

// Rows 1..128 (entry 0 unused).
using Grid = std::vector<hw::RowTexts>;

Grid loadAll(hw::HwCore& core, int lang) {
  Grid rows(hw::kChannels + 1);
  for (int n = 1; n <= hw::kChannels; ++n)
    rows[static_cast<std::size_t>(n)] = hw::DecodeChannel(core.RadioMemory, n, lang);
  return rows;
}

void storeAll(hw::HwCore& core, const Grid& rows, int lang) {
  for (int n = 1; n <= hw::kChannels; ++n)
    hw::EncodeChannel(core.RadioMemory, n, rows[static_cast<std::size_t>(n)], lang);
}

bool isQtText(const std::vector<std::string>& tones, const std::string& text) {
  const auto it = std::find(tones.begin(), tones.end(), text);
  const auto index = it - tones.begin();
  return it != tones.end() && index >= hw::kFirstCtcss && index < hw::kFirstDcs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int lang = data[0] & 1;
  hw::HwCore core;
  core.LangCode = lang;
  core.RadioMemory.fill(0xFF);
  std::copy_n(data + 1, std::min<std::size_t>(size - 1, hw::kMemorySize), core.RadioMemory.begin());
  const hw::MemoryImage original = core.RadioMemory;

  const auto firstRows = loadAll(core, lang);
  storeAll(core, firstRows, lang);
  const hw::MemoryImage first = core.RadioMemory;
  storeAll(core, loadAll(core, lang), lang);
  const hw::MemoryImage& second = core.RadioMemory;

  std::array<bool, hw::kMemorySize> owned{};
  const std::vector<std::string> tones = hw::BuildToneList(lang);
  for (int n = 1; n <= hw::kChannels; ++n) {
    const auto a = static_cast<std::size_t>(hw::ChannelAddress(n));
    std::fill_n(owned.begin() + static_cast<std::ptrdiff_t>(a), hw::kRecordBytes, true);
    const hw::RowTexts& row = firstRows[static_cast<std::size_t>(n)];
    const bool keptBit3 = !row[1].empty() && isQtText(tones, row[3]) && row[4] == tones[0];
    for (std::size_t k = 0; k < hw::kRecordBytes; ++k) {
      if (second[a + k] == first[a + k]) continue;
      if (k == 9 && keptBit3 && second[a + k] == (first[a + k] & ~0x08)) continue;
      fail();
    }
  }
  for (std::size_t a = 0; a < hw::kMemorySize; ++a) {
    if (!owned[a] && (first[a] != original[a] || second[a] != original[a])) fail();
  }
  return 0;
}
