#pragma once
// The optional-features bytes: list codes of block 60, the flag bits of its
// byte 3, the read password (block 61 bytes 6..11) and the ANI (block 62
// bytes 0..7).
#include <cstdint>
#include <string>
#include <string_view>

#include "lk-t5/core/radio_image.h"
#include "lk-t5/features/text_rules.h"

namespace lk::features {

// Block 60 bytes of the options window.
inline constexpr int kSqlByte = 0;
inline constexpr int kVoxByte = 1;
inline constexpr int kTotByte = 2;
inline constexpr int kFlagsByte = 3;
inline constexpr int kVoiceByte = 13;

// Last list index of each list; a stored code above it shows as it.
inline constexpr int kTotLast = 9;
inline constexpr int kVoxLast = 9;
inline constexpr int kSqlLast = 9;
inline constexpr int kVoiceLast = 2;

// The list index a stored code shows as: the code, or `last` when larger.
int clampedIndex(std::uint8_t code, int last);

// The check boxes on byte 3. STE and the stop code share bit 5, inverted
// (ticked while the bit is clear).
enum class OptionFlag { Beep, Roger, Save, Ste, StopCode };
int flagBit(OptionFlag flag);
bool flagTicked(std::uint8_t byte3, OptionFlag flag);
// Byte 3 with only the flag's bit changed to show `ticked`.
std::uint8_t withFlag(std::uint8_t byte3, OptionFlag flag, bool ticked);

// PTT-ID: bits 1-0 of byte 3.
int pttIdIndex(std::uint8_t byte3);
std::uint8_t withPttId(std::uint8_t byte3, int index);

// Read password: one digit per byte from block 61 byte 6, 0xFF for none.
inline constexpr int kPasswordFirstByte = 6;
inline constexpr int kPasswordDigits = 6;
// The digits held in bytes 6..11, in order, other bytes skipped.
std::string passwordText(const RadioImage& image);
// The text a password box may hold: its digits, at most six.
std::string filterPassword(std::string_view text);
// Bytes 6..11 := 0xFF, then the digits of the filtered text from byte 6.
// Nothing outside bytes 6..11 of block 61 is written.
void storePassword(RadioImage& image, std::string_view text);
// Key filter: digits while the trimmed text holds fewer than six
// characters, Backspace always; the rest is refused.
char32_t passwordKey(std::string_view current, char32_t key);

// ANI: one hexadecimal digit (0..15) per byte of block 62 bytes 0..7.
inline constexpr int kAniDigits = 8;
// "0".."9", "A".."F" for bytes 0..15 of bytes 0..7; other bytes skipped.
std::string aniText(const RadioImage& image);
// The text an ANI box may hold: 0-9 and A-F, a-f turned upper case, the
// rest dropped, at most eight.
std::string filterAni(std::string_view text);
// Bytes 0..7 := 0xFF, then the digits of the filtered text from byte 0.
void storeAni(RadioImage& image, std::string_view text);
// Key filter: 0-9, A-F, a-f (given back upper case) while the trimmed text
// holds fewer than eight characters, Backspace always.
char32_t aniKey(std::string_view current, char32_t key);

}  // namespace lk::features
