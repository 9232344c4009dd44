/*
 * Converts between the option block's raw bytes and what the options window shows: list codes to
 * indices, byte 3 bits to check states and PTT-ID, and one-digit-per-byte fields to the password
 * and ANI texts. The filter and key functions keep the boxes' texts within what the store
 * functions write.
 */
#include "lk-t5/features/option_bytes.h"

namespace lk::features {

namespace {

bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }

// 0..15 for a hexadecimal digit character, -1 otherwise.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// STE and the stop code are ticked while their bit is clear.
bool inverted(OptionFlag flag) { return flag == OptionFlag::Ste || flag == OptionFlag::StopCode; }

}  // namespace

// For example, code 12 with last 9 gives 9, and code 3 gives 3.
int clampedIndex(std::uint8_t code, int last) { return code > last ? last : code; }

int flagBit(OptionFlag flag) {
  switch (flag) {
    case OptionFlag::Beep: return 2;
    case OptionFlag::Roger: return 3;
    case OptionFlag::Save: return 7;
    case OptionFlag::Ste:
    case OptionFlag::StopCode: return 5;
  }
  // Reached only for a value outside the enum; it falls back to the Beep bit.
  return 2;
}

// For example, a byte of 0x24 shows Beep (bit 2) ticked. STE is ticked too, because bit 5 is
// clear.
bool flagTicked(std::uint8_t byte3, OptionFlag flag) {
  const bool bitSet = (byte3 >> flagBit(flag)) & 1;
  return inverted(flag) ? !bitSet : bitSet;
}

// For example, `withFlag(0x00, Ste, false)` sets bit 5 and gives 0x20.
std::uint8_t withFlag(std::uint8_t byte3, OptionFlag flag, bool ticked) {
  const bool setBit = inverted(flag) ? !ticked : ticked;
  const auto mask = static_cast<std::uint8_t>(1u << flagBit(flag));
  return static_cast<std::uint8_t>(setBit ? (byte3 | mask) : (byte3 & ~mask));
}

int pttIdIndex(std::uint8_t byte3) { return byte3 & 3; }

std::uint8_t withPttId(std::uint8_t byte3, int index) {
  // The index is masked to two bits, so 5 is stored as 1.
  return static_cast<std::uint8_t>((byte3 & 0xFC) | (index & 3));
}

std::string passwordText(const RadioImage& image) {
  std::string text;
  for (int i = 0; i < kPasswordDigits; ++i) {
    const std::uint8_t b = image.get(kIdentBlock, kPasswordFirstByte + i);
    // Bytes above 9, such as 0xFF, are skipped, so digits after a gap move forward.
    if (b <= 9) text.push_back(static_cast<char>('0' + b));
  }
  return text;
}

std::string filterPassword(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Non-digits are dropped before counting, so six digits are kept even from a longer mixed
    // text.
    if (out.size() >= static_cast<std::size_t>(kPasswordDigits)) break;
    if (isDigit(static_cast<unsigned char>(c))) out.push_back(c);
  }
  return out;
}

void storePassword(RadioImage& image, std::string_view text) {
  // All six bytes are cleared first, so a shorter password leaves 0xFF in the unused bytes.
  for (int i = 0; i < kPasswordDigits; ++i) image.set(kIdentBlock, kPasswordFirstByte + i, 0xFF);
  const std::string digits = filterPassword(text);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    image.set(kIdentBlock, kPasswordFirstByte + static_cast<int>(i), static_cast<std::uint8_t>(digits[i] - '0'));
  }
}

char32_t passwordKey(std::string_view current, char32_t key) {
  if (key == kBackspace) return key;
  if (!isDigit(key)) return kRefused;
  // The length test uses the trimmed current text.
  return trimBlanks(current).size() >= static_cast<std::size_t>(kPasswordDigits) ? kRefused : key;
}

std::string aniText(const RadioImage& image) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (int i = 0; i < kAniDigits; ++i) {
    const std::uint8_t b = image.get(kAniBlock, i);
    // Bytes 16 and above, such as 0xFF, are skipped.
    if (b < 16) text.push_back(kDigits[b]);
  }
  return text;
}

std::string filterAni(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (out.size() >= static_cast<std::size_t>(kAniDigits)) break;
    // Lower case is raised first because `hexValue` knows only upper-case letters.
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    if (hexValue(c) >= 0) out.push_back(c);
  }
  return out;
}

void storeAni(RadioImage& image, std::string_view text) {
  // All eight bytes are cleared first, so a shorter ANI leaves 0xFF behind it.
  for (int i = 0; i < kAniDigits; ++i) image.set(kAniBlock, i, 0xFF);
  const std::string digits = filterAni(text);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    image.set(kAniBlock, static_cast<int>(i), static_cast<std::uint8_t>(hexValue(digits[i])));
  }
}

char32_t aniKey(std::string_view current, char32_t key) {
  if (key == kBackspace) return key;
  // A lower-case key is given back in upper case, so the box holds only upper-case digits.
  if (key >= 'a' && key <= 'f') key = key - 'a' + 'A';
  if (!isDigit(key) && !(key >= 'A' && key <= 'F')) return kRefused;
  return trimBlanks(current).size() >= static_cast<std::size_t>(kAniDigits) ? kRefused : key;
}

}  // namespace lk::features
