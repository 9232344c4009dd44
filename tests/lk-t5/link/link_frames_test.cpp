// The pure steps: frames, the handshake search, the password check, storing
// a read and preparing a write.
#include <gtest/gtest.h>

#include "lk-t5/link/link_frames.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(LinkFrames, AddressesAndFrames) {
  struct Case {
    int block;
    std::uint8_t hi, lo;
  };
  for (Case c :
       {Case{0, 0x00, 0x00}, Case{1, 0x00, 0x10}, Case{16, 0x01, 0x00}, Case{62, 0x03, 0xE0}, Case{63, 0x03, 0xF0}}) {
    auto a = lk::blockAddress(c.block);
    EXPECT_EQ(a.hi, c.hi) << c.block;
    EXPECT_EQ(a.lo, c.lo) << c.block;
  }
  EXPECT_EQ(lk::Read_Frame(0, true), (Bytes{0x06, 0x52, 0x00, 0x00, 0x10}));
  EXPECT_EQ(lk::Read_Frame(63, false), (Bytes{0x52, 0x03, 0xF0, 0x10}));

  lk::RadioImage image;
  for (int i = 0; i < 16; ++i) {
    image.set(0, i, static_cast<std::uint8_t>(i));
    image.set(62, i, static_cast<std::uint8_t>(0xA0 + i));
    image.set(63, i, static_cast<std::uint8_t>(0xC0 + i));
  }
  Bytes first = lk::Write_Frame(image, 0, true);
  ASSERT_EQ(first.size(), 21u);
  EXPECT_EQ(Bytes(first.begin(), first.begin() + 5), (Bytes{0x06, 0x57, 0x00, 0x00, 0x10}));
  EXPECT_EQ(first[5], 0x00);
  EXPECT_EQ(first[20], 0x0F);
  Bytes last = lk::Write_Frame(image, 62, false);
  ASSERT_EQ(last.size(), 20u);
  EXPECT_EQ(Bytes(last.begin(), last.begin() + 5), (Bytes{0x57, 0x03, 0xE0, 0x10, 0xA0}));
  Bytes power = lk::Power_Frame(image);
  ASSERT_EQ(power.size(), 21u);
  EXPECT_EQ(Bytes(power.begin(), power.begin() + 6), (Bytes{0x06, 0x67, 0x03, 0xF0, 0x10, 0xC0}));
  EXPECT_EQ(power[20], 0xCF);
}

TEST(LinkFrames, HandshakeSearchAndAcceptance) {
  struct Case {
    Bytes reply;
    int k;
    bool read;  // accepted by read and write
    bool test;  // accepted by the test mode
  };
  const Case cases[] = {
      {{0x4C, 0x4B, 0x35, 0x30, 0x38, 0x03, 0x50, 0x9A, 0x00}, 0, true, true},
      {{0x00, 0x4C, 0x4B, 0x35, 0x30, 0x38, 0x03, 0x50, 0x9A}, 1, true, true},
      {{0x00, 0x00, 0x00, 0x4C, 0x4B, 0x35, 0x30, 0x38, 0x00}, 3, true, false},
      {{0x00, 0x00, 0x00, 0x00, 0x4C, 0x4B, 0x35, 0x30, 0x38}, 4, true, false},
      {{0x00, 0x00, 0x00, 0x00, 0x00, 0x4C, 0x4B, 0x35, 0x30}, 21, false, false},
      {{0x4C, 0x4B, 0x35, 0x30, 0x39, 0x03, 0x50, 0x9A, 0x00}, 21, false, false},
  };
  for (const Case& c : cases) {
    lk::Rx_Array rx{};
    std::array<std::uint8_t, 9> reply{};
    std::copy(c.reply.begin(), c.reply.end(), reply.begin());
    const int k = lk::Handshake_Search(rx, reply);
    EXPECT_EQ(k, c.k);
    EXPECT_EQ(lk::Handshake_Accepted(k, false), c.read);
    EXPECT_EQ(lk::Handshake_Accepted(k, true), c.test);
    if (k < 10) {
      // Aligned: the ident first, then the reply's remaining bytes, then zeros.
      EXPECT_EQ(Bytes(rx.begin(), rx.begin() + 5), (Bytes{0x4C, 0x4B, 0x35, 0x30, 0x38}));
      for (int j = 5; j < 9 - k; ++j)
        EXPECT_EQ(rx[static_cast<std::size_t>(j)], c.reply[static_cast<std::size_t>(j + k)]);
      for (int j = 9 - k; j < 25; ++j) EXPECT_EQ(rx[static_cast<std::size_t>(j)], 0);
    }
  }
}

TEST(LinkFrames, PasswordCheckComparesOnlyReceivedBytes) {
  struct Case {
    Bytes stored;
    Bytes reply;
    bool accepted;
  };
  const Bytes p{1, 2, 3, 4, 5, 6};
  const Bytes none{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  const Case cases[] = {
      {p, {1, 2, 3, 4, 5, 6, 0}, true},
      {p, {0, 1, 2, 3, 4, 5, 6}, true},
      {p, {0, 0, 1, 2, 3, 4, 5}, false},
      {{1, 2, 3, 4, 5, 0}, {0, 0, 1, 2, 3, 4, 5}, false},  // would match the zero padding
      {{0, 0, 0, 0, 0, 0}, {7, 7, 0, 0, 0, 0, 0}, false},  // six zeros only reach into the padding
      {p, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0}, true},
      {p, {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, true},
      {none, {0, 1, 2, 3, 4, 5, 6}, false},
      {none, {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, true},
      {{1, 2, 3, 0xFF, 0xFF, 0xFF}, {0, 1, 2, 3, 0xFF, 0xFF, 0xFF}, true},
  };
  for (const Case& c : cases) {
    lk::Rx_Array rx;
    rx.fill(0xEE);  // earlier contents must not matter
    std::array<std::uint8_t, 7> reply{};
    std::array<std::uint8_t, 6> stored{};
    std::copy(c.reply.begin(), c.reply.end(), reply.begin());
    std::copy(c.stored.begin(), c.stored.end(), stored.begin());
    EXPECT_EQ(lk::Password_Accepted(rx, reply, stored), c.accepted);
    for (int j = 7; j <= 30; ++j) EXPECT_EQ(rx[static_cast<std::size_t>(j)], 0);
  }
}

TEST(LinkFrames, StoreReadDataFillsBlocks0To63Only) {
  lk::RadioImage image;
  image.set(64, 0, 0x11);
  image.set(253, 15, 0x22);
  lk::Read_Table table{};
  for (int k = 1; k <= 64; ++k)
    for (int c = 0; c < 21; ++c)
      table[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(k * 3 + c);
  lk::Store_Read_Data(table, image);
  for (int b = 0; b < 64; ++b)
    for (int i = 0; i < 16; ++i) EXPECT_EQ(image.get(b, i), static_cast<std::uint8_t>((b + 1) * 3 + i + 5));
  EXPECT_EQ(image.get(64, 0), 0x11);
  EXPECT_EQ(image.get(253, 15), 0x22);
  EXPECT_EQ(image.get(255, 0), 0xFF);
}

TEST(LinkFrames, WritePreparationSetsIdentBandAndWindowFlags) {
  lk::LkCore core;
  lk::Init_Memory_Image(core);
  core.Band_Index = 4;
  for (int i = 0; i < 16; ++i) core.Radio_Data.set(61, i, 0x99);
  // Channel 2: receive 405.00000, transmit 404.01000 MHz.
  core.Radio_Data.setBlock(2, {0x00, 0x00, 0x50, 0x40, 0x00, 0x10, 0x40, 0x40, 0, 0, 0, 0, 0x60, 0xAA, 0xFF, 0xFF});
  lk::Prepare_Write_Image(core);
  EXPECT_EQ(core.Radio_Data.get(61, 0), 0x4C);
  EXPECT_EQ(core.Radio_Data.get(61, 4), 0x38);
  EXPECT_EQ(core.Radio_Data.get(61, 5), 4);
  EXPECT_EQ(core.Radio_Data.get(61, 6), 0x99);  // the password stays
  EXPECT_EQ(core.Radio_Data.get(2, 13), 0x02);
  EXPECT_EQ(core.Radio_Data.get(3, 13), 0xFF);  // an empty channel keeps its byte
}

}  // namespace
