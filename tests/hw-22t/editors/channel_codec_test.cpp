// Channel records to grid rows and back, in both languages.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "hw-22t/core/freq_codec.h"
#include "hw-22t/core/string_table.h"
#include "hw-22t/core/text_ids.h"
#include "hw-22t/editors/channel_codec.h"
#include "tests/hw-22t/editors/grid_rows.h"

namespace {

using hw::RowTexts;
using Bytes = std::vector<int>;

struct Codec : ::testing::Test {
  // SetUp fills all memory with 0xFF. The loops call it again so that each case starts from a
  // blank image.
  hw::HwCore core;
  void SetUp() override { core.RadioMemory.fill(0xFF); }

  // Writes only the given bytes at the channel's address, so a 10-byte record keeps 0xFF in its
  // name bytes 10 to 13.
  void put(int n, const Bytes& bytes) {
    const int a = hw::ChannelAddress(n);
    for (size_t k = 0; k < bytes.size(); ++k)
      core.RadioMemory[static_cast<size_t>(a) + k] = static_cast<std::uint8_t>(bytes[k]);
  }
  Bytes record(int n) const {
    const int a = hw::ChannelAddress(n);
    Bytes out;
    for (int k = 0; k < hw::kRecordBytes; ++k) out.push_back(core.RadioMemory[static_cast<size_t>(a + k)]);
    return out;
  }
};

using gridrows::row;

std::string en(int n) { return hw::ResText(n, 0); }

// Byte 9's top three bits are the raster code; code 3 means 5 kHz. In the worked example, bytes 0
// to 1 hold 0x05B9 = 1465 and byte 2's low five bits hold 4. With raster code 3 (0x6D >> 5) that
// reads as 146.5 + 4 × 5 kHz = 146.52000. A reloaded value of nullopt means the row must come back
// unchanged.
TEST_F(Codec, RowsStoreToTheRecordsAndLoadBack) {
  struct Case {
    const char* name;
    RowTexts cells;
    Bytes bytes;
    std::optional<RowTexts> reloaded;  // nullopt: the same as cells
  };
  const std::vector<Case> cases = {
      {"worked example",
       row({"146.52000", "147.12000", "67.0", "D023N", "High", "Wide", "Yes", "Off", "Off", "Off", "Off", "AB"}),
       {0x05, 0xB9, 0xE4, 0x00, 0x06, 0x60, 0x00, 0x01, 0xFE, 0x6D, 0x2C, 0xCF, 0xFF, 0xFC},
       std::nullopt},
      {"every flag inverted, 6.25 kHz",
       row({"146.50625", "146.50625", "None", "None", "Low", "Narrow", "No", "Beat Shift2", "On", "On", "Scramble",
            "A-1 *"}),
       {0x05, 0xB9, 0x01, 0x00, 0x0A, 0xE0, 0x00, 0x00, 0xA4, 0x4E, 0x2C, 0xA0, 0x68, 0x94},
       std::nullopt},
      {"minus offset, extreme tones",
       row({"146.52000", "145.92000", "D754I", "254.1", "Mid", "Wide", "Yes", "Beat Shift1", "Off", "Off", "Compand",
            ""}),
       {0x05, 0xB9, 0xE4, 0x00, 0x06, 0xA0, 0xD5, 0x31, 0x5D, 0x6C, 0xFF, 0xFF, 0xFF, 0xFF},
       std::nullopt},
      {"receive tone alone sends 67.0",
       row({"146.50625", "146.00625", "D023N", "None", "High", "Wide", "Yes", "Off", "Off", "Off", "Off", "_+ 9Z"}),
       {0x05, 0xB9, 0xE1, 0x00, 0x05, 0xA0, 0x01, 0x00, 0xFE, 0x4C, 0x9E, 0x6A, 0x09, 0x90},
       row({"146.50625", "146.00625", "D023N", "67.0", "High", "Wide", "Yes", "Off", "Off", "Off", "Off", "_+ 9Z"})},
      {"offset below 100 kHz",
       row({"146.50625", "146.51250", "None", "D017N", "High", "Wide", "Yes", "Off", "Off", "Off", "Off", ""}),
       {0x05, 0xB9, 0xE1, 0x00, 0x00, 0x61, 0x00, 0x00, 0xFE, 0x4A, 0xFF, 0xFF, 0xFF, 0xFF},
       std::nullopt},
      {"band edges",
       row({"134.00000", "176.00000", "None", "None", "High", "Wide", "Yes", "Off", "Off", "Off", "Off", ""}),
       {0x05, 0x3C, 0xE0, 0x01, 0xA4, 0x60, 0x00, 0x00, 0xFE, 0x6E, 0xFF, 0xFF, 0xFF, 0xFF},
       std::nullopt},
      {"decode QT, encode none keeps bit 3",
       row({"146.52000", "146.52000", "67.0", "None", "High", "Wide", "Yes", "Off", "Off", "Off", "Off", ""}),
       {0x05, 0xB9, 0xE4, 0x00, 0x0A, 0xE0, 0x00, 0x00, 0xFE, 0x69, 0xFF, 0xFF, 0xFF, 0xFF},
       row({"146.52000", "146.52000", "67.0", "67.0", "High", "Wide", "Yes", "Off", "Off", "Off", "Off", ""})},
      {"both QT clears bit 3",
       row({"146.52000", "146.52000", "67.0", "254.1", "High", "Wide", "Yes", "Off", "Off", "Off", "Off", ""}),
       {0x05, 0xB9, 0xE4, 0x00, 0x0A, 0xE0, 0x00, 0x31, 0xFE, 0x61, 0xFF, 0xFF, 0xFF, 0xFF},
       std::nullopt},
      // A receive count above 0xFEFF is held there; the transmit frequency
      // keeps its distance from the receive text.
      {"held receive count, simplex",
       row({"65279.19375", "65279.19375", "None", "None", "High", "Wide", "Yes", "Off", "Off", "Off", "Off", ""}),
       {0xFE, 0xFF, 0xEF, 0x00, 0x0A, 0xE0, 0x00, 0x00, 0xFE, 0x4E, 0xFF, 0xFF, 0xFF, 0xFF},
       row({"6527.99375", "6527.99375", "None", "None", "High", "Wide", "Yes", "Off", "Off", "Off", "Off", ""})},
      {"held receive count, plus 100 kHz",
       row({"65279.19375", "65279.29375", "None", "None", "High", "Wide", "Yes", "Off", "Off", "Off", "Off", ""}),
       {0xFE, 0xFF, 0xEF, 0x00, 0x01, 0x60, 0x00, 0x00, 0xFE, 0x4E, 0xFF, 0xFF, 0xFF, 0xFF},
       row({"6527.99375", "6528.09375", "None", "None", "High", "Wide", "Yes", "Off", "Off", "Off", "Off", ""})},
      {"empty receive with a name",
       row({"", "", "", "", "", "", "", "", "", "", "", "AB"}),
       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x2C, 0xCF, 0xFF, 0xFC},
       RowTexts{}},
  };
  for (const Case& c : cases) {
    // Every case stores into channel 1 of a fresh image, compares all 14 bytes, then loads the row
    // back.
    SCOPED_TRACE(c.name);
    SetUp();
    hw::EncodeChannel(core.RadioMemory, 1, c.cells, 0);
    EXPECT_EQ(record(1), c.bytes);
    EXPECT_EQ(hw::DecodeChannel(core.RadioMemory, 1, 0), c.reloaded.value_or(c.cells));
  }
}

TEST_F(Codec, ChineseTextsStoreTheSameBytes) {
  // This row inverts every flag. Storing its Chinese load under language 1 must reproduce the same
  // bytes, so words in either language map to one encoding.
  const RowTexts english = row({"146.50625", "146.50625", "None", "None", "Low", "Narrow", "No", "Beat Shift2", "On",
                                "On", "Scramble", "A-1 *"});
  hw::EncodeChannel(core.RadioMemory, 5, english, 0);
  const Bytes bytes = record(5);
  const RowTexts chinese = hw::DecodeChannel(core.RadioMemory, 5, 1);
  EXPECT_EQ(chinese[3], "无");
  EXPECT_EQ(chinese[5], "低");
  EXPECT_EQ(chinese[8], "拍频偏移2");
  EXPECT_EQ(chinese[11], "扰频");
  SetUp();
  hw::EncodeChannel(core.RadioMemory, 5, chinese, 1);
  EXPECT_EQ(record(5), bytes);
  // English words stored while Chinese is current take the "other" values.
  SetUp();
  // English words stored under language 1 are not recognised, so they take fallback values such as
  // Mid and Wide. The English "None" is not recognised as a tone either, and the tone comes back
  // as none.
  hw::EncodeChannel(core.RadioMemory, 5, english, 1);
  const RowTexts back = hw::DecodeChannel(core.RadioMemory, 5, 0);
  EXPECT_EQ(back[5], "Mid");
  EXPECT_EQ(back[6], "Wide");
  EXPECT_EQ(back[7], "Yes");
  EXPECT_EQ(back[8], "Off");
  EXPECT_EQ(back[9], "Off");
  EXPECT_EQ(back[11], "Off");
  EXPECT_EQ(back[3], "None");  // "None" is not a Chinese tone text: none
}

TEST_F(Codec, NamesKeepOnlyTableCharactersAndFiveOfThem) {
  // Bytes 10 to 13 hold the name. Lowercase letters and characters outside the table are dropped,
  // and only the first five kept characters are stored, so "ABCDEF" reloads as "ABCDE".
  const struct {
    const char* name;
    Bytes bytes;
    const char* reloaded;
  } cases[] = {
      {"a1", {0xFC, 0x1F, 0xFF, 0xFC}, "1"},         {"%%ABC", {0xFF, 0xF2, 0xCC, 0x34}, ""},
      {"ABCDEF", {0x2C, 0xC3, 0x4E, 0x3C}, "ABCDE"}, {"A B", {0x2E, 0x83, 0x3F, 0xFC}, "A B"},
      {"无AB", {0xFC, 0xB3, 0x3F, 0xFC}, "AB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    RowTexts r = row({"146.52000", "146.52000", "None", "None", "High", "Wide", "Yes", "Off", "Off", "Off", "Off", ""});
    r[12] = c.name;
    hw::EncodeChannel(core.RadioMemory, 1, r, 0);
    const Bytes rec = record(1);
    EXPECT_EQ(Bytes(rec.begin() + 10, rec.end()), c.bytes);
    EXPECT_EQ(hw::DecodeChannel(core.RadioMemory, 1, 0)[12], c.reloaded);
  }
}

TEST_F(Codec, StoreKeepsTheUninterpretedBits) {
  // Starting from all zeros shows which bits of bytes 5, 8 and 9 are left as they were. The second
  // store starts from 0xFF and shows the bits kept by Beat Shift1.
  core.RadioMemory.fill(0x00);
  hw::EncodeChannel(
      core.RadioMemory, 1,
      row({"146.52000", "146.52000", "D023N", "D023N", "High", "Wide", "Yes", "Off", "Off", "Off", "Off", "AB"}), 0);
  const Bytes r = record(1);
  EXPECT_EQ(r[5], 0xC0);
  EXPECT_EQ(r[8], 0xFA);
  EXPECT_EQ(r[9], 0x63);
  core.RadioMemory.fill(0xFF);
  hw::EncodeChannel(
      core.RadioMemory, 1,
      row({"146.52000", "146.52000", "None", "None", "High", "Wide", "Yes", "Beat Shift1", "Off", "Off", "Off", ""}),
      0);
  EXPECT_EQ(record(1)[8] & 0x2C, 0x0C);  // shift 1 keeps bit 3, bit 2 kept
}

// clang-format off
TEST_F(Codec, OddRecordsLoadSafelyAndIntoTheirKind) {
  // Records the codec does not produce itself must still load into texts the grid knows. Unknown
  // tone codes load as "None". Index 50 of the QT table loads as the decode tone with 67.0 for
  // encode. A five-digit remainder appears appended to the count, as in 1460 + 100 kHz shown as
  // 1460.10000. The count in bytes 0 to 1 is read unsigned, so 0x8000 shows as 3276.80000.
  const struct {
    const char* name;
    Bytes bytes;
    const char* rx;
    const char* tx;
    const char* dec;
    const char* enc;
    const char* alias;
  } cases[] = {
      {"pair code 7", {0x05, 0xB9, 0xE4, 0x00, 0x0A, 0xE0, 0x05, 0x09, 0xFE, 0x67}, "146.52000", "146.52000", "None",
       "None", ""},
      {"DQT index 214", {0x05, 0xB9, 0xE4, 0x00, 0x0A, 0xE0, 0xD6, 0xD6, 0xFE, 0x63}, "146.52000", "146.52000", "None",
       "None", ""},
      {"QT index 50", {0x05, 0xB9, 0xE4, 0x00, 0x0A, 0xE0, 0x32, 0x00, 0xFE, 0x61}, "146.52000", "146.52000", "None",
       "67.0", ""},
      {"five-digit remainder", {0x05, 0xB4, 0xF4, 0x00, 0x0A, 0xE0, 0x00, 0x00, 0xFE, 0x66}, "1460.10000",
       "1460.10000", "None", "None", ""},
      {"6.25 kHz remainder 31", {0x05, 0xB4, 0xFF, 0x00, 0x0A, 0xE0, 0x00, 0x00, 0xFE, 0x46}, "1460.19375",
       "1460.19375", "None", "None", ""},
      {"high count unsigned", {0x80, 0x00, 0xE0, 0x00, 0x0A, 0xE0, 0x00, 0x00, 0xFE, 0x66}, "3276.80000",
       "3276.80000", "None", "None", ""},
      {"name code 41", {0x05, 0xB9, 0xE4, 0x00, 0x0A, 0xE0, 0x00, 0x00, 0xFE, 0x66, 0xA4, 0x3F, 0xFF, 0xFC},
       "146.52000", "146.52000", "None", "None", ""},
      {"huge minus offset", {0x05, 0x3C, 0xE0, 0xFF, 0xFF, 0xA0, 0x00, 0x00, 0xFE, 0x66}, "134.00000",
       "-6419.50000", "None", "None", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    put(1, c.bytes);
    const RowTexts first = hw::DecodeChannel(core.RadioMemory, 1, 0);
    EXPECT_EQ(first[1], c.rx);
    EXPECT_EQ(first[2], c.tx);
    EXPECT_EQ(first[3], c.dec);
    EXPECT_EQ(first[4], c.enc);
    // Load, store, load gives the first load again.
    hw::EncodeChannel(core.RadioMemory, 1, first, 0);
    EXPECT_EQ(hw::DecodeChannel(core.RadioMemory, 1, 0), first);
  }
}
// clang-format on

TEST_F(Codec, NameCode41ShowsOnlyTheTableCharacters) {
  // Byte 10 starts with code 41, which is outside the name table, so only the next character
  // survives.
  put(1, {0x05, 0xB9, 0xE4, 0x00, 0x0A, 0xE0, 0x00, 0x00, 0xFE, 0x66, 0xA4, 0x3F, 0xFF, 0xFC});
  // c0 = 41 (skipped), c1 = 3
  EXPECT_EQ(hw::DecodeChannel(core.RadioMemory, 1, 0)[12], "3");
}

TEST_F(Codec, StoreSaturatesCountsAndNeverEmptiesAChannel) {
  // Bytes 0 to 1 hold 0xFEFF, the largest count the store writes. A value that is too large, such
  // as 9999.00000, saturates to that count instead of emptying the channel.
  put(1, {0xFE, 0xFF, 0xFF, 0x00, 0x0A, 0xE0, 0x00, 0x00, 0xFE, 0x06});
  const RowTexts first = hw::DecodeChannel(core.RadioMemory, 1, 0);
  EXPECT_EQ(first[1], "65279.19375");  // count and a five-digit remainder
  hw::EncodeChannel(core.RadioMemory, 1, first, 0);
  EXPECT_EQ(record(1)[0], 0xFE);
  EXPECT_EQ(record(1)[1], 0xFF);
  RowTexts big = first;
  big[1] = "9999.00000";
  big[2] = "1.00000";
  hw::EncodeChannel(core.RadioMemory, 1, big, 0);
  EXPECT_EQ(record(1)[0], 0xFE);
  const RowTexts back = hw::DecodeChannel(core.RadioMemory, 1, 0);
  EXPECT_FALSE(back[1].empty());
  // Rows outside the grid change nothing.
  const hw::MemoryImage before = core.RadioMemory;
  hw::EncodeChannel(core.RadioMemory, 0, big, 0);
  hw::EncodeChannel(core.RadioMemory, 129, big, 0);
  EXPECT_EQ(core.RadioMemory, before);
}

TEST_F(Codec, EmptyTransmitIsStoredAsSimplex) {
  // An empty transmit text is stored as simplex: bytes 3 to 5 get the same 0x00 0x0A 0xE0 as the
  // simplex cases above, and the transmit frequency loads back equal to receive.
  hw::EncodeChannel(
      core.RadioMemory, 1,
      row({"146.52000", "147.12000", "67.0", "D023N", "High", "Wide", "Yes", "Off", "Off", "Off", "Off", "AB"}), 0);
  hw::EncodeChannel(core.RadioMemory, 1,
                    row({"146.52000", "", "67.0", "", "High", "Wide", "Yes", "Off", "Off", "Off", "Off", "AB"}), 0);
  const Bytes r = record(1);
  EXPECT_EQ(Bytes(r.begin() + 3, r.begin() + 6), (Bytes{0x00, 0x0A, 0xE0}));
  EXPECT_EQ(hw::DecodeChannel(core.RadioMemory, 1, 0)[2], "146.52000");
}

TEST_F(Codec, RasterFollowsBothFrequencies) {
  // The receive frequency changed onto 6.25 kHz: the transmit frequency stays.
  hw::EncodeChannel(
      core.RadioMemory, 1,
      row({"146.50625", "147.10625", "None", "None", "High", "Wide", "Yes", "Off", "Off", "Off", "Off", ""}), 0);
  EXPECT_EQ(record(1)[9] >> 5, 2);
  hw::EncodeChannel(
      core.RadioMemory, 1,
      row({"146.52500", "147.10625", "None", "None", "High", "Wide", "Yes", "Off", "Off", "Off", "Off", ""}), 0);
  EXPECT_EQ(record(1)[9] >> 5, 2);
  EXPECT_EQ(hw::DecodeChannel(core.RadioMemory, 1, 0)[2], "147.10625");
  // Both on 5 kHz: raster code 3 and remainder 5.
  hw::EncodeChannel(
      core.RadioMemory, 1,
      row({"146.52500", "146.52500", "None", "None", "High", "Wide", "Yes", "Off", "Off", "Off", "Off", ""}), 0);
  EXPECT_EQ(record(1)[9] >> 5, 3);
  EXPECT_EQ(record(1)[2] & 0x1F, 5);
}

// clang-format off
TEST_F(Codec, EveryByteValueLoadsIntoTheVocabularyAndIsStable) {
  // Each of the 14 bytes of the worked record takes all 256 values, giving 3584 records. 2000 more
  // come from a fixed seed, so a failure repeats. A loaded channel must show only known option
  // words in columns 5 to 11.
  const Bytes worked = {0x05, 0xB9, 0xE4, 0x00, 0x06, 0x60, 0x00, 0x01, 0xFE, 0x6D, 0x2C, 0xCF, 0xFF, 0xFC};
  std::mt19937 gen(7);
  std::vector<Bytes> records;
  for (int k = 0; k < hw::kRecordBytes; ++k) {
    for (int v = 0; v < 256; ++v) {
      Bytes b = worked;
      b[static_cast<size_t>(k)] = v;
      records.push_back(b);
    }
  }
  for (int i = 0; i < 2000; ++i) {
    Bytes b(14);
    for (int& x : b) x = static_cast<int>(gen() & 0xFF);
    records.push_back(b);
  }
  const std::vector<std::string> words = {
      en(hw::kText1147High), en(hw::kText1399Mid), en(hw::kText1148Low), en(hw::kText1145Wide),
      en(hw::kText1146Narrow), en(hw::kText1151Yes), en(hw::kText1152No), en(hw::kText1150Off),
      en(hw::kText1149On), en(hw::kText1384Compand), en(hw::kText1385Scramble),
      en(hw::kText1131BeatShift) + "1", en(hw::kText1131BeatShift) + "2"};
  for (const Bytes& b : records) {
    SetUp();
    put(3, b);
    const RowTexts first = hw::DecodeChannel(core.RadioMemory, 3, 0);
    if (!first[1].empty()) {
      for (int col = 5; col <= 11; ++col) {
        EXPECT_NE(std::find(words.begin(), words.end(), first[static_cast<size_t>(col)]), words.end());
      }
    }
    // One store normalises a receive tone without a transmit tone to 67.0;
    // from then on storing and loading change nothing.
    // A remainder of five digits shows the count ten times too high (the
    // frequency codec's concatenation); such a value is saturated by the
    // store, so it is only checked not to empty the channel.
    const int step = hw::RasterStep(hw::RecordRaster(static_cast<std::uint8_t>(b[9])));
    // A remainder times the raster step of 10000 or more is a remainder that needs five digits; 20
    // × 5 kHz reaches 100 kHz. Such records are only checked to stay non-empty.
    if ((b[2] & 0x1F) * step >= 10000 || (b[5] & 0x1F) * step >= 10000) {
      hw::EncodeChannel(core.RadioMemory, 3, first, 0);
      EXPECT_EQ(hw::DecodeChannel(core.RadioMemory, 3, 0)[1].empty(), first[1].empty());
      continue;
    }
    RowTexts expected = first;
    // A decode tone without an encode tone is stored with 67.0 as the encode tone, so the second
    // load differs from the first in that one cell.
    if (first[3] != "None" && first[4] == "None") expected[4] = "67.0";
    hw::EncodeChannel(core.RadioMemory, 3, first, 0);
    const RowTexts second = hw::DecodeChannel(core.RadioMemory, 3, 0);
    ASSERT_EQ(second, expected) << ::testing::PrintToString(b);
    // Storing the loaded row again may clear the uninterpreted byte 9 bit 3
    // (both tones QT); after that the bytes are a fixed point.
    hw::EncodeChannel(core.RadioMemory, 3, second, 0);
    const Bytes stored = record(3);
    hw::EncodeChannel(core.RadioMemory, 3, hw::DecodeChannel(core.RadioMemory, 3, 0), 0);
    ASSERT_EQ(record(3), stored) << ::testing::PrintToString(b);
  }
}
// clang-format on

TEST_F(Codec, StoringAllRowsTouchesOnlyTheRecords) {
  // Odd channels get a full row and even channels an empty one. Every byte outside the 128 records
  // must keep its 0x5A fill afterwards.
  core.RadioMemory.fill(0x5A);
  const RowTexts r =
      row({"146.52000", "147.12000", "67.0", "D023N", "High", "Wide", "Yes", "Off", "Off", "Off", "Off", "AB"});
  for (int n = 1; n <= hw::kChannels; ++n) hw::EncodeChannel(core.RadioMemory, n, n % 2 ? r : RowTexts{}, 0);
  std::vector<bool> owned(hw::kMemorySize, false);
  for (int n = 1; n <= hw::kChannels; ++n) {
    for (int k = 0; k < hw::kRecordBytes; ++k) owned[static_cast<size_t>(hw::ChannelAddress(n) + k)] = true;
  }
  for (int a = 0; a < hw::kMemorySize; ++a) {
    if (!owned[static_cast<size_t>(a)]) {
      EXPECT_EQ(core.RadioMemory[static_cast<size_t>(a)], 0x5A) << a;
    }
  }
  // Channel 127 is odd and reloads as the full row. Channel 128's record starts at 0xE0E.
  EXPECT_EQ(hw::DecodeChannel(core.RadioMemory, 127, 0), r);
  EXPECT_EQ(hw::ChannelAddress(128), 0xE0E);
}

}  // namespace
