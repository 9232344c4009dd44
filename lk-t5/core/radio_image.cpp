#include "lk-t5/core/radio_image.h"

namespace lk {

namespace {

bool inImage(int block, int byte) { return block >= 0 && block < kBlocks && byte >= 0 && byte < kBlockBytes; }

}  // namespace

RadioImage::RadioImage() { fill(0xFF); }

std::uint8_t RadioImage::get(int block, int byte) const {
  if (!inImage(block, byte)) return 0xFF;
  return data_[static_cast<std::size_t>(block)][static_cast<std::size_t>(byte)];
}

bool RadioImage::set(int block, int byte, std::uint8_t value) {
  if (!inImage(block, byte)) return false;
  data_[static_cast<std::size_t>(block)][static_cast<std::size_t>(byte)] = value;
  return true;
}

Block RadioImage::block(int block) const {
  if (block < 0 || block >= kBlocks) {
    Block erased;
    erased.fill(0xFF);
    return erased;
  }
  return data_[static_cast<std::size_t>(block)];
}

bool RadioImage::setBlock(int block, const Block& bytes) {
  if (block < 0 || block >= kBlocks) return false;
  data_[static_cast<std::size_t>(block)] = bytes;
  return true;
}

void RadioImage::fill(std::uint8_t value) {
  for (Block& b : data_) b.fill(value);
}

int rangeMhz(std::uint8_t lo, std::uint8_t hi) { return 100 * (hi >> 4) + 10 * (hi & 0x0F) + (lo >> 4); }

void Init_Memory_Image(LkCore& core) {
  RadioImage& image = core.Radio_Data;
  image.fill(0xFF);

  // Working range 400 to 470 MHz; the limits follow from the block as it
  // now stands, without the extra MHz the band choice adds.
  image.set(kRangeBlock, 0, 0x00);
  image.set(kRangeBlock, 1, 0x40);
  image.set(kRangeBlock, 2, 0x00);
  image.set(kRangeBlock, 3, 0x47);
  core.Range_Low = rangeMhz(image.get(kRangeBlock, 0), image.get(kRangeBlock, 1));
  core.Range_High = rangeMhz(image.get(kRangeBlock, 2), image.get(kRangeBlock, 3));

  static constexpr Block kOptionDefaults = {0x05, 0x00, 0x00, 0x84, 0x00, 0x07, 0x0F, 0x13,
                                            0x01, 0x04, 0x01, 0x04, 0x00, 0x00, 0x00, 0x00};
  image.setBlock(kOptionBlock, kOptionDefaults);
}

void Take_Txp_Copies(LkCore& core) {
  core.Txp_Block_Changed = 0;
  core.Txp_Low_Saved = core.Radio_Data.get(kTxpBlock, 0);
  core.Txp_High_Saved = core.Radio_Data.get(kTxpBlock, 1);
}

}  // namespace lk
