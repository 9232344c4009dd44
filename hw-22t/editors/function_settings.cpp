#include "hw-22t/editors/function_settings.h"

#include <algorithm>

namespace hw {

namespace {

std::uint8_t& block(MemoryImage& m, int k) { return m[static_cast<size_t>(kSettingsBlock + k)]; }
std::uint8_t block(const MemoryImage& m, int k) { return m[static_cast<size_t>(kSettingsBlock + k)]; }

int bit(std::uint8_t b, int n) { return (b >> n) & 1; }

void setBits(std::uint8_t& b, int mask, int shift, int value) {
  b = static_cast<std::uint8_t>((b & ~mask) | ((value << shift) & mask));
}

}  // namespace

int SetListSize(int list) {
  static constexpr int sizes[kSetLists] = {10, 2, 8, 2, 2, 2, 16, 3, 8, 4, 2};
  return list >= 0 && list < kSetLists ? sizes[list] : 0;
}

SetFields LoadSetFields(const MemoryImage& m) {
  SetFields f;
  const std::uint8_t b1 = block(m, 1), b5 = block(m, 5), b8 = block(m, 8), b9 = block(m, 9);
  const std::uint8_t b10 = block(m, 10), b11 = block(m, 11);
  f.list[0] = b5 >= 10 ? 2 : b5;
  f.list[1] = bit(b11, 0);
  f.list[2] = (b8 >> 4) >= 8 ? 3 : (b8 >> 4);
  f.list[3] = bit(b10, 3);
  f.list[4] = bit(b11, 1);
  f.list[5] = bit(b10, 2);
  f.list[6] = b8 & 0x0F;
  f.list[7] = (b1 & 3) == 3 ? 0 : (b1 & 3);
  f.list[8] = (b9 & 0x0F) >= 8 ? 2 : (b9 & 0x0F);
  f.list[9] = (b9 >> 4) >= 4 ? 1 : (b9 >> 4);
  f.list[10] = bit(b11, 6);
  f.voxInhibit = bit(b10, 5) == 0;
  return f;
}

void SaveSetFields(MemoryImage& m, const SetFields& in) {
  SetFields f = in;
  for (int i = 0; i < kSetLists; ++i) {
    f.list[static_cast<size_t>(i)] = std::clamp(f.list[static_cast<size_t>(i)], 0, SetListSize(i) - 1);
  }
  block(m, 5) = static_cast<std::uint8_t>(f.list[0]);
  block(m, 6) = static_cast<std::uint8_t>(f.list[0]);
  setBits(block(m, 11), 0x01, 0, f.list[1]);
  setBits(block(m, 8), 0xF0, 4, f.list[2]);
  setBits(block(m, 10), 0x08, 3, f.list[3]);
  setBits(block(m, 11), 0x02, 1, f.list[4]);
  setBits(block(m, 10), 0x04, 2, f.list[5]);
  setBits(block(m, 8), 0x0F, 0, f.list[6]);
  setBits(block(m, 1), 0x03, 0, f.list[7]);
  setBits(block(m, 9), 0x0F, 0, f.list[8]);
  setBits(block(m, 9), 0xF0, 4, f.list[9]);
  setBits(block(m, 11), 0x40, 6, f.list[10]);
  setBits(block(m, 10), 0x20, 5, f.voxInhibit ? 0 : 1);
  for (int k = 5; k <= 11; ++k) m[static_cast<size_t>(kSettingsCopy + k)] = block(m, k);
}

}  // namespace hw
