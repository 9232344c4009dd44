/*
 * Reads and writes the two message lines of the radio image. Each line spans two consecutive
 * blocks from `kMessageBlock` on. Filtering and the key filter keep a line to characters
 * 0x20..0x7F and to `kMessageChars` after trimming.
 */
#include "lk-t5/features/message_bytes.h"

namespace lk::features {

namespace {

int firstBlock(int line) { return kMessageBlock + 2 * line; }

}  // namespace

bool isMessageChar(char32_t c) { return c >= 0x20 && c <= 0x7F; }

// A line number outside 0..1 gives an empty string. Bytes outside the character range, such as
// 0xFF, are skipped, so gaps close up.
std::string messageLine(const RadioImage& image, int line) {
  std::string text;
  if (line < 0 || line >= kMessageLines) return text;
  for (int b = firstBlock(line); b < firstBlock(line) + 2; ++b) {
    for (int i = 0; i < kBlockBytes; ++i) {
      const std::uint8_t c = image.get(b, i);
      if (isMessageChar(c)) text.push_back(static_cast<char>(c));
    }
  }
  return text;
}

std::string filterMessage(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (isMessageChar(static_cast<unsigned char>(c))) kept.push_back(c);
  }
  const std::string_view trimmed = trimBlanks(kept);
  // Only an over-long text comes back trimmed and cut. Otherwise the filtered text is returned
  // with its blanks. For example, 40 kept characters give the first 32 of the trimmed text.
  if (trimmed.size() > static_cast<std::size_t>(kMessageChars)) return std::string(trimmed.substr(0, kMessageChars));
  return kept;
}

void storeMessage(RadioImage& image, int line, std::string_view text) {
  if (line < 0 || line >= kMessageLines) return;
  const int first = firstBlock(line);
  for (int b = first; b < first + 2; ++b) {
    for (int i = 0; i < kBlockBytes; ++i) image.set(b, i, 0xFF);
  }
  const std::string kept = filterMessage(text);
  const std::string_view s = trimBlanks(kept);
  // Character i goes to block `first + i / kBlockBytes`, at byte `i % kBlockBytes`.
  for (std::size_t i = 0; i < s.size() && i < static_cast<std::size_t>(kMessageChars); ++i) {
    const int block = first + static_cast<int>(i) / kBlockBytes;
    image.set(block, static_cast<int>(i) % kBlockBytes, static_cast<std::uint8_t>(s[i]));
  }
}

char32_t messageKey(std::string_view current, char32_t key) {
  if (trimBlanks(current).size() >= static_cast<std::size_t>(kMessageChars)) return kRefused;
  if (key == kBackspace || key == kEnter) return key;
  return isMessageChar(key) ? key : kRefused;
}

}  // namespace lk::features
