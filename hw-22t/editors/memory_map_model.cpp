#include "hw-22t/editors/memory_map_model.h"

#include <cctype>

namespace hw {

namespace {

const char kDigits[] = "0123456789ABCDEF";

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string rowHeader(int row) {
  std::string s;
  do {
    s.insert(s.begin(), kDigits[row % 16]);
    row /= 16;
  } while (row > 0);
  return s;
}

}  // namespace

std::string HexByte(std::uint8_t v) { return {kDigits[v >> 4], kDigits[v & 0x0F]}; }

std::string MemAddressLabel(int imageRow, int imageCol) {
  if (imageRow < 0) imageRow = 0;
  return rowHeader(imageRow).substr(0, 3) + kDigits[imageCol & 0x0F];
}

std::optional<std::string> CommitHexText(const std::string& text) {
  if (text.size() > 2) return std::nullopt;
  std::string out;
  for (char c : text) {
    if (hexValue(c) < 0) return std::nullopt;
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  if (out.empty()) return std::string("FF");
  if (out.size() == 1) out.insert(out.begin(), '0');
  return out;
}

std::uint8_t HexCellValue(const std::string& text) {
  if (text.size() != 2) return 0;
  const int hi = hexValue(text[0]);
  const int lo = hexValue(text[1]);
  if (hi < 0 || lo < 0) return 0;
  return static_cast<std::uint8_t>(hi * 16 + lo);
}

}  // namespace hw
