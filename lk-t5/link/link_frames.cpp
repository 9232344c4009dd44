#include "lk-t5/link/link_frames.h"

#include <algorithm>

#include "lk-t5/core/freq_windows.h"

namespace lk {

BlockAddress blockAddress(int block) {
  const int address = (block * 16) & 0xFFFF;
  return {static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address & 0xFF)};
}

Frame Read_Frame(int block, bool first) {
  const BlockAddress a = blockAddress(block);
  Frame f;
  if (first) f.push_back(kAck);
  f.insert(f.end(), {kReadCommand, a.hi, a.lo, kBlockLength});
  return f;
}

Frame Write_Frame(const RadioImage& image, int block, bool first) {
  const BlockAddress a = blockAddress(block);
  Frame f;
  if (first) f.push_back(kAck);
  f.insert(f.end(), {kWriteCommand, a.hi, a.lo, kBlockLength});
  const Block data = image.block(block);
  f.insert(f.end(), data.begin(), data.end());
  return f;
}

Frame Power_Frame(const RadioImage& image) {
  const BlockAddress a = blockAddress(kTxpBlock);
  Frame f{kAck, kPowerCommand, a.hi, a.lo, kBlockLength};
  const Block data = image.block(kTxpBlock);
  f.insert(f.end(), data.begin(), data.end());
  return f;
}

int Handshake_Search(Rx_Array& Rx_Buf, std::span<const std::uint8_t, kHandshakeReplyLen> reply) {
  std::copy(reply.begin(), reply.end(), Rx_Buf.begin());
  int k = 21;
  for (int i = 0; i <= 20; ++i) {
    if (std::equal(Model_Ident.begin(), Model_Ident.end(), Rx_Buf.begin() + i)) {
      k = i;
      break;
    }
  }
  if (k < 10) {
    for (int j = 0; j <= 20; ++j) Rx_Buf[static_cast<std::size_t>(j)] = Rx_Buf[static_cast<std::size_t>(j + k)];
  }
  return k;
}

bool Handshake_Accepted(int k, bool testMode) { return testMode ? k <= 1 : k < 10; }

bool Password_Accepted(Rx_Array& Rx_Buf, std::span<const std::uint8_t, kPasswordReplyLen> reply,
                       std::span<const std::uint8_t, 6> stored) {
  std::copy(reply.begin(), reply.end(), Rx_Buf.begin());
  std::fill(Rx_Buf.begin() + kPasswordReplyLen, Rx_Buf.begin() + 31, std::uint8_t{0});
  // Only windows wholly inside the 7 received bytes: offsets 0 and 1.
  constexpr int kLastOffset = kPasswordReplyLen - 6;
  for (int k = 0; k <= kLastOffset; ++k) {
    auto window = Rx_Buf.begin() + k;
    if (std::all_of(window, window + 6, [](std::uint8_t b) { return b == 0xFF; })) return true;
  }
  for (int k = 0; k <= kLastOffset; ++k) {
    if (std::equal(stored.begin(), stored.end(), Rx_Buf.begin() + k)) return true;
  }
  return false;
}

std::array<std::uint8_t, 6> storedPassword(const RadioImage& image) {
  std::array<std::uint8_t, 6> p{};
  for (int i = 0; i < 6; ++i) p[static_cast<std::size_t>(i)] = image.get(kIdentBlock, 6 + i);
  return p;
}

void Store_Read_Data(const Read_Table& table, RadioImage& image) {
  for (int k = 1; k <= kReadBlocks; ++k) {
    const auto& row = table[static_cast<std::size_t>(k)];
    for (int c = 5; c <= 20; ++c) image.set(k - 1, c - 5, row[static_cast<std::size_t>(c)]);
  }
}

void Prepare_Write_Image(LkCore& core) {
  Flag_Window_Channels(core.Radio_Data);
  for (int i = 0; i < 5; ++i) core.Radio_Data.set(kIdentBlock, i, Model_Ident[static_cast<std::size_t>(i)]);
  core.Radio_Data.set(kIdentBlock, 5, static_cast<std::uint8_t>(core.Band_Index & 0xFF));
}

int Read_Progress(int blockCount) { return blockCount * 100 / (kReadBlocks + 1); }

int Write_Progress(int blockCount, int writeBlocks) { return writeBlocks > 0 ? blockCount * 100 / writeBlocks : 0; }

}  // namespace lk
