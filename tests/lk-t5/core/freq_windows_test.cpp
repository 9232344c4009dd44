/*
 * Tests the frequency windows and the two channel scans that use them. Freq_Windows(i) returns a
 * low and high limit in 10 Hz units. Flag_Window_Channels rewrites byte 13 of channel blocks 1 to
 * 16 from their receive and transmit frequencies. Find_Chann_Out_Of_Range compares channel
 * frequencies with the MHz limits in the range block and returns the number of the first channel
 * outside them, or 0.
 */
#include "lk-t5/core/freq_windows.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

using Bytes = std::array<std::uint8_t, 4>;
// Four 0xFF bytes stand for an erased frequency.
constexpr Bytes kNone = {0xFF, 0xFF, 0xFF, 0xFF};

// Channel n lives in block n; receive bytes start at 0, transmit bytes at 4.
void setFreq(RadioImage& image, int channel, int first, const Bytes& b) {
  for (int i = 0; i < 4; ++i) image.set(channel, first + i, b[static_cast<std::size_t>(i)]);
}

TEST(FreqWindows, Edges) {
  EXPECT_EQ(Freq_Windows(0).low, 40000000);
  EXPECT_EQ(Freq_Windows(0).high, 40001000);
  EXPECT_EQ(Freq_Windows(6).low, 42399000);
  EXPECT_EQ(Freq_Windows(6).high, 42400000);
  EXPECT_EQ(Freq_Windows(18).low, 40959000);
  EXPECT_EQ(Freq_Windows(18).high, 40961000);
  EXPECT_LT(Freq_Windows(19).high, Freq_Windows(19).low);
}

// Each row gives the receive and transmit bytes, byte 13 before the scan and byte 13 after it;
// rows 8 and 12 keep their old byte, and channels with an FF byte in a frequency are included.
TEST(FreqWindows, FlagsAllSixteenChannels) {
  const struct {
    Bytes rx;
    Bytes tx;
    std::uint8_t oldFlags;
    std::uint8_t flags;
  } channels[kChannels] = {
      {{0x00, 0x00, 0x40, 0x40}, kNone, 0xFF, 0x01},                     // 1: 404.00000
      {{0x00, 0x00, 0x50, 0x40}, {0x00, 0x10, 0x40, 0x40}, 0xFF, 0x02},  // 2: tx 404.01000
      {{0x00, 0x90, 0x39, 0x40}, {0x00, 0x10, 0x80, 0x46}, 0xFF, 0x03},  // 3: 403.99 / 468.01
      {{0x00, 0x05, 0x40, 0x42}, {0x25, 0x06, 0x40, 0x42}, 0xFF, 0x00},  // 4: window 6 ends at 424.00
      {{0x00, 0x00, 0x40, 0x42}, kNone, 0xFF, 0x01},                     // 5: 424.00000
      {{0x50, 0x12, 0x00, 0x40}, kNone, 0xBF, 0x00},                     // 6: 400.01250, cleared
      {{0x00, 0x95, 0x99, 0x39}, kNone, 0xFF, 0x00},                     // 7: 399.99500
      {kNone, kNone, 0xFF, 0xFF},                                        // 8: empty
      {kNone, {0x00, 0x00, 0x96, 0x40}, 0x40, 0x42},                     // 9: rx absent, tx 409.60
      {{0x00, 0x05, 0x40, 0x40}, {0x25, 0x06, 0x40, 0x40}, 0x00, 0x03},  // 10: 404.005 / 404.00625
      {{0x00, 0x00, 0x00, 0x40}, {0x00, 0x10, 0x00, 0x40}, 0x00, 0x03},  // 11: 400.00 / 400.01
      {{0xFF, 0x00, 0x40, 0x40}, kNone, 0x24, 0x24},                     // 12: one FF byte
      {{0x00, 0x00, 0x40, 0x40}, {0x00, 0x00, 0x40, 0xFF}, 0x00, 0x01},  // 13: tx has an FF byte
      {{0x00, 0x00, 0x00, 0x47}, {0x00, 0x00, 0x00, 0x47}, 0x83, 0x00},  // 14: 470, no window
      {{0x00, 0x10, 0x96, 0x40}, kNone, 0xFF, 0x01},                     // 15: 409.61000
      {{0x00, 0x00, 0x40, 0x00}, kNone, 0xFF, 0x00},                     // 16: degenerate 4 MHz
  };
  RadioImage image;
  for (int n = 0; n < kChannels; ++n) {
    setFreq(image, n + 1, 0, channels[n].rx);
    setFreq(image, n + 1, 4, channels[n].tx);
    image.set(n + 1, 13, channels[n].oldFlags);
  }
  // The expected image differs only in byte 13, so the final comparison proves the scan writes
  // nothing else.
  RadioImage expected = image;
  for (int n = 0; n < kChannels; ++n) expected.set(n + 1, 13, channels[n].flags);

  Flag_Window_Channels(image);
  for (int n = 0; n < kChannels; ++n) EXPECT_EQ(image.get(n + 1, 13), channels[n].flags) << "channel " << n + 1;
  EXPECT_EQ(image, expected);  // nothing else changed
}

// One range case: the four range-block bytes, up to three channels (channel 0 marks an unused
// slot) and the channel number expected back.
struct RangeCase {
  const char* what;
  Bytes range;
  struct Chan {
    int channel;
    Bytes rx;
    Bytes tx;
  } chans[3];
  int expected;
};

// Limits 400 to 470 MHz cover all of 470 (470.99375 is inside, 471.00000 outside); transmit is
// checked too, a frequency with an FF byte is not. The lowest failing channel is returned (4, not
// 9); an erased range block fails any programmed channel.
TEST(FindChannOutOfRange, Cases) {
  const Bytes r400_470 = {0x00, 0x40, 0x00, 0x47};
  const Bytes f446 = {0x00, 0x00, 0x60, 0x44};
  const RangeCase cases[] = {
      {"6.25 kHz point outside", r400_470, {{1, f446, f446}, {2, {0x25, 0x06, 0x00, 0x48}, kNone}, {0, {}, {}}}, 2},
      {"470.99375 inside", r400_470, {{1, {0x75, 0x93, 0x09, 0x47}, kNone}, {0, {}, {}}, {0, {}, {}}}, 0},
      {"471.00000 outside", r400_470, {{1, {0x00, 0x00, 0x10, 0x47}, kNone}, {0, {}, {}}, {0, {}, {}}}, 1},
      {"400.00000 inside", r400_470, {{1, {0x00, 0x00, 0x00, 0x40}, kNone}, {0, {}, {}}, {0, {}, {}}}, 0},
      {"transmit outside", r400_470, {{1, f446, {0x00, 0x95, 0x99, 0x39}}, {0, {}, {}}, {0, {}, {}}}, 1},
      {"transmit with an FF byte", r400_470, {{1, f446, {0x00, 0x00, 0x00, 0xFF}}, {0, {}, {}}, {0, {}, {}}}, 0},
      {"empty channel passed over",
       r400_470,
       {{1, {0xFF, 0x00, 0x00, 0x10}, {0x00, 0x00, 0x00, 0x10}}, {0, {}, {}}, {0, {}, {}}},
       0},
      {"all empty", r400_470, {{0, {}, {}}, {0, {}, {}}, {0, {}, {}}}, 0},
      {"erased range", kNone, {{3, f446, kNone}, {5, f446, kNone}, {0, {}, {}}}, 3},
      {"first of two",
       r400_470,
       {{4, {0x00, 0x00, 0x60, 0x13}, kNone}, {9, {0x00, 0x00, 0x00, 0x50}, kNone}, {0, {}, {}}},
       4},
      {"100 kHz digit of the limits ignored",
       {0x05, 0x40, 0x05, 0x47},
       {{16, {0x00, 0x00, 0x09, 0x47}, {0x00, 0x00, 0x00, 0x40}}, {0, {}, {}}, {0, {}, {}}},
       0},
  };
  for (const RangeCase& c : cases) {
    RadioImage image;
    // The range block's bytes 0 and 1 give the low limit and bytes 2 and 3 the high one.
    for (int i = 0; i < 4; ++i) image.set(kRangeBlock, i, c.range[static_cast<std::size_t>(i)]);
    for (const auto& ch : c.chans) {
      if (ch.channel == 0) continue;
      setFreq(image, ch.channel, 0, ch.rx);
      setFreq(image, ch.channel, 4, ch.tx);
    }
    EXPECT_EQ(Find_Chann_Out_Of_Range(image), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace lk
