/*
 * Keeps every program text as an English and Chinese pair under one text number and serves them as
 * a string table where entry n is the English text and entry n + 1000 the Chinese one. ResText
 * turns a language code into that offset. The caption and tooltip tables pair menu and toolbar
 * items, named by parent and item, with text numbers, and the last helpers build a few labels from
 * these texts.
 */
#include "hw-22t/core/string_table.h"

#include <algorithm>

#include "hw-22t/core/text_ids.h"

namespace hw {

namespace {

// One text number with both its languages; n is the English entry number.
struct TextPair {
  int n;
  const char* english;
  const char* chinese;
};

// Sorted by n.
constexpr TextPair kTexts[] = {
    // Menus and tools of the main window.
    {1001, "&File", "文件(&F)"},
    {1002, "&New", "新建(&N)"},
    {1003, "&Open", "打开(&O)"},
    {1004, "&Save", "保存(&S)"},
    {1005, "Save &As", "另存为(&A)"},
    {1006, "&Print", "打印(&P)"},
    {1007, "Print Pre&view", "打印预览(&V)"},
    {1008, "E&xit", "退出(&X)"},
    {1012, "&Channel Information", "信道信息(&C)"},
    {1013, "&Optional Features", "可选功能(&O)"},
    {1020, "&Program", "项目(&P)"},
    {1021, "&Read from Radio", "从对讲机读取数据(&R)"},
    {1022, "&Write to Radio", "向对讲机写入数据(&W)"},
    {1023, "&Test Mode", "调试模式(&T)"},
    {1027, "&Setup", "设置(&S)"},
    {1028, "&Communication Port", "通信端口(&C)"},
    {1029, "&Language Setup", "语言设置(&L)"},
    {1040, "&Clone", "联机(&C)"},
    {1041, "&Help", "帮助(&H)"},
    {1043, "&About...", "关于...(&A)"},
    // Channel window and its grid.
    {1100, "Channel Information", "信道信息"},
    {1112, "New", "新建"},
    {1113, "Open", "打开"},
    {1114, "Save", "保存"},
    {1115, "Print", "打印"},
    {1116, "Read", "读取"},
    {1117, "Write", "写入"},
    {1118, "About", "关于"},
    {1120, "CH.", "信道"},
    {1121, "Rx Freq", "接收频率"},
    {1122, "Tx Freq", "发射频率"},
    {1123, "Dec.", "解码"},
    {1124, "Enc.", "编码"},
    {1125, "Opt.Signal", "可选信令"},
    {1127, "TX Power", "发射功率"},
    {1128, "W/N", "宽/窄"},
    {1129, "BCL", "繁忙锁定"},
    {1131, "Beat Shift", "拍频偏移"},
    {1132, "Scan Add", "扫描添加"},
    {1135, "&Close", "关闭(&C)"},
    {1137, "None", "无"},
    {1145, "Wide", "宽带"},
    {1146, "Narrow", "窄带"},
    {1147, "High", "高"},
    {1148, "Low", "低"},
    {1149, "On", "开"},
    {1150, "Off", "关"},
    {1151, "Yes", "是"},
    {1152, "No", "否"},
    {1156, "&OK", "确定(&O)"},
    {1157, "&Cancel", "取消(&C)"},
    // Function settings window.
    {1161, "SQ Level", "静噪电平"},
    {1164, "Battery Save", "电池省电"},
    {1165, "Beep", "哔音"},
    {1171, "VOX", "VOX(声控发射)"},
    {1173, "VOX Gain Level", "VOX增益电平"},
    {1174, "VOX Delay Time[s]", "VOX延迟时间[秒]"},
    {1177, "VOX inhibit on Receive", "接收时禁止VOX"},
    {1178, "Mode", "模式"},
    {1181, "English", "英文"},
    {1182, "Chinese", "中文"},
    {1195, "Scan", "扫描"},
    // Batch window, clone and tuning windows, dialogs.
    {1244, "All", "全部"},
    {1245, "Test Frequency", "测试频率"},
    {1246, "Read data from radio", "从对讲机读取数据"},
    {1247, "Write data to radio", "向对讲机写入数据"},
    {1248, "Communication Port", "通信端口"},
    {1249, "COM", "端口"},
    {1262, "RX", "接收"},
    {1263, "TX", "发射"},
    {1268, "RF High Power", "RF高功率"},
    {1269, "RF Low Power", "RF低功率"},
    {1271, "Max Deviation", "最大频偏"},
    {1319, "Incorrect File Type.", "文件类型不正确。"},
    {1320, "File has been modified, save it now?", "文件已被修改，是否保存？"},
    {1321, "Frequency is out of range.", "频率超出范围。"},
    {1322, "All data will be cleared.", "所有数据将被清空。"},
    {1328, "Min", "下限"},
    {1329, "Max", "上限"},
    {1330, "Completion percentage", "完成进度"},
    {1331, "Check Connection. Retry or Cancel?", "检测连接。重试或取消？"},
    {1332, "Reading completed!", "成功读完！"},
    {1333, "Writing completed!", "成功写完！"},
    {1335, "Software", "软件"},
    {1336, "Version ", "版本"},
    {1337, "Released", "发布于"},
    {1346, "Batch ChannelEdit", "批量信道编辑"},
    {1347, "&Apply", "应用(&A)"},
    {1348, "&Close", "退出(&C)"},
    {1351, "Area", "范围"},
    {1352, "Channel", "信道"},
    {1353, "From", "从"},
    {1354, "To", "到"},
    {1355, "Freq", "频率"},
    {1356, "Incept", "起始"},
    {1357, "Step", "步进"},
    {1358, "ASC", "递增"},
    {1359, "DESC", "递减"},
    {1360, "Default", "默认"},
    {1361, "Offset Freq", "偏移频率"},
    {1362, "Plus", "加"},
    {1363, "Minus", "减"},
    {1364, "DECODE", "解码"},
    {1365, "ENCODE", "编码"},
    {1366, "Interval", "间隔"},
    {1367, "Random", "随机"},
    {1368, "Model Information", "机型信息"},
    {1369, "Model", "机型"},
    {1370, "Frequency", "频段"},
    {1371, "Optional Features", "可选功能"},
    {1382, "VOX", "声控"},
    {1383, "OPTION", "可选"},
    {1384, "Compand", "压扩"},
    {1385, "Scramble", "扰频"},
    {1386, "TOT", "发射定时"},
    {1387, "s", "秒"},
    {1388, "m", "分"},
    {1389, "Roger Tone", "提示音"},
    {1390, "APO(m)", "自动关机(分)"},
    {1391, "Channel Dis.", "信道显示"},
    {1392, "Time Operation", "时间扫描"},
    {1393, "Carrier Operation", "载波扫描"},
    {1394, "H", "小时"},
    {1395, "VFO Mode", "全频模式"},
    {1396, "Frequency Mode", "频率模式"},
    {1397, "Channel Mode", "信道模式"},
    {1398, "Alias", "别名"},
    {1399, "Mid", "中"},
    {1400, "CH Up", "信道上移"},
    {1401, "CH Down", "信道下移"},
    {1402, "CH Del", "信道删除"},
    {1403, "Test Mode", "调试模式"},
    {1404, "Tuning Items", "调试项目"},
    {1405, "RF Mid Power", "RF中功率"},
    {1406, "Deviation", "频偏"},
    {1407, "Data", "数据"},
    {1408, "&Run", "运行(&R)"},
    // Messages.
    {10000, "Datas will be Cleared,continue?", "数据将被清除，继续？"},
};

// Binary search, so kTexts must stay sorted by n with each number once; a pair out of order can
// make lookups miss without any error. Null for a number not listed.
const TextPair* findText(int n) {
  const auto it =
      std::lower_bound(std::begin(kTexts), std::end(kTexts), n, [](const TextPair& p, int key) { return p.n < key; });
  // lower_bound stops at the first pair not below n; the equality test decides whether n itself is
  // listed.
  return (it != std::end(kTexts) && it->n == n) ? it : nullptr;
}

// English entries are 1001..1499 and 10000..10008; the Chinese ones are the same numbers plus
// 1000, 2001..2499 and 11000..11008. A number inside these ranges without a pair still gives "".
bool isEnglishNumber(int n) { return (n >= 1001 && n <= 1499) || (n >= 10000 && n <= 10008); }

// Each row names the parent menu, the item and the text number it shows; a row beyond
// kCaptionCount does not compile, so adding one means raising that count.
constexpr std::array<ToolText, kCaptionCount> kCaptions{{
    {"Menu Bar", "miFile", kText1001MenuFile},
    {"Menu Bar", "miProgram", kText1020MenuProgram},
    {"Menu Bar", "miClone", kText1040MenuClone},
    {"Menu Bar", "miSetup", kText1027MenuSetup},
    {"Menu Bar", "miHelp", kText1041MenuHelp},
    {"miFile", "miNew", kText1002MenuNew},
    {"miFile", "miOpen", kText1003MenuOpen},
    {"miFile", "miSave", kText1004MenuSave},
    {"miFile", "miSaveAs", kText1005MenuSaveAs},
    {"miFile", "miPrint", kText1006MenuPrint},
    {"miFile", "miPrintPreview", kText1007MenuPrintPreview},
    {"miFile", "miExit", kText1008MenuExit},
    {"miProgram", "miCH-Information", kText1012MenuChannelInformation},
    {"miProgram", "miFunctionSet", kText1013MenuOptionalFeatures},
    {"miSetup", "miTestMode", kText1023MenuTestMode},
    {"miClone", "miRead", kText1021MenuReadFromRadio},
    {"miClone", "miWrite", kText1022MenuWriteToRadio},
    {"miSetup", "miCommunicationPort", kText1028MenuCommunicationPort},
    {"miSetup", "miLanguage", kText1029MenuLanguageSetup},
    {"miHelp", "miAbout", kText1043MenuAbout},
    {"miLanguage", "miChinese", kText1182Chinese},
    {"miLanguage", "miEnglish", kText1181English},
}};

// Toolbar buttons under tlbAction, named like the menu items they match, with the short texts
// 1112..1118 instead of the menu texts.
constexpr std::array<ToolText, kToolTipCount> kToolTips{{
    {"tlbAction", "miNew", kText1112New},
    {"tlbAction", "miOpen", kText1113Open},
    {"tlbAction", "miSave", kText1114Save},
    {"tlbAction", "miPrint", kText1115Print},
    {"tlbAction", "miRead", kText1116Read},
    {"tlbAction", "miWrite", kText1117Write},
    {"tlbAction", "miAbout", kText1118About},
}};

}  // namespace

// Example: 1121 gives "Rx Freq"; 2121 misses the first test and gives the Chinese of 1121, "接收频率";
// 3121 or 1500 give "".
std::string StringTableEntry(int entry) {
  if (isEnglishNumber(entry)) {
    const TextPair* p = findText(entry);
    return p ? p->english : "";
  }
  // The shifted ranges do not overlap the English ones, so no entry reaches both branches.
  if (isEnglishNumber(entry - 1000)) {
    const TextPair* p = findText(entry - 1000);
    return p ? p->chinese : "";
  }
  return {};
}

std::string ResText(int n, int langCode) {
  // Kept in int so that no language code can wrap the entry number.
  if (langCode < 0 || langCode > 1) return {};
  // Example: n 1322 with code 1 reads entry 2322, the Chinese of "All data will be cleared.".
  return StringTableEntry(langCode * 1000 + n);
}

const std::vector<int>& StringTableNumbers() {
  // Built on first call in kTexts order, so ascending and without duplicates as long as kTexts is;
  // function-local statics are initialised once.
  static const std::vector<int> numbers = [] {
    std::vector<int> v;
    for (const TextPair& p : kTexts) v.push_back(p.n);
    return v;
  }();
  return numbers;
}

// Both hand out the constant tables, which live for the whole program.
const std::array<ToolText, kCaptionCount>& LanguageCaptions() { return kCaptions; }
const std::array<ToolText, kToolTipCount>& LanguageToolTips() { return kToolTips; }

// English gives "Frequency:"; a bad language code gives just ":".
std::string FreqLabelText(int langCode) { return ResText(kText1370Frequency, langCode) + ":"; }

// Example: port 3 gives "COM3" in English and "端口3" in Chinese.
std::string PortText(int comPort, int langCode) { return ResText(kText1249Com, langCode) + std::to_string(comPort); }

// Text 1118 and a fixed model name, the same in both languages.
std::string AboutCaption(int langCode) { return ResText(kText1118About, langCode) + " HW-22T"; }

// Lines joined by CRLF; only the labels come from the table, the figures after them are fixed.
// English text 1336 ends in its own space and the Chinese none, so nothing is inserted between
// label and figure.
std::string AboutText(int langCode) {
  return "  HW-22T " + ResText(kText1335Software, langCode) + "\r\n" +    //
         "   " + ResText(kText1336Version, langCode) + "1.00" + "\r\n" +  //
         "\r\n" +                                                         //
         "   " + ResText(kText1337Released, langCode) + " 2011-11-29";
}

}  // namespace hw
