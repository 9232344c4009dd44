#include "lk-t5/features/scan_bytes.h"

#include <cmath>

#include "platform/numtext.h"

namespace lk::features {

int scanModeIndex(std::uint8_t code) { return code > kScanModes - 1 ? kScanModes - 1 : code; }

int priorityChannelShown(std::uint8_t code) { return code >= 1 && code <= 16 ? code : 0; }

std::string lookBackText(int k) {
  const int hundredths = 50 + 5 * k;
  std::string text = std::to_string(hundredths / 100) + ".";
  const int frac = hundredths % 100;
  text.push_back(static_cast<char>('0' + frac / 10));
  text.push_back(static_cast<char>('0' + frac % 10));
  return text;
}

int lookBackIndex(std::uint8_t code) {
  int a = code;
  if (a > kLookBackEntries) a = kLookBackEntries - 1;
  if (a > 0) --a;
  return a;
}

std::uint8_t lookBackCode(int k) { return static_cast<std::uint8_t>(k <= 0 ? 0 : k + 1); }

int revertEntries(int mode) { return mode == 1 ? 4 : 2; }

int revertCodeOffset(int mode) { return mode == 2 ? 2 : 0; }

int revertIndex(std::uint8_t code, int mode) {
  int r = code;
  if (mode == 2 && r > 1) r -= 2;
  const int last = revertEntries(mode) - 1;
  return r > last ? last : r;
}

int delayShown(std::uint8_t low, std::uint8_t high) {
  const int t = high * 256 + low;
  return t > kDelayEntries - 1 ? kDelayEntries - 1 : t;
}

std::array<std::uint8_t, 2> delayBytes(int seconds) {
  if (seconds < 0) seconds = 0;
  if (seconds > 0xFFFF) seconds = 0xFFFF;
  return {static_cast<std::uint8_t>(seconds % 256), static_cast<std::uint8_t>(seconds / 256)};
}

PriorityChange priorityChannelChange(std::string_view text) {
  PriorityChange change;
  if (trimBlanks(text).empty()) return change;
  // The nearest whole number, a half going to the even one.
  const double n = std::nearbyint(numtext::readNumber(text));
  if (n >= 1 && n <= 16) {
    change.code = static_cast<std::uint8_t>(n);
  } else {
    change.warn = true;
  }
  return change;
}

char32_t priorityChannelKey(std::string_view current, char32_t key) {
  if (key == kBackspace) return key;
  if (key < '0' || key > '9') return kRefused;
  return trimBlanks(current).size() > 1 ? kRefused : key;
}

}  // namespace lk::features
