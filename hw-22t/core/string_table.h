#pragma once
// The program's string table. Texts are numbered by their English entry n
// (1001..1499, messages 10000..10008); the Chinese text of n is entry n + 1000.
// Every text is UTF-8.
#include <array>
#include <string>
#include <vector>

namespace hw {

// Entry `entry` of the table (1001.., 2001.., 10000.., 11000..); "" when the
// table has no such entry.
std::string StringTableEntry(int entry);

// Text n in the language langCode (0 English, 1 Chinese): entry
// langCode * 1000 + n. A missing entry gives "".
std::string ResText(int n, int langCode);

// Every English number the table holds (each also has its Chinese entry).
const std::vector<int>& StringTableNumbers();

// The tools that the language captions, in the order they are set.
struct ToolText {
  const char* band;
  const char* key;
  int text;
};
inline constexpr int kCaptionCount = 22;
inline constexpr int kToolTipCount = 7;
const std::array<ToolText, kCaptionCount>& LanguageCaptions();
const std::array<ToolText, kToolTipCount>& LanguageToolTips();

// Caption of the frequency label of the band list: text 1370 and ":".
std::string FreqLabelText(int langCode);
// Text 1249 followed by the port number ("COM1", "端口12"): status-bar panel 3
// and the port dialog's options.
std::string PortText(int comPort, int langCode);

// The About box.
std::string AboutCaption(int langCode);
// Four lines joined by CR LF.
std::string AboutText(int langCode);

}  // namespace hw
