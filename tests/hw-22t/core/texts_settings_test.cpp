// The string table, the tone list, the About texts and the settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "hw-22t/core/settings.h"
#include "hw-22t/core/string_table.h"
#include "hw-22t/core/tone_list.h"

namespace {

// More than 130 numbers must have text in both languages. Each Chinese text is also the raw table
// entry 1000 numbers higher.
TEST(StringTable, EveryTextExistsInBothLanguages) {
  const auto& numbers = hw::StringTableNumbers();
  EXPECT_GT(numbers.size(), 130u);
  for (int n : numbers) {
    EXPECT_FALSE(hw::ResText(n, 0).empty()) << n;
    EXPECT_FALSE(hw::ResText(n, 1).empty()) << n;
    EXPECT_EQ(hw::ResText(n, 1), hw::StringTableEntry(n + 1000)) << n;
  }
  // Every number the main window's language captions use is in the table.
  for (const auto& t : hw::LanguageCaptions()) EXPECT_FALSE(hw::ResText(t.text, 1).empty()) << t.key;
  // Tooltips are held to the same rule as the captions.
  for (const auto& t : hw::LanguageToolTips()) EXPECT_FALSE(hw::ResText(t.text, 1).empty()) << t.key;
}

TEST(StringTable, SpotChecks) {
  struct Case {
    int n;
    const char* en;
    const char* zh;
  };
  // Number 10000 sits far above the 1001 to 1370 block but is looked up the same way.
  const Case cases[] = {
      {1001, "&File", "文件(&F)"},
      {1007, "Print Pre&view", "打印预览(&V)"},
      {1012, "&Channel Information", "信道信息(&C)"},
      {1043, "&About...", "关于...(&A)"},
      {1137, "None", "无"},
      {1156, "&OK", "确定(&O)"},
      {1181, "English", "英文"},
      {1182, "Chinese", "中文"},
      {1249, "COM", "端口"},
      {1319, "Incorrect File Type.", "文件类型不正确。"},
      {1320, "File has been modified, save it now?", "文件已被修改，是否保存？"},
      {1321, "Frequency is out of range.", "频率超出范围。"},
      {1322, "All data will be cleared.", "所有数据将被清空。"},
      {1336, "Version ", "版本"},
      {1348, "&Close", "退出(&C)"},
      {1352, "Channel", "信道"},
      {1370, "Frequency", "频段"},
      {10000, "Datas will be Cleared,continue?", "数据将被清除，继续？"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hw::ResText(c.n, 0), c.en) << c.n;
    EXPECT_EQ(hw::ResText(c.n, 1), c.zh) << c.n;
    EXPECT_EQ(hw::StringTableEntry(c.n + 1000), c.zh) << c.n;
  }
}

TEST(StringTable, MissingTextsAreEmpty) {
  // Unlisted numbers, negatives and 65535 all give empty text rather than failing.
  for (int n : {0, 1000, 1009, 1500, 9999, 10001, 10008, 65535, -1}) EXPECT_EQ(hw::ResText(n, 0), "") << n;
  // Language values other than 0 and 1 also give empty text.
  EXPECT_EQ(hw::ResText(1001, 2), "");
  EXPECT_EQ(hw::ResText(1001, -1), "");
  EXPECT_EQ(hw::ResText(1001, 300), "");
  // The raw entry for 3001 is empty, so 2001 has no Chinese text.
  EXPECT_EQ(hw::StringTableEntry(3001), "");
}

TEST(StringTable, CaptionOrderAndComposedTexts) {
  const auto& caps = hw::LanguageCaptions();
  EXPECT_STREQ(caps.front().key, "miFile");
  EXPECT_STREQ(caps.back().key, "miEnglish");
  EXPECT_EQ(caps[14].text, 1023);  // the hidden test-mode tool is captioned too
  EXPECT_STREQ(hw::LanguageToolTips()[6].key, "miAbout");

  EXPECT_EQ(hw::FreqLabelText(0), "Frequency:");
  EXPECT_EQ(hw::FreqLabelText(1), "频段:");
  // PortText joins the language's word for COM with the number, with no space.
  EXPECT_EQ(hw::PortText(1, 0), "COM1");
  EXPECT_EQ(hw::PortText(12, 1), "端口12");
  EXPECT_EQ(hw::AboutCaption(0), "About HW-22T");
  EXPECT_EQ(hw::AboutCaption(1), "关于 HW-22T");
  EXPECT_EQ(hw::AboutText(0), "  HW-22T Software\r\n   Version 1.00\r\n\r\n   Released 2011-11-29");
  EXPECT_EQ(hw::AboutText(1), "  HW-22T 软件\r\n   版本1.00\r\n\r\n   发布于 2011-11-29");
}

TEST(ToneList, EntriesAndPositions) {
  const auto en = hw::BuildToneList(0);
  ASSERT_EQ(en.size(), 265u);
  EXPECT_EQ(en[0], "None");
  EXPECT_EQ(en[1], "67.0");
  EXPECT_EQ(en[13], "100.0");
  EXPECT_EQ(en[50], "254.1");
  EXPECT_EQ(en[51], "D017N");
  EXPECT_EQ(en[157], "D754N");
  EXPECT_EQ(en[158], "D017I");
  EXPECT_EQ(en[159], "D023I");
  EXPECT_EQ(en[264], "D754I");
  for (int k = 51; k <= 157; ++k) {
    std::string inv = en[k];
    inv.back() = 'I';
    ASSERT_EQ(en[k + 107], inv) << k;
  }
  EXPECT_EQ(std::set<std::string>(en.begin(), en.end()).size(), 265u);  // no duplicates

  const auto zh = hw::BuildToneList(1);
  EXPECT_EQ(zh[0], "无");
  // Only entry 0 differs between the two languages.
  EXPECT_TRUE(std::equal(en.begin() + 1, en.end(), zh.begin() + 1));

  // Tones map to index - 1 (1 gives 0, 50 gives 49) and codes to index - 51 (159 gives 108, 264
  // gives 213). Index 0 gives 0, and out-of-range indices give -1.
  EXPECT_EQ(hw::TonePosition(0), 0);
  EXPECT_EQ(hw::TonePosition(1), 0);
  EXPECT_EQ(hw::TonePosition(50), 49);
  EXPECT_EQ(hw::TonePosition(51), 0);
  EXPECT_EQ(hw::TonePosition(159), 108);
  EXPECT_EQ(hw::TonePosition(264), 213);
  EXPECT_EQ(hw::TonePosition(265), -1);
  EXPECT_EQ(hw::TonePosition(-1), -1);
}

// "1x", " 1", "01", "1 " and "1.0" give 1, while "1.5", "2", "257" and anything unreadable give 0.
TEST(Settings, LanguageParse) {
  const std::pair<const char*, int> cases[] = {
      {"", 0},  {"0", 0},   {"1", 1},  {" 1", 1},  {"1x", 1},  {"1.0", 1}, {"abc", 0},
      {"2", 0}, {"300", 0}, {"-1", 0}, {"1.5", 0}, {"257", 0}, {"01", 1},  {"1 ", 1},
  };
  for (auto [text, lang] : cases) EXPECT_EQ(hw::ParseLangCode(text), lang) << '"' << text << '"';
}

// Empty text gives 4, the first-run band. The listed results fit keeping the low four bits: 18
// gives 2, and both 255 and -1 give 15.
TEST(Settings, ModelParse) {
  const std::string huge(400, '9');
  const std::pair<const char*, int> cases[] = {
      {"", 4}, {"255", 15}, {"0", 0}, {"18", 2}, {"abc", 0}, {"-1", 15}, {"1e400", 1}, {huge.c_str(), 0},
  };
  for (auto [text, code] : cases) EXPECT_EQ(hw::ParseModelValue(text), code) << text;
}

TEST(Settings, LanguageSurvivesExitAndStart) {
  hw::MemorySettingsStore store;
  hw::HwCore first;
  // An empty store leaves language 0 and band 4.
  hw::ReadStartupSettings(store, first);  // first run: nothing stored
  EXPECT_EQ(first.LangCode, 0);
  EXPECT_EQ(first.BandIndex, 4);
  hw::ResetMemory(first);
  first.LangCode = 1;
  hw::WriteExitSettings(store, first);
  // After ResetMemory the stored model is "255", which reads back as band 15 on the next start.
  EXPECT_EQ(hw::RegGetString(store, "Model"), "255");
  EXPECT_EQ(hw::RegGetString(store, "language"), "1");

  hw::HwCore second;
  // The key is written as "language" but read as "Language", so lookup ignores case.
  hw::ReadStartupSettings(store, second);  // reads "Language"
  EXPECT_EQ(second.LangCode, 1);
  EXPECT_EQ(second.BandIndex, 15);

  // Writing under one spelling replaces the value under the other.
  EXPECT_TRUE(hw::RegSetString(store, "LANGUAGE", "0"));
  EXPECT_EQ(hw::RegGetString(store, "Language"), "0");

  store.failWrites = true;  // a failed write goes unnoticed and keeps the old value
  second.LangCode = 1;
  hw::WriteExitSettings(store, second);
  EXPECT_EQ(hw::RegGetString(store, "language"), "0");
}

// "38" is the fallback both when the key is missing and when it holds empty text. The key is
// matched without regard to case.
TEST(Settings, AccessCode) {
  hw::MemorySettingsStore store;
  EXPECT_EQ(hw::ReadAccessCode(store), "38");
  store.write("AccessCode", "");
  EXPECT_EQ(hw::ReadAccessCode(store), "38");
  store.write("accesscode", "x7Y");
  EXPECT_EQ(hw::ReadAccessCode(store), "x7Y");
  EXPECT_EQ(hw::RegGetString(store, "Missing"), "");
}

}  // namespace
