// The function settings' field map and fall-backs, and the memory map's texts.
#include <gtest/gtest.h>

#include "hw-22t/core/core_state.h"
#include "hw-22t/editors/function_settings.h"
#include "hw-22t/editors/memory_map_model.h"

namespace {

// Runs ResetMemory on a fresh core and returns its image, the starting point for the tests below.
hw::MemoryImage resetImage() {
  hw::HwCore core;
  hw::ResetMemory(core);
  return core.RadioMemory;
}

TEST(FunctionSettings, DefaultBlockShowsTheResetSettings) {
  const hw::SetFields f = hw::LoadSetFields(resetImage());
  // The reset image loads as these eleven list values, with voxInhibit set.
  EXPECT_EQ(f.list, (std::array<int, 11>{2, 1, 3, 1, 1, 1, 0, 0, 2, 1, 1}));
  EXPECT_TRUE(f.voxInhibit);
}

TEST(FunctionSettings, FallBacksAndWhatOkWrites) {
  hw::MemoryImage m = resetImage();
  // These bytes are planted over the reset image. The loads below come back as the reset values
  // (list[0] 2, list[2] 3, list[7] 0, list[8] 2, list[9] 1), and the save writes those values
  // back. 0xE9A and 0xE9B come back as planted.
  m[0xE95] = 0xFF;
  m[0xE98] = 0x80;
  m[0xE91] = 0xFF;
  m[0xE99] = 0xFF;
  m[0xE9A] = 0xD3;
  m[0xE9B] = 0xBC;
  m[0xEB0] = 0x11;
  const hw::MemoryImage before = m;
  const hw::SetFields f = hw::LoadSetFields(m);
  EXPECT_EQ(f.list[0], 2);
  EXPECT_EQ(f.list[2], 3);
  EXPECT_EQ(f.list[7], 0);
  EXPECT_EQ(f.list[8], 2);
  EXPECT_EQ(f.list[9], 1);
  hw::SaveSetFields(m, f);
  EXPECT_EQ(m[0xE95], 0x02);
  EXPECT_EQ(m[0xE96], 0x02);
  EXPECT_EQ(m[0xE98], 0x30);
  EXPECT_EQ(m[0xE91], 0xFC);
  EXPECT_EQ(m[0xE99], 0x12);
  EXPECT_EQ(m[0xE9A], 0xD3);
  EXPECT_EQ(m[0xE9B], 0xBC);
  // After the save, bytes 0xEB5 to 0xEBB equal bytes 0xE95 to 0xE9B, so those seven bytes are
  // mirrored into the second block.
  for (int k = 5; k <= 11; ++k) EXPECT_EQ(m[static_cast<size_t>(0xEB0 + k)], m[static_cast<size_t>(0xE90 + k)]);
  // The rest of the second block is left as it was, including the 0x11 planted at 0xEB0.
  for (int a : {0xEB0, 0xEB1, 0xEB2, 0xEB3, 0xEB4, 0xEBC, 0xEBD, 0xEBE, 0xEBF})
    EXPECT_EQ(m[static_cast<size_t>(a)], before[static_cast<size_t>(a)]);
  // Bytes of the first block that no field maps to are not touched by the save.
  for (int a : {0xE90, 0xE92, 0xE93, 0xE94, 0xE97, 0xE9C, 0xE9D, 0xE9E, 0xE9F})
    EXPECT_EQ(m[static_cast<size_t>(a)], before[static_cast<size_t>(a)]);
}

TEST(FunctionSettings, EachFieldLandsInItsBits) {
  hw::MemoryImage m{};
  hw::SetFields f;
  // The save starts from an all-zero image, so each expected byte holds only these fields' bits.
  // The load after it must return the same list and voxInhibit.
  f.list = {9, 1, 7, 1, 1, 1, 15, 2, 7, 3, 1};
  f.voxInhibit = false;
  hw::SaveSetFields(m, f);
  EXPECT_EQ(m[0xE91], 0x02);
  EXPECT_EQ(m[0xE95], 9);
  EXPECT_EQ(m[0xE98], 0x7F);
  EXPECT_EQ(m[0xE99], 0x37);
  EXPECT_EQ(m[0xE9A], 0x2C);
  EXPECT_EQ(m[0xE9B], 0x43);
  const hw::SetFields back = hw::LoadSetFields(m);
  EXPECT_EQ(back.list, f.list);
  EXPECT_FALSE(back.voxInhibit);
}

TEST(MemoryMapTexts, AddressesAndCommits) {
  // In these cases the first argument prints in hex without padding (0x0A gives "A", 0 gives "0"),
  // and the second follows as one hex digit.
  EXPECT_EQ(hw::MemAddressLabel(0x12, 3), "123");
  EXPECT_EQ(hw::MemAddressLabel(0, 0), "00");
  EXPECT_EQ(hw::MemAddressLabel(0xFF, 0xF), "FFF");
  EXPECT_EQ(hw::MemAddressLabel(0x0A, 0), "A0");
  EXPECT_EQ(hw::HexByte(0x5A), "5A");
  EXPECT_EQ(hw::HexCellValue("5A"), 90);
  const struct {
    const char* in;
    const char* out;  // nullptr: refused
  } cases[] = {{"", "FF"}, {"7", "07"}, {"a", "0A"}, {"5a", "5A"}, {"123", nullptr}, {"ZZ", nullptr}, {"-1", nullptr}};
  for (const auto& c : cases) {
    const auto r = hw::CommitHexText(c.in);
    if (c.out) {
      EXPECT_EQ(r.value_or("?"), c.out) << c.in;
    } else {
      EXPECT_FALSE(r.has_value()) << c.in;
    }
  }
}

}  // namespace
