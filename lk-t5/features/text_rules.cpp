#include "lk-t5/features/text_rules.h"

namespace lk::features {

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

ExactNumber readExact(std::string_view text) {
  ExactNumber n;
  bool signSeen = false;
  bool pointSeen = false;
  for (char c : text) {
    if (c == ' ' || c == '\t') continue;
    if (c >= '0' && c <= '9') {
      signSeen = true;
      if (pointSeen) {
        n.fraction.push_back(c);
      } else if (n.whole >= kWholeCap / 10) {
        n.wholeCapped = true;
        n.whole = kWholeCap;
      } else {
        n.whole = n.whole * 10 + (c - '0');
      }
      continue;
    }
    if (c == '.' && !pointSeen) {
      pointSeen = true;
      signSeen = true;
      continue;
    }
    if ((c == '-' || c == '+') && !signSeen) {
      signSeen = true;
      n.negative = (c == '-');
      continue;
    }
    break;
  }
  return n;
}

}  // namespace lk::features
