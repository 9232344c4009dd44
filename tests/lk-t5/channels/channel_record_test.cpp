// The channel record and its texts.
#include <gtest/gtest.h>

#include "lk-t5/channels/channel_record.h"
#include "lk-t5/core/tables.h"
#include "tests/lk-t5/channels/records.h"

namespace {

using testrec::hex;
using testrec::rec;
using Texts = std::array<std::string, 8>;

// Each case runs one record through rowTexts in both languages. The expected texts keep their
// padding blanks exactly, so a change in column padding shows up here.
TEST(ChannelRecord, RowTextsInBothLanguages) {
  struct Case {
    const char* name;
    lk::Block record;
    Texts english;
    Texts chinese;
  };
  // In the last case the first byte is 0xFF, so the record reads as empty despite its other bytes,
  // and both text arrays stay all eight empty strings. In the fourth case 0xFF in byte 4 blanks
  // both the transmit frequency and the encode tone.
  const Case cases[] = {
      {"tones (0,0) and (FF,FF), flags 0x60",
       rec({0x00, 0x20, 0x65, 0x14, 0x00, 0x20, 0x65, 0x14, 0, 0, 0xFF, 0xFF, 0x60}),
       {"146.52000", "146.52000", "OFF", "OFF", "Off", "High", "Wide", "Yes"},
       {"146.52000", "146.52000", "关", "关", "关", "高", "宽带", "是"}},
      {"tones (1,51) and (0,200), flags 0x98",
       rec({0x25, 0x06, 0x60, 0x44, 0x00, 0x00, 0x00, 0x40, 1, 51, 0, 200, 0x98}),
       {"446.00625", "400.00000", "D023I", "   OFF      ", "QT/DQT", "Low", "Narrow", "NO"},
       {"446.00625", "400.00000", "D023I", "   OFF      ", "QT/DQT", "低", "窄带", "否"}},
      {"tone (0,1) keeps its blanks, (1,0) is entry 105, busy code 10 shows nothing",
       rec({0x00, 0x50, 0x12, 0x05, 0x00, 0x50, 0x12, 0x05, 0, 1, 1, 0, 0x10}),
       {"51.25000", "51.25000", "   67.0    ", lk::Tone_Table(105), "", "High", "Narrow", "NO"},
       {"51.25000", "51.25000", "   67.0    ", lk::Tone_Table(105), "", "高", "窄带", "否"}},
      {"carrier busy lock, no transmit frequency hides the encode tone",
       rec({0x00, 0x20, 0x65, 0x14, 0xFF, 0x20, 0x65, 0x14, 0, 5, 0x01, 0x33, 0x28}),
       {"146.52000", "", "   77.0    ", "", "Carrier", "High", "Narrow", "Yes"},
       {"146.52000", "", "   77.0    ", "", "载波", "高", "窄带", "是"}},
      {"empty record with stray bytes", rec({0xFF, 0x11, 0x22, 0x33, 0x44, 0x55}), {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lk::rowTexts(c.record, false), c.english) << c.name;
    EXPECT_EQ(lk::rowTexts(c.record, true), c.chinese) << c.name;
  }
  // Pins the table entry that the code pair (1,0) shows in the grid. The single-channel list
  // rejects that same pair; see editTonePosition below.
  EXPECT_EQ(lk::Tone_Table(105), " D325N   ");
}

TEST(ChannelRecord, ListChoicesWriteTheirBitsAndKeepTheRest) {
  struct Case {
    int column;
    int position;
    lk::Block before;
    lk::Block after;
  };
  // Byte 12 starts at 0x67, so every flag case can show both setting and clearing a bit. Bytes 13
  // to 15 must survive every write.
  const lk::Block base = rec({0x00, 0x00, 0x60, 0x44, 0x00, 0x00, 0x60, 0x44, 0, 0, 0, 5, 0x67, 0x01, 0x02, 0x03});
  // Copies base and overrides one byte, or two if byte2 is not negative.
  auto with = [&](int byte, int value, int byte2 = -1, int value2 = 0) {
    lk::Block b = base;
    b[static_cast<std::size_t>(byte)] = static_cast<std::uint8_t>(value);
    if (byte2 >= 0) b[static_cast<std::size_t>(byte2)] = static_cast<std::uint8_t>(value2);
    return b;
  };
  // Traced from these cases: tone position 51 writes (0,51), position 156 writes (1,51) and
  // position 260 writes (1,155). Positions from 105 upward therefore store 1 and position minus
  // 105. In byte 12, QT/DQT gives 0x7F, carrier 0x6F and off 0x67. Low adds 0x80, narrow clears
  // 0x40 and scan no clears 0x20.
  const Case cases[] = {
      {3, 156, base, with(8, 0x01, 9, 0x33)},  // D023I
      {3, 51, base, with(8, 0x00, 9, 0x33)},   // D023N
      {3, 0, with(8, 1, 9, 7), base},          // OFF
      {3, 260, base, with(8, 0x01, 9, 0x9B)},  // the last inverted code
      {4, 1, base, with(10, 0x00, 11, 0x01)},  // 67.0 as encode tone
      {5, 2, base, with(12, 0x7F)},            // QT/DQT
      {5, 1, with(12, 0x7F), with(12, 0x6F)},  // carrier
      {5, 0, with(12, 0x7F), base},            // off
      {6, 0, with(12, 0x60), with(12, 0xE0)},  // low
      {6, 1, with(12, 0xE0), with(12, 0x60)},  // high
      {7, 0, with(12, 0x60), with(12, 0x20)},  // narrow
      {7, 1, with(12, 0x20), with(12, 0x60)},  // wide
      {8, 0, with(12, 0x40), with(12, 0x60)},  // scan yes
      {8, 1, with(12, 0x60), with(12, 0x40)},  // scan no
  };
  for (const Case& c : cases) {
    // A fresh image for each case, so one case's bytes never carry into the next.
    lk::RadioImage image;
    image.setBlock(4, c.before);
    EXPECT_TRUE(lk::applyGridChoice(image, 4, c.column, c.position));
    EXPECT_EQ(hex(image.block(4)), hex(c.after)) << "column " << c.column << " position " << c.position;
  }
  // Positions past a list and columns without a list write nothing.
  const std::pair<int, int> refused[] = {{3, 261}, {5, 3}, {6, 2}, {8, -1}, {1, 0}, {0, 0}};
  for (const auto& [column, position] : refused) {
    lk::RadioImage image;
    image.setBlock(4, base);
    EXPECT_FALSE(lk::applyGridChoice(image, 4, column, position));
    EXPECT_EQ(image.block(4), base);
  }
}

TEST(ChannelRecord, GridListsAndHeaders) {
  const std::vector<std::string> tones = lk::gridListItems(3, false);
  ASSERT_EQ(tones.size(), 261u);
  EXPECT_EQ(tones[0], "OFF");
  EXPECT_EQ(tones[1], "67.0");
  EXPECT_EQ(tones[51], "D023N");
  EXPECT_EQ(tones[156], "D023I");
  EXPECT_EQ(lk::gridListItems(4, true)[0], "关");
  EXPECT_EQ(lk::gridListItems(5, false), (std::vector<std::string>{"OFF", "Carrier", "QT/DQT"}));
  EXPECT_EQ(lk::gridListItems(6, true), (std::vector<std::string>{"低", "高"}));
  EXPECT_EQ(lk::gridListItems(7, false), (std::vector<std::string>{"Narrow", "Wide"}));
  EXPECT_EQ(lk::gridListItems(8, false), (std::vector<std::string>{"Yes", "No"}));
  // The transmit-frequency column has no list, so it gets an empty vector rather than a failure.
  EXPECT_TRUE(lk::gridListItems(2, false).empty());

  using H = std::array<std::string, 9>;
  // Nine headers, one per column including the channel number. The leading and trailing blanks are
  // part of the expected text.
  EXPECT_EQ(lk::gridHeaders(true), (H{" 信道号 ", "接收频率(MHZ)", "发射频率(MHZ)", "QT/DQT 解码", "QT/DQT 编码",
                                      "繁忙锁定", "发射功率", "信道带宽", "扫描添加"}));
  EXPECT_EQ(lk::gridHeaders(false), (H{" Channel ", "RX Frequency", "TX Frequency", "CTCSS/DCS Dec", "CTCSS/DCS Enc",
                                       "Busy Lock", " TX Power", " W/N ", "Scan/Add"}));
}

TEST(ChannelRecord, FrequencyTextFormAndClamps) {
  // Short inputs are padded with zeros. "146.525001" passes through unchanged at ten characters,
  // and an empty string becomes eight zeros.
  const std::pair<const char*, const char*> forms[] = {
      {"146", "146.00000"},       {"146.5", "146.50000"}, {"50", "50.00000"}, {"146.525001", "146.525001"},
      {"446.00625", "446.00625"}, {"5", "5.000000"},      {"", "00000000"},
  };
  for (const auto& [in, out] : forms) EXPECT_EQ(lk::freqTextForm(in), out) << in;
  // In these cases gridClampText and editClampText format 400, 136 and 50 the same way, but 1665
  // comes back from editClampText unformatted.
  EXPECT_EQ(lk::gridClampText(400), "400.00000");
  EXPECT_EQ(lk::gridClampText(136), "136.00000");
  EXPECT_EQ(lk::editClampText(400), "400.00000");
  EXPECT_EQ(lk::editClampText(50), "50.00000");
  EXPECT_EQ(lk::editClampText(1665), "1665");

  // The grid treats the upper limit itself as out of range. The single-channel check accepts 470
  // and rejects anything above it.
  EXPECT_TRUE(lk::gridOutOfRange(470, 400, 470));
  EXPECT_FALSE(lk::gridOutOfRange(469.99375, 400, 470));
  EXPECT_FALSE(lk::gridOutOfRange(400, 400, 470));
  EXPECT_TRUE(lk::gridOutOfRange(399.99999, 400, 470));
  EXPECT_FALSE(lk::editOutOfRange(470, 400, 470));
  EXPECT_TRUE(lk::editOutOfRange(470.00001, 400, 470));

  // Counts characters, not UTF-8 bytes: four characters here, stored in twelve bytes.
  EXPECT_EQ(lk::charCount("接收频率"), 4u);
  EXPECT_EQ(lk::trimmed("  44 6  "), "44 6");
}

TEST(ChannelRecord, SingleChannelWindowCodes) {
  EXPECT_EQ(lk::editToneItems(true).size(), 206u);
  EXPECT_EQ(lk::editToneItems(true)[0], "无");
  EXPECT_EQ(lk::editToneItems(false)[205], "D271I");
  EXPECT_EQ(lk::editPowerItems(false), (std::vector<std::string>{"High", "Low"}));
  EXPECT_EQ(lk::editWidthItems(true), (std::vector<std::string>{"窄带", "宽带"}));

  // A first byte of 0xFF reads as position 0. (1,100) is the last of the 206 entries. Pairs
  // outside the list give -1, including (1,0), which the grid still shows as a table entry.
  const std::pair<std::pair<int, int>, int> positions[] = {
      {{0xFF, 0x12}, 0}, {{0, 0}, 0},    {{0, 51}, 51},  {{1, 51}, 156},
      {{1, 100}, 205},   {{1, 101}, -1}, {{0, 200}, -1}, {{1, 0}, -1},
  };
  for (const auto& [code, position] : positions) {
    EXPECT_EQ(lk::editTonePosition(static_cast<std::uint8_t>(code.first), static_cast<std::uint8_t>(code.second)),
              position)
        << code.first << "," << code.second;
  }

  lk::RadioImage image;
  lk::setEditChannelDefaults(image, 8);
  lk::setEditChannelDefaults(image, 9);
  lk::setEditChannelDefaults(image, 16);
  // Starting from an all-0xFF image, block 8 keeps 0xFF in its first twelve bytes and receives
  // fixed values in bytes 12 to 15.
  EXPECT_EQ(hex(image.block(8)),
            hex(rec({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x40, 0xBF, 0xB0, 0xF8})));
  // The bits were 1 already in the erased block; clear them to see them set.
  image.set(23, 14, 0);
  image.set(23, 15, 0);
  lk::setEditChannelDefaults(image, 8);
  lk::setEditChannelDefaults(image, 9);
  lk::setEditChannelDefaults(image, 16);
  lk::setEditChannelDefaults(image, 1);
  // Together, channels 1, 8, 9 and 16 leave 0x81 in each of the two bytes.
  EXPECT_EQ(image.get(23, 14), 0x81);
  EXPECT_EQ(image.get(23, 15), 0x81);
}

}  // namespace
