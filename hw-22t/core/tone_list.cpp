#include "hw-22t/core/tone_list.h"

#include <array>

#include "hw-22t/core/string_table.h"
#include "hw-22t/core/text_ids.h"

namespace hw {

namespace {

constexpr std::array<const char*, 50> kCtcss{
    "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",  "94.8",  "97.4",  "100.0",
    "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3", "131.8", "136.5", "141.3", "146.2", "151.4", "156.7",
    "159.8", "162.2", "165.5", "167.9", "171.3", "173.8", "177.3", "179.9", "183.5", "186.2", "189.9", "192.8", "196.6",
    "199.5", "203.5", "206.5", "210.7", "218.1", "225.7", "229.1", "233.6", "241.8", "250.3", "254.1"};

constexpr std::array<const char*, 107> kDcs{
    "017", "023", "025", "026", "031", "032", "036", "043", "047", "050", "051", "053", "054", "065", "071", "072",
    "073", "074", "114", "115", "116", "122", "125", "131", "132", "134", "143", "145", "152", "155", "156", "162",
    "165", "172", "174", "205", "212", "223", "225", "226", "243", "244", "245", "246", "251", "252", "255", "261",
    "263", "265", "266", "271", "274", "306", "311", "315", "325", "331", "332", "343", "346", "351", "356", "364",
    "365", "371", "411", "412", "413", "423", "431", "432", "445", "446", "452", "454", "455", "462", "464", "465",
    "466", "503", "506", "516", "523", "526", "532", "546", "565", "606", "612", "624", "627", "631", "632", "645",
    "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754"};

}  // namespace

std::vector<std::string> BuildToneList(int langCode) {
  std::vector<std::string> list;
  list.reserve(kToneCount);
  list.push_back(ResText(kText1137None, langCode));
  for (const char* t : kCtcss) list.emplace_back(t);
  for (const char* d : kDcs) list.push_back(std::string("D") + d + "N");
  for (const char* d : kDcs) list.push_back(std::string("D") + d + "I");
  return list;
}

int TonePosition(int index) {
  if (index < 0 || index >= kToneCount) return -1;
  if (index == 0) return 0;
  if (index < kFirstDcs) return index - kFirstCtcss;
  return index - kFirstDcs;
}

}  // namespace hw
