#pragma once
// The embedded message: two lines of up to 32 characters, line 1 in blocks
// 48 and 49, line 2 in blocks 50 and 51, one character code per byte and
// 0xFF for no character.
#include <string>
#include <string_view>

#include "lk-t5/core/radio_image.h"
#include "lk-t5/features/text_rules.h"

namespace lk::features {

inline constexpr int kMessageLines = 2;
inline constexpr int kMessageChars = 32;

// Characters a line holds: 0x20 to 0x7F.
bool isMessageChar(char32_t c);

// The characters of line 0 or 1, bytes outside 0x20..0x7F skipped.
std::string messageLine(const RadioImage& image, int line);
// The text a line box may hold: its message characters (the rest dropped),
// and when its trimmed text is longer than a line, that text cut to 32.
std::string filterMessage(std::string_view text);
// Both blocks of the line := 0xFF, then the trimmed, filtered text, at most
// 32 characters, from byte 0 of the first block on.
void storeMessage(RadioImage& image, int line, std::string_view text);
// Key filter: any key that produces a character (Backspace included) is
// refused while the trimmed text holds 32 characters or more; characters
// outside 0x20..0x7F are refused too.
char32_t messageKey(std::string_view current, char32_t key);

}  // namespace lk::features
