// Record addresses, the channel frequency codec and SnapFreq.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <locale>
#include <map>
#include <string>
#include <vector>

#include "hw-22t/core/freq_codec.h"
#include "hw-22t/core/grid_cells.h"

namespace {

// An image, the raster step and the receive texts of the rows, as the grid
// hands them to the codec.
struct CodecFixture : ::testing::Test {
  // SetUp fills it with 0xFF, as erased memory, so any byte the codec leaves alone shows up as
  // 0xFF in the expected records.
  hw::MemoryImage memory{};
  int step = 500;
  std::map<int, std::string> rxCell;  // row -> receive text
  hw::GridCell at;                    // the cell a frequency is typed in

  void SetUp() override { memory.fill(0xFF); }
  std::string decode(int n, const char* which) { return hw::DecodeChannelFreq(memory, n, which, step, rxCell[n]); }
  void encode(int n, const char* which, const std::string& text) {
    hw::EncodeChannelFreq(memory, n, which, text, step, rxCell[n]);
  }
  // at.col picks the column rule, and at.row picks the receive text that the column rule snaps
  // against.
  std::string snap(const std::string& text) { return hw::SnapFreq(at.col, rxCell[at.row], text); }
  std::vector<std::uint8_t> bytes(int n, int from, int count) const {
    const int a = hw::ChannelAddress(n);
    return {memory.begin() + a + from, memory.begin() + a + from + count};
  }
  void setRecord(int n, std::vector<std::uint8_t> six) {
    const int a = hw::ChannelAddress(n);
    for (std::size_t i = 0; i < six.size(); ++i) memory[a + i] = six[i];
  }
};

using Bytes = std::vector<std::uint8_t>;

// Records are 14 bytes apart, 18 to a 0x200-byte page: channel 19 opens page 1 at 0x200, channel
// 126 is the 18th of page 6 at 0xC00 + 17 × 14 = 0xCEE; channels outside 1-128 give -1.
TEST(ChannelAddress, PagesOfEighteen) {
  const std::pair<int, int> cases[] = {{1, 0x000},  {2, 0x00E},   {18, 0x0EE},  {19, 0x200},
                                       {36, 0x2EE}, {126, 0xCEE}, {127, 0xE00}, {128, 0xE0E}};
  for (auto [n, a] : cases) EXPECT_EQ(hw::ChannelAddress(n), a) << n;
  for (int n : {0, -1, 129, 255}) EXPECT_EQ(hw::ChannelAddress(n), -1) << n;
}

TEST_F(CodecFixture, WorkedExamples) {
  step = 500;
  encode(1, "Rx", "146.52500");
  // Bytes 0-1 hold 0x05B9 = 1465 counts of 100 kHz, and byte 2 holds the remaining 25 kHz / 5 kHz
  // = 5 under its erased top bits; decoding writes 1465, then 5 × 500 = 2500.
  EXPECT_EQ(bytes(1, 0, 3), (Bytes{0x05, 0xB9, 0xE5}));
  EXPECT_EQ(bytes(1, 3, 3), (Bytes{0xFF, 0xFF, 0xFF}));  // transmit part untouched
  EXPECT_EQ(decode(1, "Rx"), "14652500");

  step = 625;
  encode(2, "Rx", "146.00625");
  // 0x05B4 = 1460 and a remainder of 1 step of 6.25 kHz, which decodes as 1460 followed by 1 × 625
  // padded to 0625.
  EXPECT_EQ(bytes(2, 0, 3), (Bytes{0x05, 0xB4, 0xE1}));
  EXPECT_EQ(decode(2, "Rx"), "14600625");

  // Offset below the receive frequency over an erased byte 5.
  step = 500;
  rxCell[3] = "146.52500";
  encode(3, "Tx", "146.02500");
  // An offset of 0.5 MHz is stored as the count 0x0005; byte 5's top bits 10 mark it as below, and
  // bit 5 keeps the erased byte's 1.
  EXPECT_EQ(bytes(3, 3, 3), (Bytes{0x00, 0x05, 0xA0}));
  EXPECT_EQ(decode(3, "Tx"), "14602500");

  // Simplex stores the count 10 under direction 11.
  rxCell[4] = "146.52500";
  encode(4, "Tx", "146.52500");
  EXPECT_EQ(bytes(4, 3, 3), (Bytes{0x00, 0x0A, 0xE0}));
  EXPECT_EQ(decode(4, "Tx"), "14652500");

  // Offset above, with 6.25 kHz remainder: 146.01875 -> 146.61875.
  step = 625;
  rxCell[5] = "146.01875";
  encode(5, "Tx", "146.61875");
  // 146.61875 - 146.01875 = 0.6 MHz, which is the count 6 under direction 01 (0x40).
  EXPECT_EQ(bytes(5, 3, 3), (Bytes{0x00, 0x06, 0x40 | 0x20}));
  EXPECT_EQ(decode(5, "Tx"), "14661875");
}

TEST_F(CodecFixture, EncodeKeepsTheFlagBits) {
  step = 500;
  setRecord(1, {0x00, 0x00, 0xA0, 0x00, 0x00, 0x00});  // byte 2 bits 7-5 = 101, byte 5 bit 5 clear
  rxCell[1] = "146.52500";
  encode(1, "Rx", "146.52500");
  encode(1, "Tx", "147.12500");
  // Byte 2's flags 101 survive as 0xA5, and byte 5's clear bit 5 stays clear, giving 0x40.
  EXPECT_EQ(bytes(1, 0, 6), (Bytes{0x05, 0xB9, 0xA5, 0x00, 0x06, 0x40}));
  // Channel 2's bytes 2-5 lie in the image's second row.
  encode(2, "Rx", "146.52500");
  rxCell[2] = "146.52500";
  encode(2, "Tx", "146.52500");
  // ChannelAddress(2) is 0x00E, so bytes 2-5 sit at 0x010-0x013.
  EXPECT_EQ(memory[0x010], 0xE5);
  EXPECT_EQ(memory[0x011], 0x00);
  EXPECT_EQ(memory[0x012], 0x0A);
  EXPECT_EQ(memory[0x013], 0xE0);
}

TEST_F(CodecFixture, DecodeTable) {
  struct Case {
    const char* name;
    Bytes six;
    int step;
    const char* rxCell;
    const char* rx;
    const char* tx;
  };
  // The transmit value comes from the row's receive text, not bytes 0-2: 0x0064 = 100 counts (10
  // MHz) under direction 10, taken from 1.00000, gives -900000. The remainder is written after the
  // count as text, so 20 × 500 = 10000 makes 146010000.
  const Case cases[] = {
      {"erased receive", {0xFF, 0x12, 0x34, 0x00, 0x05, 0x40}, 500, "146.00000", "", "14650000"},
      {"five-digit remainder", {0x05, 0xB4, 0x14, 0xFF, 0xFF, 0xFF}, 500, "", "146010000", "0"},
      {"counts >= 0x80, erased transmit",
       {0x80, 0x00, 0x00, 0xFF, 0xFF, 0xFF},
       625,
       "146.01875",
       "327680000",
       "14601875"},
      {"largest offset", {0x00, 0x00, 0x00, 0xFF, 0xFF, 0x5F}, 625, "", "00000", "6553519375"},
      {"offset beyond the receive frequency", {0x00, 0x01, 0x00, 0x00, 0x64, 0x80}, 500, "1.00000", "10000", "-900000"},
      {"direction 00 reads as simplex", {0x05, 0xB9, 0x05, 0x00, 0x05, 0x00}, 500, "146.52500", "14652500", "14652500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setRecord(7, c.six);
    step = c.step;
    rxCell[7] = c.rxCell;
    EXPECT_EQ(decode(7, "Rx"), c.rx);
    EXPECT_EQ(decode(7, "Tx"), c.tx);
  }
  // Only the exact texts Rx and Tx are known; other case, a trailing space or an empty text decode
  // to an empty text, as do channels 0 and 129.
  for (const char* which : {"rx", "TX", "", "Rx "}) EXPECT_EQ(decode(7, which), "");
  EXPECT_EQ(decode(0, "Tx"), "");
  EXPECT_EQ(decode(129, "Rx"), "");
}

TEST_F(CodecFixture, EncodeRefusesWhatTheRecordCannotHold) {
  step = 500;
  // A negative value, 65536 MHz (655360 counts, past 0xFFFF) or a number too long to parse leaves
  // all six bytes erased.
  for (const char* text : {"-5", "65536.0", "99999999999999999999999"}) {
    encode(1, "Rx", text);
    EXPECT_EQ(bytes(1, 0, 6), (Bytes(6, 0xFF))) << text;
  }
  rxCell[1] = "146.52500";
  // 7000 MHz from 146.525 MHz is an offset of 68534 counts, which does not fit in two bytes.
  encode(1, "Tx", "7000");
  EXPECT_EQ(bytes(1, 0, 6), (Bytes(6, 0xFF)));
  encode(0, "Rx", "146.5");
  encode(129, "Tx", "146.5");
  step = 0;  // a step never set: the remainder is left out, no division
  encode(1, "Rx", "146.52500");
  // The count 0x05B9 is still written, and byte 2 keeps only its erased top bits.
  EXPECT_EQ(bytes(1, 0, 3), (Bytes{0x05, 0xB9, 0xE0}));
}

TEST_F(CodecFixture, SnapFreqTable) {
  struct Case {
    int col;
    const char* rxCell;
    const char* in;
    const char* out;
  };
  // Column 1 takes the nearer of the 5 kHz and 6.25 kHz rasters: 146.0031 is 1.9 kHz from 146.005
  // but about 3.1 kHz from 146.000 and 146.00625. In column 2 a receive text of 146.01875 sets the
  // 6.25 kHz raster, while 146.52000 or an empty text sets 5 kHz. Spaces inside a number are
  // dropped, trailing letters are ignored, and text with no digits gives 0.00000.
  const Case cases[] = {
      {1, "", "146.0031", "146.00500"},
      {1, "", "146.01875", "146.01875"},
      {1, "", "146.52", "146.52000"},
      {1, "", "146.0025", "146.00500"},  // exact tie goes to 5 kHz
      {1, "", "146.00620", "146.00625"},
      {1, "", "-146.0031", "-146.00500"},
      {1, "", "abc", "0.00000"},
      {1, "", " 1 46.5x", "146.50000"},
      {2, "146.01875", "146.61", "146.61250"},
      {2, "146.52000", "146.61", "146.61000"},
      {2, "", "146.61", "146.61000"},
      {2, "146.01875", "146.6160", "146.61875"},
      {0, "", "146.123456", "146.123456"},
      {3, "146.01875", "146.123456", "146.123456"},
      {12, "", "x", "x"},
  };
  for (const Case& c : cases) {
    at = {9, c.col};
    rxCell[9] = c.rxCell;
    EXPECT_EQ(snap(c.in), c.out) << c.in << " col " << c.col;
  }
  at = {1, 1};
  EXPECT_EQ(snap(std::string(400, '9')), "90000000000.00000");  // held at the bound
}

// A numpunct with a comma, standing in for a regional setting with a comma
// decimal (the container may lack the system locales).
struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST_F(CodecFixture, CommaDecimalLocaleChangesNothing) {
  const std::locale saved;
  // The global C++ locale gets a comma decimal point, and the C locale becomes German where one is
  // installed, so either kind of formatting would show a comma if the codec followed the locale.
  std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  const char* cname = nullptr;
  for (const char* n : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
    if ((cname = std::setlocale(LC_ALL, n))) break;

  step = 625;
  at = {1, 1};
  EXPECT_EQ(snap("146.0031"), "146.00500");
  EXPECT_EQ(snap("146,0031"), "146.00000");  // the comma ends the number
  encode(1, "Rx", "146.00625");
  EXPECT_EQ(decode(1, "Rx"), "14600625");
  EXPECT_EQ(hw::FormatFreqUnits(14601875), "146.01875");

  // Every check above is an EXPECT, so this line is reached even after a failure, and later tests
  // run under the usual locales again.
  std::setlocale(LC_ALL, "C");
  std::locale::global(saved);
}

TEST(FormatFreqUnits, FiveDecimals) {
  // Values count 10 Hz units and print as MHz with five decimals: 17600000 is 176 MHz, and a
  // negative value keeps its sign.
  EXPECT_EQ(hw::FormatFreqUnits(0), "0.00000");
  EXPECT_EQ(hw::FormatFreqUnits(5), "0.00005");
  EXPECT_EQ(hw::FormatFreqUnits(17600000), "176.00000");
  EXPECT_EQ(hw::FormatFreqUnits(-900000), "-9.00000");
  EXPECT_EQ(hw::FormatFreqUnits(INT64_MIN).substr(0, 1), "-");
}

}  // namespace
