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
//     and the second store clears because both tones are QT by then;
//   - rows the grid can hold, made from the same bytes (14 per channel: an
//     empty row, or frequencies on their raster, tones from the tone list,
//     a listed text in every word column and a name of up to five table
//     characters), stored over the original image and loaded again, give the
//     same rows, and no byte outside the records changes. The one change a
//     store makes is the transmit tone 67.0 of a receive tone given alone.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "hw-22t/core/core_state.h"
#include "hw-22t/core/freq_codec.h"
#include "hw-22t/core/grid_cells.h"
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

// A frequency in 10 Hz units as a grid cell shows it: MHz with five decimals.
std::string freqText(std::int64_t units) {
  std::string frac = std::to_string(units % 100000);
  frac.insert(0, 5 - frac.size(), '0');
  return std::to_string(units / 100000) + "." + frac;
}

// A row the grid can hold, from the 14 bytes `b`, and the row a load gives
// back after storing it.
struct ValidRow {
  hw::RowTexts row;
  hw::RowTexts loaded;
};

ValidRow validRow(const std::uint8_t* b, int lang, const std::vector<std::string>& tones) {
  ValidRow v;
  if (b[0] == 0xFF) return v;  // an empty row
  // Receive: a 100 kHz count the record can hold, then whole raster steps.
  const std::int64_t rxStep = (b[2] & 0x80) ? 625 : 500;
  const std::int64_t count = (b[0] << 8 | b[1]) % 0xFF00;
  const std::int64_t rx = count * 10000 + (b[2] & 0x1F) % (10000 / rxStep) * rxStep;
  // Transmit: on the raster the grid snaps it to, that of the receive value.
  const std::int64_t step = rx % 500 == 0 ? 500 : 625;
  const std::int64_t offset = (b[4] << 8 | b[5]) * std::int64_t{10000} + (b[3] & 0x1F) % (10000 / step) * step;
  std::int64_t tx = rx;
  if ((b[3] & 0xC0) == 0x40 || ((b[3] & 0xC0) == 0x80 && offset > rx)) tx = rx + offset;
  if ((b[3] & 0xC0) == 0x80 && offset <= rx) tx = rx - offset;
  v.row[hw::kColRxFreq] = freqText(rx);
  v.row[hw::kColTxFreq] = freqText(tx);
  v.row[hw::kColDec] = tones[static_cast<std::size_t>((b[6] | (b[9] & 1) << 8) % hw::kToneCount)];
  v.row[hw::kColEnc] = tones[static_cast<std::size_t>((b[7] | (b[9] & 2) << 7) % hw::kToneCount)];
  const auto pick = [lang](int col, int choice) {
    const std::vector<std::string> texts = hw::ColumnChoices(col, lang);
    return texts[static_cast<std::size_t>(choice) % texts.size()];
  };
  v.row[hw::kColTxPower] = pick(hw::kColTxPower, b[8] & 0x03);
  v.row[hw::kColWideNarrow] = pick(hw::kColWideNarrow, b[8] >> 2 & 1);
  v.row[hw::kColScanAdd] = pick(hw::kColScanAdd, b[8] >> 3 & 1);
  v.row[hw::kColBeatShift] = pick(hw::kColBeatShift, b[8] >> 4 & 0x03);
  v.row[hw::kColBcl] = pick(hw::kColBcl, b[8] >> 6 & 1);
  v.row[hw::kColVox] = pick(hw::kColVox, b[8] >> 7);
  v.row[hw::kColOption] = pick(hw::kColOption, b[9] >> 2 & 0x03);
  std::uint32_t name = static_cast<std::uint32_t>(b[10]) << 24 | b[11] << 16 | b[12] << 8 | b[13];
  const std::size_t length = name % 6;
  name /= 6;
  for (std::size_t k = 0; k < length; ++k, name /= 41) v.row[hw::kColAlias] += hw::NameCharTable()[name % 41];
  v.loaded = v.row;
  if (v.row[hw::kColDec] != tones[0] && v.row[hw::kColEnc] == tones[0]) v.loaded[hw::kColEnc] = tones[hw::kFirstCtcss];
  return v;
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

  std::vector<ValidRow> rows(hw::kChannels + 1);
  core.RadioMemory = original;
  for (int n = 1; n <= hw::kChannels; ++n) {
    const auto a = static_cast<std::size_t>(hw::ChannelAddress(n));
    rows[static_cast<std::size_t>(n)] = validRow(original.data() + a, lang, tones);
    hw::EncodeChannel(core.RadioMemory, n, rows[static_cast<std::size_t>(n)].row, lang);
  }
  for (int n = 1; n <= hw::kChannels; ++n)
    if (hw::DecodeChannel(core.RadioMemory, n, lang) != rows[static_cast<std::size_t>(n)].loaded) fail();
  for (std::size_t a = 0; a < hw::kMemorySize; ++a)
    if (!owned[a] && core.RadioMemory[a] != original[a]) fail();
  return 0;
}
