#include "lk-t5/features/text_rules.h"

#include "platform/numtext.h"

namespace lk::features {

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

ExactNumber readExact(std::string_view text) {
  const numtext::NumberParts parts = numtext::scanNumber(text);
  ExactNumber n;
  n.negative = parts.negative;
  n.fraction = parts.fraction;
  for (char c : parts.whole) {
    if (n.whole >= kWholeCap / 10) {
      n.wholeCapped = true;
      n.whole = kWholeCap;
      break;
    }
    n.whole = n.whole * 10 + (c - '0');
  }
  return n;
}

}  // namespace lk::features
