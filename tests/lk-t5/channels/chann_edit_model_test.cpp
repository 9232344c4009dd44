// The single-channel window's record view and entries, without widgets.
#include <gtest/gtest.h>

#include <vector>

#include "lk-t5/channels/chann_edit_model.h"
#include "tests/lk-t5/channels/records.h"

namespace {

using lk::EditAfter;
using lk::EditPrompt;
using testrec::hex;
using testrec::kEmpty;
using testrec::kNoTx;
using testrec::kProgrammed;
using testrec::rec;

// Each test starts from an initialised image with a 400 to 470 range and bytes 14 and 15 of block
// 23 zeroed, so the bits that creating a channel sets there show. Prompts are collected in the
// order the edit functions ask for them.
struct EditModel : ::testing::Test {
  lk::LkCore core;
  std::vector<EditPrompt> prompts;
  lk::EditPrompter prompter = [this](EditPrompt p) { prompts.push_back(p); };

  void SetUp() override {
    lk::Init_Memory_Image(core);
    core.Range_Low = 400;
    core.Range_High = 470;
    core.Radio_Data.set(23, 14, 0);
    core.Radio_Data.set(23, 15, 0);
  }
  std::string bytes(int ch) const { return hex(core.Radio_Data.block(ch)); }
};

TEST_F(EditModel, ShowingAChannel) {
  core.Radio_Data.setBlock(2, rec({0xFF, 1, 2, 3}));
  lk::EditShown shown = lk::showEditChannel(core.Radio_Data, 2);
  EXPECT_FALSE(shown.inUse);
  EXPECT_EQ(bytes(2), hex(kEmpty));

  // Byte 12 0xC0 holds both the Low power bit 0x80 and the Wide bit 0x40; decode (1, 51) is list
  // position 156, as the tone table below also maps it.
  core.Radio_Data.setBlock(3, rec({0x25, 0x06, 0x60, 0x44, 0x00, 0x00, 0x60, 0x44, 1, 51, 0, 200, 0xC0}));
  shown = lk::showEditChannel(core.Radio_Data, 3);
  EXPECT_TRUE(shown.inUse);
  EXPECT_EQ(shown.rx, "446.00625");
  EXPECT_EQ(shown.tx, "446.00000");
  EXPECT_EQ(shown.decode, 156);
  EXPECT_EQ(shown.encode, -1);  // (0, 200) is no position: the list keeps its selection
  EXPECT_TRUE(shown.encodeEnabled);
  EXPECT_EQ(shown.power, 1);  // Low
  EXPECT_EQ(shown.width, 1);  // Wide

  // kNoTx has no transmit frequency, so the encode list is disabled and set to position 0.
  core.Radio_Data.setBlock(4, kNoTx);
  shown = lk::showEditChannel(core.Radio_Data, 4);
  EXPECT_EQ(shown.tx, "");
  EXPECT_EQ(shown.encode, 0);
  EXPECT_FALSE(shown.encodeEnabled);
  EXPECT_EQ(shown.power, 0);  // High
}

// clang-format off
TEST_F(EditModel, ReceiveEntries) {
  // Each case writes `before` into one channel, commits `text` as the receive entry, then checks
  // the record, the text left in the box, what the window does next and the prompts in order.
  struct Case {
    const char* name;
    int channel;
    lk::Block before;
    const char* text;
    lk::Block after;
    std::string box;
    EditAfter afterwards;
    std::vector<EditPrompt> prompts;
  };
  // The record a refused entry creates on an empty channel: receive at the 400 MHz lower limit,
  // transmit bytes erased to 0xFF.
  const lk::Block created400 = rec({0, 0, 0, 0x40, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x40, 0xBF, 0xB0, 0xF8});
  const EditPrompt Rx = EditPrompt::RxOutOfRange;
  const Case cases[] = {
      {"empty text deletes", 5, kProgrammed, "", kEmpty, "", EditAfter::Clear, {}},
      {"the upper limit is accepted", 5, kProgrammed, "470",
       rec({0, 0, 0, 0x47, 0x00, 0x00, 0x60, 0x44, 0, 0, 0, 5, 0x60}), "470", EditAfter::Keep, {}},
      {"just above it is refused", 5, kProgrammed, "470.00001",
       rec({0, 0, 0, 0x40, 0x00, 0x00, 0x60, 0x44, 0, 0, 0, 5, 0x60}), "400.00000", EditAfter::Keep, {Rx}},
      {"a refused entry creates the channel at the lower limit", 8, kEmpty, "399", created400, "400.00000",
       EditAfter::Show, {Rx}},
      {"the box keeps the typed text", 5, kProgrammed, "446.523",
       rec({0x00, 0x20, 0x65, 0x44, 0x00, 0x00, 0x60, 0x44, 0, 0, 0, 5, 0x60}), "446.523", EditAfter::Keep, {}},
  };
  // The prompt list is cleared per case, so each case's expected prompts are only its own.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core.Radio_Data.setBlock(c.channel, c.before);
    prompts.clear();
    const lk::EditEntry e = lk::editRxEntry(core, c.channel, c.text, prompter);
    EXPECT_EQ(bytes(c.channel), hex(c.after));
    EXPECT_EQ(e.boxText, c.box);
    EXPECT_EQ(e.after, c.afterwards);
    EXPECT_EQ(prompts, c.prompts);
  }
  // Creating channels 8 and 9 set their bits in block 23.
  lk::editRxEntry(core, 9, "446", prompter);
  // 0x80 in byte 14 and 0x01 in byte 15 place channel 8 at the top bit of byte 14 and channel 9 at
  // the lowest bit of byte 15.
  EXPECT_EQ(core.Radio_Data.get(23, 14), 0x80);
  EXPECT_EQ(core.Radio_Data.get(23, 15), 0x01);
}
// clang-format on

TEST_F(EditModel, ARefusedClampWritesNothing) {
  // With both limits at 1665 the clamped value cannot be written: the prompt still shows and the
  // box shows the limit, but neither the record nor block 23's bits change.
  core.Range_Low = 1665;
  core.Range_High = 1665;
  const lk::EditEntry e = lk::editRxEntry(core, 2, "446", prompter);
  EXPECT_EQ(prompts, (std::vector<EditPrompt>{EditPrompt::RxOutOfRange}));
  EXPECT_EQ(e.boxText, "1665");
  EXPECT_EQ(e.after, EditAfter::Show);
  EXPECT_EQ(bytes(2), hex(kEmpty));
  EXPECT_EQ(core.Radio_Data.get(23, 14), 0);

  core.Radio_Data.setBlock(3, kProgrammed);
  // The transmit entry likewise refuses the clamp and leaves a programmed record byte for byte.
  EXPECT_EQ(lk::editTxEntry(core, 3, "500", prompter).after, EditAfter::Show);
  EXPECT_EQ(bytes(3), hex(kProgrammed));
}

// Empty transmit text erases bytes 4 to 7 and the encode tone bytes 10 and 11 to 0xFF, and
// disables the encode list without a prompt.
TEST_F(EditModel, TransmitEntries) {
  core.Radio_Data.setBlock(6, kProgrammed);
  lk::EditEntry e = lk::editTxEntry(core, 6, "", prompter);
  EXPECT_EQ(bytes(6), hex(rec({0x00, 0x00, 0x60, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0x60})));
  EXPECT_EQ(e.encodeEnabled, false);
  EXPECT_TRUE(prompts.empty());

  // 500 is above 470, so after the prompt the transmit side is clamped to the lower limit
  // 400.00000 and the encode list is enabled again, while the encode tone bytes stay 0xFF.
  e = lk::editTxEntry(core, 6, "500", prompter);
  EXPECT_EQ(prompts, (std::vector<EditPrompt>{EditPrompt::TxOutOfRange}));
  EXPECT_EQ(e.boxText, "400.00000");
  EXPECT_EQ(e.encodeEnabled, true);
  EXPECT_EQ(e.after, EditAfter::Keep);
  EXPECT_EQ(bytes(6), hex(rec({0x00, 0x00, 0x60, 0x44, 0, 0, 0, 0x40, 0, 0, 0xFF, 0xFF, 0x60})));
  // The second argument selects the Chinese text.
  EXPECT_EQ(lk::editPromptText(EditPrompt::TxOutOfRange, false), "Over the range of Transmit frequency .");
  EXPECT_EQ(lk::editPromptText(EditPrompt::RxOutOfRange, true), "接收频率超出范围 ！");
}

// Decode writes bytes 8 and 9 and encode bytes 10 and 11 with the same pair for a position.
TEST_F(EditModel, ChoicesCodeTonesAsTheGridAndKeepPowerAndWidthInByte12) {
  core.Radio_Data.setBlock(1, kProgrammed);
  // Kind-1 positions sit 105 after their index: 156 is 105 + 51 and 205 is 105 + 100.
  const std::pair<int, std::pair<int, int>> tones[] = {{0, {0, 0}}, {51, {0, 51}}, {156, {1, 51}}, {205, {1, 100}}};
  for (const auto& [position, code] : tones) {
    lk::editChooseDecode(core.Radio_Data, 1, position);
    lk::editChooseEncode(core.Radio_Data, 1, position);
    EXPECT_EQ(core.Radio_Data.get(1, 8), code.first);
    EXPECT_EQ(core.Radio_Data.get(1, 9), code.second);
    EXPECT_EQ(core.Radio_Data.get(1, 10), code.first);
    EXPECT_EQ(core.Radio_Data.get(1, 11), code.second);
  }
  // Power and width share byte 12: from kProgrammed's 0x60, Low adds 0x80 (0xE0), High removes it,
  // Narrow removes 0x40 (0x20), Wide restores it, and byte 13 stays 0xFF.
  lk::editChoosePower(core.Radio_Data, 1, 1);  // Low
  EXPECT_EQ(core.Radio_Data.get(1, 12), 0xE0);
  lk::editChoosePower(core.Radio_Data, 1, 0);  // High
  EXPECT_EQ(core.Radio_Data.get(1, 12), 0x60);
  lk::editChooseWidth(core.Radio_Data, 1, 0);  // Narrow
  EXPECT_EQ(core.Radio_Data.get(1, 12), 0x20);
  lk::editChooseWidth(core.Radio_Data, 1, 1);  // Wide
  EXPECT_EQ(core.Radio_Data.get(1, 12), 0x60);
  EXPECT_EQ(core.Radio_Data.get(1, 13), 0xFF);
}

// A digit passes only while the number stays at 16 or below: "1" then 6 passes, "1" then 7 or "2"
// then 0 does not. channelNumberOf trims blanks and gives 0 for empty text and for 17.
TEST(EditChannelBox, DigitsCaptionAndNumbers) {
  EXPECT_TRUE(lk::channelDigitPasses("", '0'));
  EXPECT_TRUE(lk::channelDigitPasses("1", '6'));
  EXPECT_FALSE(lk::channelDigitPasses("1", '7'));
  EXPECT_FALSE(lk::channelDigitPasses("2", '0'));
  EXPECT_FALSE(lk::channelDigitPasses("", 'a'));
  EXPECT_EQ(lk::channelNumberOf(" 16 "), 16);
  EXPECT_EQ(lk::channelNumberOf("0"), 0);
  EXPECT_EQ(lk::channelNumberOf(""), 0);
  EXPECT_EQ(lk::channelNumberOf("17"), 0);
  EXPECT_EQ(lk::editGridCaption(5, false), "Channel Information [ Channel -  5 ]");
  EXPECT_EQ(lk::editGridCaption(12, true), "信道参数编辑 [ 信道 -  12 ]");
}

}  // namespace
