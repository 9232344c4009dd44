// The simulated radio's side of the protocol, and its fault settings.
#include <gtest/gtest.h>

#include "tools/lk5_sim/radio_core.h"

namespace {

using lk5sim::Bytes;
using lk5sim::RadioCore;
using lk5sim::TokenKind;

// Feeds the bytes; returns the answer parts' bytes, joined.
Bytes feed(RadioCore& radio, const Bytes& bytes, bool* disconnect = nullptr) {
  // Bytes go in one at a time, as a serial line delivers them, and the answers of every byte are
  // joined in order.
  Bytes out;
  for (std::uint8_t b : bytes) {
    auto r = radio.receive(b);
    // The flag is only ever set, so a disconnect on any byte sticks.
    if (disconnect && r.disconnect) *disconnect = true;
    for (const auto& e : r.emissions) out.insert(out.end(), e.bytes.begin(), e.bytes.end());
  }
  return out;
}

const Bytes kEntry{0x50, 0x52, 0x4F, 0x47, 0x52, 0x41, 0x4D, 0x02};

TEST(Lk5Sim, AnswersTheFramesOfAHealthyRadio) {
  RadioCore radio;
  EXPECT_TRUE(feed(radio, {0x03}).empty());  // not in programming mode yet
  // The reply to the entry frame holds, at indices 6 and 7, tuning values that the power frame
  // below changes.
  EXPECT_EQ(feed(radio, kEntry), (Bytes{0x4C, 0x4B, 0x35, 0x30, 0x38, 0x03, 0x50, 0x9A, 0x00}));
  EXPECT_TRUE(radio.programming());
  EXPECT_EQ(feed(radio, {0x06, 0x03}), (Bytes{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));

  Bytes read = feed(radio, {0x06, 0x52, 0x00, 0x10, 0x10});
  // A 5-byte header and 16 data bytes; address 0x10 reads pattern bytes 16 to 31.
  ASSERT_EQ(read.size(), 21u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(read[static_cast<std::size_t>(5 + i)], RadioCore::patternByte(16 + i));

  Bytes write{0x57, 0x00, 0x20, 0x10};
  for (int i = 0; i < 16; ++i) write.push_back(static_cast<std::uint8_t>(0xA0 + i));
  EXPECT_EQ(feed(radio, write), Bytes{0x06});
  // The written block at 0x20 ends at 0x2F with the last written byte.
  EXPECT_EQ(radio.memory(0x20 + 15), 0xAF);

  Bytes power{0x06, 0x67, 0x03, 0xF0, 0x10};
  for (int i = 0; i < 16; ++i) power.push_back(static_cast<std::uint8_t>(i + 1));
  EXPECT_EQ(feed(radio, power), Bytes{0x06});
  EXPECT_EQ(feed(radio, {0x45}), Bytes{});
  EXPECT_FALSE(radio.programming());
  // The next handshake carries the new tuning values.
  Bytes hs = feed(radio, kEntry);
  EXPECT_EQ(hs[6], 1);
  EXPECT_EQ(hs[7], 2);
  EXPECT_TRUE(radio.violations().empty());
  EXPECT_EQ(radio.count(TokenKind::Entry), 2);
  // Address 0x20 is 32, and 32 / 16 makes it block 2, the only block written.
  EXPECT_EQ(radio.writtenBlocks(), std::vector<int>{2});
}

TEST(Lk5Sim, RecordsWhatIsNoFrame) {
  RadioCore radio;
  feed(radio, {0x50, 0x52, 0x4F, 0x58});  // a broken entry frame
  feed(radio, {0x99});
  feed(radio, kEntry);
  feed(radio, {0x52, 0x00, 0x11, 0x10});  // not a block address
  // The broken entry frame's 52 starts a (malformed) read frame: 52 4F 58 99.
  EXPECT_EQ(radio.violations(), (Bytes{0x50, 0x52, 0x4F, 0x58, 0x99, 0x52, 0x00, 0x11, 0x10}));
  EXPECT_EQ(radio.count(TokenKind::Entry), 1);
}

TEST(Lk5Sim, FaultsSpoilTheChosenAnswers) {
  RadioCore radio;
  radio.addFault(lk5sim::Fault::shortReply(lk5sim::Stage::Read, 20, 1));
  radio.addFault(lk5sim::Fault::silence(lk5sim::Stage::Handshake));
  bool pulled = false;
  EXPECT_TRUE(feed(radio, kEntry).empty());  // once
  // The handshake fault silences one answer only; the second entry gets the full 9 bytes.
  EXPECT_EQ(feed(radio, kEntry).size(), 9u);
  EXPECT_EQ(feed(radio, {0x52, 0x00, 0x00, 0x10}).size(), 21u);
  // Only the read of block 1 (address 0x10) is cut to 20 bytes, once; block 0 before and the same
  // block after come whole.
  EXPECT_EQ(feed(radio, {0x52, 0x00, 0x10, 0x10}).size(), 20u);
  EXPECT_EQ(feed(radio, {0x52, 0x00, 0x10, 0x10}).size(), 21u);
  radio.addFault(lk5sim::Fault::cable(lk5sim::Stage::Write));
  Bytes write{0x57, 0x00, 0x00, 0x10};
  // A 4-byte header and 16 data bytes make a full write frame.
  write.resize(20, 0x00);
  // The cable fault on the write stage gives no answer and reports a disconnect.
  EXPECT_TRUE(feed(radio, write, &pulled).empty());
  EXPECT_TRUE(pulled);
}

TEST(Lk5Sim, ParsesFaultSettings) {
  auto f = lk5sim::parseFault("read:40=short:20");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->stage, lk5sim::Stage::Read);
  EXPECT_EQ(f->block, 40);
  EXPECT_EQ(f->truncate, 20);
  // A fault with no count acts once.
  EXPECT_EQ(f->times, 1);

  f = lk5sim::parseFault("write:5=nak,times:2,skip:1");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->replace, Bytes{0x15});
  EXPECT_EQ(f->times, 2);
  EXPECT_EQ(f->skip, 1);

  f = lk5sim::parseFault("handshake=late:38@5,delay:1100,always");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->late, Bytes{0x38});
  // The late byte's 5 ms and the delay's 1100 ms are both kept in microseconds.
  EXPECT_EQ(f->lateDelayUs, 5000);
  EXPECT_EQ(f->delayUs, 1'100'000);
  // "always" is kept as a count of -1.
  EXPECT_EQ(f->times, -1);

  f = lk5sim::parseFault("password=replace:00010203040506");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->replace, (Bytes{0, 1, 2, 3, 4, 5, 6}));

  std::string why;
  // Each bad setting fails with a reason: no stage, an unknown stage, a block past the range, an
  // unknown action, a bad number, or too few bytes.
  for (const char* bad : {"silent", "bogus=silent", "read:64=silent", "read=frob", "read=short:x", "read=replace:4"}) {
    EXPECT_FALSE(lk5sim::parseFault(bad, &why)) << bad;
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
