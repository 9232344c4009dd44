// Memory image defaults and snapshot, the band table, the window title, the
// band list's change and the hidden band after a login.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hw-22t/core/band.h"
#include "hw-22t/core/core_state.h"
#include "hw-22t/core/hidden_band.h"

namespace {

using hw::HwCore;

// A band list with its questions, recording what the logic does with it.
struct FakeBandHost : hw::BandListHost {
  // Starts with the two band items the started list shows; only a login adds a third.
  std::vector<std::string> items{hw::kBandItem0, hw::kBandItem1};
  int selection = 0;
  std::string caption;
  bool answerOk = true;
  int asks = 0;
  int notices = 0;
  int refreshes = 0;

  void setBandSelection(int index) override { selection = index; }
  void setCaption(const std::string& c) override { caption = c; }
  int bandItemCount() const override { return static_cast<int>(items.size()); }
  void addBandItem(const std::string& text) override { items.push_back(text); }
  void removeBandItem(int index) override {
    // An index past the list fails the test, and ASSERT_LT returns before the erase.
    ASSERT_LT(index, bandItemCount());
    items.erase(items.begin() + index);
  }
  bool confirmClearData() override {
    ++asks;
    return answerOk;
  }
  void noticeClearData() override { ++notices; }
  void refreshChannel() override { ++refreshes; }
};

// The core as start-up leaves it: band read from the zero image, defaults,
// snapshot.
HwCore startedCore(FakeBandHost& host) {
  HwCore core;
  hw::ReadBand(core, host);
  hw::ResetMemory(core);
  hw::TakeSnapshot(core);
  return core;
}

TEST(ResetMemory, WritesDefaultsAndKeepsOnlyTheBandByte) {
  // A zero byte and band 1's 0x24 must both come through the reset unchanged, while every other
  // byte was 0x11 before it.
  for (std::uint8_t band : {std::uint8_t{0x00}, std::uint8_t{0x24}}) {
    HwCore core;
    core.RadioMemory.fill(0x11);
    core.RadioMemory[hw::kBandByte] = band;
    hw::ResetMemory(core);
    const auto& m = core.RadioMemory;
    EXPECT_EQ(m[hw::kBandByte], band);
    const std::vector<std::uint8_t> settings(m.begin() + 0xE90, m.begin() + 0xEA0);
    EXPECT_EQ(settings, (std::vector<std::uint8_t>{0xA5, 0x00, 0x00, 0x47, 0xFF, 0x02, 0x02, 0x4E, 0x30, 0x12, 0x5F,
                                                   0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    const std::vector<std::uint8_t> copy(m.begin() + 0xEB0, m.begin() + 0xED0);
    EXPECT_EQ(copy, (std::vector<std::uint8_t>{0x20, 0xAE, 0xB0, 0x47, 0xFF, 0x02, 0x02, 0x4E, 0x30, 0x12, 0x5F,
                                               0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x5C, 0,    0,    0,    0,    0,
                                               0,    0,    0,    0,    0,    0,    0,    0,    0,    0}));
    // Everything else is erased: channels, model bytes, the rest of row 0xED.
    for (int a = 0; a < hw::kMemorySize; ++a) {
      // Outside the defaulted spans and the band byte, every address must read 0xFF, including the
      // erased tails 0xE9B-0xE9F and 0xEBB-0xEBF; the ASSERT stops at the first address that does
      // not.
      const bool defaulted =
          (a >= 0xE90 && a <= 0xE9A) || (a >= 0xEB0 && a <= 0xEBA) || (a >= 0xEC0 && a <= 0xECF) || a == hw::kBandByte;
      if (!defaulted) {
        ASSERT_EQ(m[a], 0xFF) << "address " << a;
      }
    }
  }
}

TEST(Snapshot, TracksAnyDifferenceAndSurvivesReset) {
  FakeBandHost host;
  HwCore core = startedCore(host);
  // IsModified compares the whole image with the snapshot byte for byte, so putting a byte back
  // makes the image unmodified again.
  EXPECT_FALSE(hw::IsModified(core));
  core.RadioMemory[0xFFF] = 0x00;  // the very last byte counts too
  EXPECT_TRUE(hw::IsModified(core));
  core.RadioMemory[0xFFF] = 0xFF;  // put back: equal again
  EXPECT_FALSE(hw::IsModified(core));
  core.RadioMemory[0x000] = 0x12;
  hw::ResetMemory(core);  // File New on the start-up data: equal to the snapshot
  EXPECT_FALSE(hw::IsModified(core));
  core.RadioMemory[0x000] = 0x12;
  hw::TakeSnapshot(core);
  EXPECT_FALSE(hw::IsModified(core));
  hw::ResetMemory(core);  // the snapshot stays that of the edited data
  EXPECT_TRUE(hw::IsModified(core));
  hw::TakeSnapshot(core);
  // The model code byte is part of the compared image too.
  core.RadioMemory[hw::kModelCodeAddr] = 0xF3;
  EXPECT_TRUE(hw::IsModified(core));
}

TEST(Band, ReadBandByByte) {
  struct Case {
    std::uint8_t byte;
    int band, min, max, span, item;
  };
  // Only 0x14, 0x24 and 0x13 choose bands 0, 1 and 2, and any other byte reads as band 0; band 2
  // still selects list item 0.
  const Case cases[] = {
      {0x14, 0, 134, 176, 42, 0}, {0x24, 1, 245, 246, 1, 1},  {0x13, 2, 136, 174, 38, 0},
      {0x00, 0, 134, 176, 42, 0}, {0xFF, 0, 134, 176, 42, 0}, {0x55, 0, 134, 176, 42, 0},
  };
  for (const Case& c : cases) {
    FakeBandHost host;
    // The selection and BandIndex start at values no case expects, so each case shows that both
    // are written.
    host.selection = 7;
    HwCore core;
    core.BandIndex = 9;
    core.RadioMemory[hw::kBandByte] = c.byte;
    hw::ReadBand(core, host);
    EXPECT_EQ(core.BandIndex, c.band) << int(c.byte);
    EXPECT_EQ(core.FreqMin, c.min);
    EXPECT_EQ(core.FreqMax, c.max);
    EXPECT_EQ(core.FreqSpan, c.span);
    EXPECT_EQ(host.selection, c.item);
    EXPECT_EQ(core.RadioMemory[hw::kBandByte], c.byte);  // never changed
    EXPECT_EQ(host.caption, hw::MainTitle(core));
  }
}

TEST(Band, ApplyBandWritesTheByte) {
  struct Case {
    int index;
    std::uint8_t byte;
    int span;
  };
  // Index 7 is written like index 2, with the byte 0x13 and a span of 38 MHz.
  for (const Case& c : {Case{0, 0x14, 42}, Case{1, 0x24, 1}, Case{2, 0x13, 38}, Case{7, 0x13, 38}}) {
    FakeBandHost host;
    HwCore core;
    core.BandIndex = c.index;
    hw::ApplyBand(core, host);
    EXPECT_EQ(core.RadioMemory[hw::kBandByte], c.byte);
    EXPECT_EQ(core.FreqSpan, c.span);
    EXPECT_EQ(host.caption, hw::MainTitle(core));
  }
}

TEST(Band, MainTitle) {
  FakeBandHost host;
  HwCore core = startedCore(host);
  EXPECT_EQ(host.caption, "HW-22T[134 - 176 MHz]{ FileName: Untitled.dat]");

  core.DataFileName = "C:\\data\\a\\\\";
  EXPECT_EQ(hw::MainTitle(core), "HW-22T[134 - 176 MHz]{ FileName: C:\\data\\a\\]");
  EXPECT_EQ(core.DataFileName, "C:\\data\\a\\");  // the name itself lost one
  core.DataFileName.clear();
  // An empty name is shown empty, not as Untitled.dat.
  EXPECT_EQ(hw::MainTitle(core), "HW-22T[134 - 176 MHz]{ FileName: ]");

  core.RadioMemory[hw::kBandByte] = 0x13;
  core.DataFileName = "/home/u/x.dat";
  hw::ReadBand(core, host);
  EXPECT_EQ(host.caption, "HW-22T[136 - 174 MHz]{ FileName: /home/u/x.dat]");
}

TEST(Band, ChangeBandAsksOnlyForAnotherBand) {
  FakeBandHost host;
  HwCore core = startedCore(host);
  core.RadioMemory[0x000] = 0x05;  // an edit the reset would clear

  hw::ChangeBand(core, host, 0);  // the band in force
  // Choosing the band already in force asks no question and changes nothing.
  EXPECT_EQ(host.asks, 0);

  host.answerOk = false;  // Cancel: everything as the image says
  // The list already shows item 1, as it would after a click, so Cancel must set the list back to
  // 0 and the caption back to band 0's.
  host.selection = 1;
  hw::ChangeBand(core, host, 1);
  EXPECT_EQ(host.asks, 1);
  EXPECT_EQ(core.BandIndex, 0);
  EXPECT_EQ(host.selection, 0);
  EXPECT_EQ(core.RadioMemory[0x000], 0x05);
  EXPECT_EQ(host.caption, "HW-22T[134 - 176 MHz]{ FileName: Untitled.dat]");
  EXPECT_EQ(host.refreshes, 0);

  host.answerOk = true;
  hw::ChangeBand(core, host, 1);
  EXPECT_EQ(core.BandIndex, 1);
  EXPECT_EQ(core.RadioMemory[hw::kBandByte], 0x24);
  // OK resets the memory, which erases the edit at 0x000, writes band 1's byte 0x24 and calls
  // refreshChannel once.
  EXPECT_EQ(core.RadioMemory[0x000], 0xFF);
  EXPECT_EQ(host.caption, "HW-22T[245 - 246 MHz]{ FileName: Untitled.dat]");
  EXPECT_EQ(host.refreshes, 1);
  EXPECT_TRUE(hw::IsModified(core));  // no snapshot: the band byte differs

  hw::ChangeBand(core, host, -1);  // no item selected
  // Index 3 is past the two-item list, so neither call asks, and asks stays at the two questions
  // from Cancel and OK above.
  hw::ChangeBand(core, host, 3);
  EXPECT_EQ(host.asks, 2);
}

TEST(HiddenBand, FirstLoginAddsAndChoosesTheBand) {
  FakeBandHost host;
  HwCore core = startedCore(host);
  core.RadioMemory[0x000] = 0x05;
  // The first login adds 136-174 MHz as a third item and asks once; on OK it switches to band 2 as
  // ChangeBand would, with a reset, the byte 0x13 and one refresh.
  hw::HiddenBandAfterLogin(core, host);
  EXPECT_EQ(host.items, (std::vector<std::string>{"134-176 MHz", "245-246 MHz", "136-174 MHz"}));
  EXPECT_EQ(host.asks, 1);
  EXPECT_EQ(host.selection, 2);
  EXPECT_EQ(core.BandIndex, 2);
  EXPECT_EQ(core.RadioMemory[hw::kBandByte], 0x13);
  EXPECT_EQ(core.RadioMemory[0x000], 0xFF);
  EXPECT_EQ(host.caption, "HW-22T[136 - 174 MHz]{ FileName: Untitled.dat]");
  EXPECT_EQ(host.refreshes, 1);

  // The second login while band 2 is in force: told (OK only), back to band 0.
  core.RadioMemory[0x000] = 0x05;
  // This time only a notice is shown and no question is asked: the item goes, 0x14 is written for
  // band 0, and the memory is reset again.
  hw::HiddenBandAfterLogin(core, host);
  EXPECT_EQ(host.items.size(), 2u);
  EXPECT_EQ(host.notices, 1);
  EXPECT_EQ(host.asks, 1);
  EXPECT_EQ(core.BandIndex, 0);
  EXPECT_EQ(host.selection, 0);
  EXPECT_EQ(core.RadioMemory[hw::kBandByte], 0x14);
  EXPECT_EQ(core.RadioMemory[0x000], 0xFF);
  EXPECT_EQ(host.refreshes, 2);
}

TEST(HiddenBand, CancelKeepsTheItemOnly_SecondLoginRemovesIt) {
  FakeBandHost host;
  HwCore core = startedCore(host);
  core.RadioMemory[0x000] = 0x05;
  host.answerOk = false;
  // On Cancel the added item stays, but the band, the selection and the memory are left as they
  // were.
  hw::HiddenBandAfterLogin(core, host);
  EXPECT_EQ(host.items.size(), 3u);
  EXPECT_EQ(core.BandIndex, 0);
  EXPECT_EQ(host.selection, 0);
  EXPECT_EQ(core.RadioMemory[0x000], 0x05);
  EXPECT_EQ(host.refreshes, 0);

  // With band 1 in force, the next login only takes the item away.
  host.answerOk = true;
  hw::ChangeBand(core, host, 1);
  core.RadioMemory[0x000] = 0x05;
  // With band 1 in force, the login takes the item away without a notice and leaves band 1 and the
  // edit at 0x000 as they are.
  hw::HiddenBandAfterLogin(core, host);
  EXPECT_EQ(host.items.size(), 2u);
  EXPECT_EQ(host.notices, 0);
  EXPECT_EQ(core.BandIndex, 1);
  EXPECT_EQ(core.RadioMemory[0x000], 0x05);
}

TEST(HiddenBand, LoginTextsAndCode) {
  // Index 0 gives the English texts and index 1 the Chinese ones.
  EXPECT_EQ(hw::LoginBoxTexts(0).caption, "Please Input The password!");
  EXPECT_EQ(hw::LoginBoxTexts(0).ok, "&Ok");
  EXPECT_EQ(hw::LoginBoxTexts(0).invalid, "Invalid Password!");
  EXPECT_EQ(hw::LoginBoxTexts(1).caption, "请输入密码！");
  EXPECT_EQ(hw::LoginBoxTexts(1).invalid, "密码无效！");
  // The code must match exactly: no trimming, no prefix match and no case folding.
  EXPECT_TRUE(hw::AccessCodeMatches("38", "38"));
  for (const char* wrong : {"", "3", "38 ", " 38", "380", "83"})
    EXPECT_FALSE(hw::AccessCodeMatches(wrong, "38")) << wrong;
  EXPECT_FALSE(hw::AccessCodeMatches("abc", "ABC"));
}

}  // namespace
