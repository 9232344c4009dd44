#include "lk-t5/core/chann_file.h"

#include <cstddef>

namespace lk {

namespace {

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; }

char upperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string writeChannFile(const RadioImage& image) {
  std::string out;
  out.reserve(kBlocks * (kBlockBytes * 5 + 2));
  for (int r = 0; r < kBlocks; ++r) {
    for (int c = 0; c < kBlockBytes; ++c) {
      out.push_back(' ');
      out += std::to_string(image.get(r, c));
      out.push_back(' ');
    }
    out += "\r\n";
  }
  return out;
}

std::optional<RadioImage> parseChannFile(std::string_view content) {
  // Read into a fresh image so a short or garbled file never leaves a mix of
  // old and new values behind with the caller.
  RadioImage image;
  constexpr int kValues = kBlocks * kBlockBytes;
  int count = 0;
  std::size_t pos = 0;
  const std::size_t n = content.size();
  while (count < kValues) {
    while (pos < n && isSeparator(content[pos])) ++pos;
    if (pos == n) return std::nullopt;  // fewer than 4096 values
    // The token starts on a non-separator, so it has at least one character.
    int value = 0;
    while (pos < n && !isSeparator(content[pos])) {
      const char c = content[pos];
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
      if (value > 255) return std::nullopt;
      ++pos;
    }
    image.set(count / kBlockBytes, count % kBlockBytes, static_cast<std::uint8_t>(value));
    ++count;
  }
  // Whatever follows the last value is ignored.
  return image;
}

NameCheck checkFileName(std::string_view name, std::string_view lowerSuffix, std::string* trimmed) {
  std::size_t begin = 0;
  std::size_t end = name.size();
  while (begin < end && name[begin] == ' ') ++begin;
  while (end > begin && name[end - 1] == ' ') --end;
  const std::string_view t = name.substr(begin, end - begin);
  if (trimmed) *trimmed = std::string(t);

  for (char c : t)
    if (c == '*' || c == '$' || c == '\\' || c == '/' || c == '#') return NameCheck::RefusedCharacter;

  if (t.size() < lowerSuffix.size()) return NameCheck::BadSuffix;
  const std::string_view tail = t.substr(t.size() - lowerSuffix.size());
  std::string upper(lowerSuffix);
  for (char& c : upper) c = upperAscii(c);
  if (tail != lowerSuffix && tail != upper) return NameCheck::BadSuffix;
  return NameCheck::Ok;
}

}  // namespace lk
