#include "lk-t5/core/tables.h"

#include <cstddef>

#include "platform/numtext.h"

namespace lk {

namespace {

constexpr const char* kCtcss[50] = {
    "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",  "94.8",  "97.4",  "100.0",
    "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3", "131.8", "136.5", "141.3", "146.2", "151.4", "156.7",
    "159.8", "162.2", "165.5", "167.9", "171.3", "173.8", "177.3", "179.9", "183.5", "186.2", "189.9", "192.8", "196.6",
    "199.5", "203.5", "206.5", "210.7", "218.1", "225.7", "229.1", "233.6", "241.8", "250.3", "254.1"};

constexpr const char* kDcs[105] = {
    "023", "025", "026", "031", "032", "036", "043", "047", "051", "053", "054", "065", "071", "072", "073",
    "074", "114", "115", "116", "122", "125", "131", "132", "134", "143", "145", "152", "155", "156", "162",
    "165", "172", "174", "205", "212", "223", "225", "226", "243", "244", "245", "246", "251", "252", "255",
    "261", "263", "265", "266", "271", "274", "306", "311", "315", "325", "331", "332", "343", "346", "351",
    "356", "364", "365", "371", "411", "412", "413", "423", "431", "432", "445", "446", "452", "454", "455",
    "462", "464", "465", "466", "503", "506", "516", "523", "526", "532", "546", "565", "606", "612", "624",
    "627", "631", "632", "645", "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754"};

std::string withoutBlanks(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out.push_back(c);
  return out;
}

std::array<std::string, kToneEntries> buildToneTable() {
  std::array<std::string, kToneEntries> t;
  t[0] = "   OFF      ";
  for (int i = 1; i <= 50; ++i) {
    const std::string tone = kCtcss[i - 1];
    if (i <= 9)
      t[static_cast<std::size_t>(i)] = "   " + tone + "    ";
    else if (i <= 12)
      t[static_cast<std::size_t>(i)] = "  " + tone + "    ";
    else
      t[static_cast<std::size_t>(i)] = "  " + tone + "   ";
  }
  for (int i = 51; i <= Tone_Last_N; ++i) {
    const std::string code = std::string("D") + kDcs[i - 51] + "N";
    t[static_cast<std::size_t>(i)] = (i <= 99 ? "  " : " ") + code + "   ";
  }
  // The inverted codes: the normal entry without its blanks, its first four
  // characters followed by "I".
  for (int i = 51; i <= Tone_Last_N; ++i) {
    const int inverted = i + (Tone_Last - Tone_Last_N);
    t[static_cast<std::size_t>(inverted)] = withoutBlanks(t[static_cast<std::size_t>(i)]).substr(0, 4) + "I";
  }
  return t;
}

constexpr BandEdges kBandRows[kBands] = {{136, 174}, {245, 250}, {350, 390}, {400, 470}, {465, 520}};

}  // namespace

const std::string& Tone_Table(int index) {
  static const std::array<std::string, kToneEntries> table = buildToneTable();
  static const std::string empty;
  if (index < 0 || index >= kToneEntries) return empty;
  return table[static_cast<std::size_t>(index)];
}

const std::array<std::string, kModelNames>& Model_Names() {
  static const std::array<std::string, kModelNames> names = {"LK-T5",     "LK3S VHF1", "LK3S UHF1", "LK3S UHF2",
                                                             "LK3S UHF3", "LK3S UHF4", "LK3S FULL"};
  return names;
}

BandEdges Band_Table(int row) {
  if (row < 0 || row >= kBands) return {0, 0};
  return kBandRows[row];
}

void Build_Model_Band_Table(LkCore& core) {
  const BandEdges edges = Band_Table(core.Band_Index);
  core.Range_Low = edges.low;
  core.Range_High = edges.high;
  core.Band_Min_MHz = edges.low;
  core.Band_Max_MHz = edges.high;
}

std::string bandItemText(int k) {
  if (k < 0 || k >= kBands) return {};
  const BandEdges edges = Band_Table(k);
  return numtext::writeSigned(edges.low) + "-" + numtext::writeSigned(edges.high);
}

std::string rangePanelText(double low, double high) {
  return numtext::writeSigned(low) + "--" + numtext::writeSigned(high) + " MHZ";
}

std::string applyBand(LkCore& core, int k) {
  if (k < 0 || k >= kBands) return {};
  const BandEdges edges = Band_Table(k);
  core.Range_Low = edges.low;
  core.Range_High = edges.high;
  core.Band_Min_MHz = edges.low;
  core.Band_Max_MHz = edges.high;
  core.Band_Index = k;
  const std::string panel = rangePanelText(core.Range_Low, core.Range_High);
  core.Range_High += 1;
  writeBandEdges(core.Radio_Data, edges.low, edges.high);
  return panel;
}

bool writeBandEdges(RadioImage& image, int lowMhz, int highMhz) {
  if (lowMhz < 0 || lowMhz > 999 || highMhz < 0 || highMhz > 999) return false;
  // Four BCD digits of 100 kHz each, least significant byte first; the
  // 100 kHz digit is always 0.
  auto lo = [](int mhz) { return static_cast<std::uint8_t>((mhz % 10) << 4); };
  auto hi = [](int mhz) { return static_cast<std::uint8_t>(((mhz / 100) << 4) | ((mhz / 10) % 10)); };
  image.set(kRangeBlock, 0, lo(lowMhz));
  image.set(kRangeBlock, 1, hi(lowMhz));
  image.set(kRangeBlock, 2, lo(highMhz));
  image.set(kRangeBlock, 3, hi(highMhz));
  return true;
}

}  // namespace lk
