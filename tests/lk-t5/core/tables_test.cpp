/*
 * Tests the fixed tables: tone texts with their exact padding, model names, the five bands with
 * their text forms, and the band calls that write the range block and the LkCore limits.
 */
#include "lk-t5/core/tables.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

// The expected strings pin each entry's blanks, which narrow as the text grows; the inverted codes
// carry none.
TEST(ToneTable, BoundaryEntriesKeepTheirPadding) {
  const struct {
    int index;
    const char* text;
  } cases[] = {
      {0, "   OFF      "}, {1, "   67.0    "}, {9, "   88.5    "}, {10, "  91.5    "}, {12, "  97.4    "},
      {13, "  100.0   "},  {50, "  254.1   "}, {51, "  D023N   "}, {99, "  D266N   "}, {100, " D271N   "},
      {155, " D754N   "},  {156, "D023I"},     {204, "D266I"},     {205, "D271I"},     {260, "D754I"},
  };
  for (const auto& c : cases) EXPECT_EQ(Tone_Table(c.index), c.text) << c.index;
}

// Inverted entry Tone_Last_N + k repeats normal entry 50 + k without blanks, cut to four
// characters, plus 'I': entry 51 "  D023N   " gives "D023I" at 156. Indices past Tone_Last, and
// out of range ones, give empty text.
TEST(ToneTable, InvertedHalfFollowsTheNormalHalf) {
  for (int k = 1; k <= Tone_Last - Tone_Last_N; ++k) {
    std::string normal;
    for (char ch : Tone_Table(50 + k))
      if (ch != ' ') normal.push_back(ch);
    EXPECT_EQ(Tone_Table(Tone_Last_N + k), normal.substr(0, 4) + "I") << k;
  }
  for (int i = Tone_Last + 1; i <= 300; ++i) EXPECT_EQ(Tone_Table(i), "") << i;
  EXPECT_EQ(Tone_Table(-1), "");
  EXPECT_EQ(Tone_Table(301), "");
}

// Rows 0 to 4 hold the bands; any other row gives 0 for both edges. bandItemText pads each edge to
// four characters, and rangePanelText joins them with "--" and " MHZ".
TEST(ModelBandTable, RowsAndNames) {
  EXPECT_EQ(Model_Names()[0], "LK-T5");
  EXPECT_EQ(Model_Names()[6], "LK3S FULL");
  const int expected[kBands][2] = {{136, 174}, {245, 250}, {350, 390}, {400, 470}, {465, 520}};
  for (int k = 0; k < kBands; ++k) {
    EXPECT_EQ(Band_Table(k).low, expected[k][0]);
    EXPECT_EQ(Band_Table(k).high, expected[k][1]);
  }
  for (int row : {5, 6, -1, 7}) {
    EXPECT_EQ(Band_Table(row).low, 0);
    EXPECT_EQ(Band_Table(row).high, 0);
  }
  EXPECT_EQ(bandItemText(0), " 136- 174");
  EXPECT_EQ(bandItemText(4), " 465- 520");
  EXPECT_EQ(rangePanelText(400, 470), " 400-- 470 MHZ");
}

// Building sets both the range limits and the band minimum and maximum to the current band's
// edges.
TEST(ModelBandTable, BuildSetsTheLimitsToTheEdgesOfTheCurrentBand) {
  for (int k : {0, 3, 4}) {
    LkCore core;
    core.Band_Index = k;
    Build_Model_Band_Table(core);
    EXPECT_EQ(core.Range_Low, Band_Table(k).low);
    EXPECT_EQ(core.Range_High, Band_Table(k).high);
    EXPECT_EQ(core.Band_Min_MHz, Band_Table(k).low);
    EXPECT_EQ(core.Band_Max_MHz, Band_Table(k).high);
  }
}

// applyBand writes the band edges into range-block bytes 0 to 3 in the rangeMhz form and returns
// the panel text. Range_High ends one MHz above the band top (175 for 174), while Band_Max_MHz
// keeps the top itself.
TEST(ModelBandTable, ApplyingABand) {
  const struct {
    int band;
    std::uint8_t bytes[4];
    double low, high;
    int minMhz, maxMhz;
    const char* panel;
  } cases[] = {
      {0, {0x60, 0x13, 0x40, 0x17}, 136, 175, 136, 174, " 136-- 174 MHZ"},
      {1, {0x50, 0x24, 0x00, 0x25}, 245, 251, 245, 250, " 245-- 250 MHZ"},
      {2, {0x00, 0x35, 0x00, 0x39}, 350, 391, 350, 390, " 350-- 390 MHZ"},
      {3, {0x00, 0x40, 0x00, 0x47}, 400, 471, 400, 470, " 400-- 470 MHZ"},
      {4, {0x50, 0x46, 0x00, 0x52}, 465, 521, 465, 520, " 465-- 520 MHZ"},
  };
  for (const auto& c : cases) {
    LkCore core;
    core.Radio_Data.fill(0x33);
    // The start band differs from the one applied, so the change of Band_Index is seen.
    core.Band_Index = c.band == 3 ? 0 : 3;
    EXPECT_EQ(applyBand(core, c.band), c.panel);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(core.Radio_Data.get(kRangeBlock, i), c.bytes[i]) << c.band;
    // Only bytes 0 to 3 change; the rest keep the 0x33 fill.
    for (int i = 4; i < kBlockBytes; ++i) EXPECT_EQ(core.Radio_Data.get(kRangeBlock, i), 0x33);
    EXPECT_EQ(core.Range_Low, c.low);
    EXPECT_EQ(core.Range_High, c.high);
    EXPECT_EQ(core.Band_Min_MHz, c.minMhz);
    EXPECT_EQ(core.Band_Max_MHz, c.maxMhz);
    EXPECT_EQ(core.Band_Index, c.band);
  }
}

// An unknown band returns empty text and leaves the core as it was; writeBandEdges refuses limits
// outside 0 to 999 MHz, e.g. 1000 or -1, and writes nothing.
TEST(ModelBandTable, UnknownBandAndUnfitLimitsChangeNothing) {
  LkCore core;
  Init_Memory_Image(core);
  const LkCore before = core;
  EXPECT_EQ(applyBand(core, 5), "");
  EXPECT_EQ(applyBand(core, -1), "");
  EXPECT_FALSE(writeBandEdges(core.Radio_Data, 400, 1000));
  EXPECT_FALSE(writeBandEdges(core.Radio_Data, -1, 470));
  EXPECT_EQ(core.Radio_Data, before.Radio_Data);
  EXPECT_EQ(core.Band_Index, before.Band_Index);
  EXPECT_EQ(core.Range_High, before.Range_High);
}

}  // namespace
}  // namespace lk
