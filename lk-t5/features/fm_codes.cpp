#include "lk-t5/features/fm_codes.h"

#include "lk-t5/core/freq_codec.h"
#include "lk-t5/features/text_rules.h"

namespace lk::features {

namespace {

constexpr std::int64_t kLowTenths = 870;
constexpr std::int64_t kHighTenths = 1080;

struct Tenths {
  bool inBand = false;
  std::int64_t tenths = 0;  // whole 0.1 MHz, rounded down
};

Tenths exactTenths(std::string_view text) {
  const ExactNumber n = readExact(text);
  Tenths t;
  const bool zero = n.whole == 0 && n.fraction.find_first_not_of('0') == std::string::npos;
  if ((n.negative && !zero) || n.wholeCapped) return t;
  t.tenths = n.whole * 10 + (n.fraction.empty() ? 0 : n.fraction[0] - '0');
  const bool beyondTenths = n.fraction.size() > 1 && n.fraction.find_first_not_of('0', 1) != std::string::npos;
  t.inBand = t.tenths >= kLowTenths && (t.tenths < kHighTenths || (t.tenths == kHighTenths && !beyondTenths));
  return t;
}

// Characters of a UTF-8 text.
std::size_t charCount(std::string_view text) {
  std::size_t n = 0;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

}  // namespace

std::string fmCellText(std::uint8_t code) { return code > kFmLastCode ? std::string() : Fm_Freq_Text(code); }

bool fmInBand(std::string_view text) { return exactTenths(text).inBand; }

std::uint8_t fmCode(std::string_view cellText) {
  const std::string_view s = trimBlanks(cellText);
  if (s.empty()) return 255;
  const Tenths t = exactTenths(s);
  return t.inBand ? static_cast<std::uint8_t>(t.tenths - kLowTenths) : 255;
}

FmLeave fmLeaveCell(std::string_view editorText) {
  FmLeave leave;
  if (fmInBand(editorText)) {
    leave.cell = std::string(editorText);
    const std::size_t chars = charCount(editorText);
    if (editorText.find('.') == std::string_view::npos) {
      if (chars == 2 || chars == 3) leave.cell += ".0";
    } else if (editorText.back() == '.') {
      leave.cell += "0";
    }
  } else if (!trimBlanks(editorText).empty()) {
    leave.warn = true;
    leave.cell = "87";
  }
  return leave;
}

}  // namespace lk::features
