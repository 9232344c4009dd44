/*
 * Tests the radio image: get, set, block and setBlock refuse positions outside 256 blocks of 16
 * bytes, the range-limit reading by rangeMhz, the start-up image and LkCore limits from
 * Init_Memory_Image, and the copies Take_Txp_Copies takes from the transmit-power block.
 */
#include "lk-t5/core/radio_image.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

Block blockOf(std::initializer_list<std::uint8_t> bytes) {
  Block b{};
  std::copy(bytes.begin(), bytes.end(), b.begin());
  return b;
}

// Writes outside return false and change nothing; reads outside return 0xFF, and a whole block
// read outside is all 0xFF.
TEST(RadioImage, AccessOutsideTheImageChangesNothing) {
  RadioImage image;
  image.fill(0x11);
  const RadioImage before = image;
  EXPECT_FALSE(image.set(0, 16, 0));
  EXPECT_FALSE(image.set(0, -1, 0));
  EXPECT_FALSE(image.set(256, 0, 0));
  EXPECT_FALSE(image.set(-1, 15, 0));
  EXPECT_FALSE(image.setBlock(256, Block{}));
  EXPECT_EQ(image, before);
  EXPECT_EQ(image.get(1, 16), 0xFF);
  EXPECT_EQ(image.get(256, 0), 0xFF);
  EXPECT_EQ(image.block(-1),
            blockOf({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));

  EXPECT_TRUE(image.set(255, 15, 0x42));
  EXPECT_EQ(image.get(255, 15), 0x42);
  EXPECT_EQ(image.get(255, 14), 0x11);
}

// The first byte's high nibble is the MHz units and the second byte the hundreds and tens, so
// (0x60, 0x13) is 136; the low nibble is the 100 kHz digit and is dropped. All FF reads as 15 ×
// 100 + 15 × 10 + 15 = 1665.
TEST(RadioImage, RangeLimitIgnoresThe100kHzDigit) {
  EXPECT_EQ(rangeMhz(0x00, 0x40), 400);
  EXPECT_EQ(rangeMhz(0x05, 0x40), 400);
  EXPECT_EQ(rangeMhz(0x60, 0x13), 136);
  EXPECT_EQ(rangeMhz(0xFF, 0xFF), 1665);
}

TEST(RadioImage, StartUpImage) {
  LkCore core;
  // Filling with zeros first shows Init_Memory_Image rewrites every block, not only the two it
  // sets.
  core.Radio_Data.fill(0);
  Init_Memory_Image(core);
  const RadioImage& image = core.Radio_Data;
  EXPECT_EQ(image.block(kRangeBlock),
            blockOf({0x00, 0x40, 0x00, 0x47, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(image.block(kOptionBlock),
            blockOf({0x05, 0x00, 0x00, 0x84, 0x00, 0x07, 0x0F, 0x13, 0x01, 0x04, 0x01, 0x04, 0x00, 0x00, 0x00, 0x00}));
  for (int r = 0; r < kBlocks; ++r) {
    if (r == kRangeBlock || r == kOptionBlock) continue;
    for (int c = 0; c < kBlockBytes; ++c) ASSERT_EQ(image.get(r, c), 0xFF) << r << "/" << c;
  }
  EXPECT_EQ(core.Range_Low, 400);
  EXPECT_EQ(core.Range_High, 470);
}

// Take_Txp_Copies saves bytes 0 and 1 of the transmit-power block and clears the changed flag.
TEST(RadioImage, TxpCopiesComeFromBlock63) {
  LkCore core;
  core.Txp_Block_Changed = 1;
  core.Radio_Data.set(kTxpBlock, 0, 0x21);
  core.Radio_Data.set(kTxpBlock, 1, 0xC8);
  Take_Txp_Copies(core);
  EXPECT_EQ(core.Txp_Block_Changed, 0);
  EXPECT_EQ(core.Txp_Low_Saved, 0x21);
  EXPECT_EQ(core.Txp_High_Saved, 0xC8);
}

}  // namespace
}  // namespace lk
