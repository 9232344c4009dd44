#pragma once
// Small text rules shared by the feature editors' byte models: trimming,
// the exact reading of a decimal number, and the key-press verdict type.
#include <cstdint>
#include <string>
#include <string_view>

namespace lk::features {

// Key codes as the editors' key filters see them: the character a key
// produced, Backspace and Enter included as characters.
inline constexpr char32_t kBackspace = 8;
inline constexpr char32_t kEnter = 13;
// A key filter's answer: the character to let through (possibly changed),
// or kRefused to discard the key.
inline constexpr char32_t kRefused = 0;

// The text without leading and trailing blanks (0x20 only).
std::string_view trimBlanks(std::string_view text);

// The leading decimal number of a text read exactly, by the same rules as
// numtext::readNumber (blanks skipped anywhere, one optional sign first,
// one point, reading stops at the first other character, no number is 0).
struct ExactNumber {
  bool negative = false;
  std::int64_t whole = 0;    // saturates at kWholeCap
  std::string fraction;      // the digits after the point, as typed
  bool wholeCapped = false;  // more whole digits than fit
};
inline constexpr std::int64_t kWholeCap = 1'000'000'000'000LL;
ExactNumber readExact(std::string_view text);

}  // namespace lk::features
