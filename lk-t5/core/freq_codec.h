#pragma once
// Frequency and character codecs. Frequencies are handled in exact 10 Hz
// units so that no raster point drifts to its neighbour.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lk-t5/core/radio_image.h"

namespace lk {

// Display text of a 4-byte packed-decimal frequency (least significant byte
// first, 10 Hz units): "146.52000", "51.25000", FF FF FF FF -> "1666.66665",
// 00 00 00 00 -> "00000000". Nibbles above 9 count with their value.
std::string Bcd_To_Freq_Text(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3);

// The frequency a text stands for, in 10 Hz units, truncated below 10 Hz;
// nullopt when it is below 0 or at 1000 MHz or above.
std::optional<std::int64_t> parseFreqUnits(std::string_view text);

// Moves 10 Hz units down to the nearest point of the 5 kHz / 6.25 kHz union
// (a tie goes to 5 kHz).
std::int64_t snapDownToRaster(std::int64_t units);

// Stores the typed frequency on the raster into bytes first..first+3 of the
// block. Returns false and writes nothing when the value is refused (below 0
// or 1000 MHz and above). `normalised`, when given, receives the normalised
// text ("146.52000", "146000000" for a whole 146).
bool Freq_Text_To_Bcd(RadioImage& image, std::string_view text, int block, int first,
                      std::string* normalised = nullptr);

// Packed-decimal bytes of a frequency in 10 Hz units (0 <= units < 1e8);
// FF FF FF FF, the absent frequency, for units outside that range.
std::array<std::uint8_t, 4> unitsToBcd(std::int64_t units);
// The 10 Hz units of four packed bytes, nibbles above 9 counting as read.
std::int64_t bcdToUnits(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3);

// FM broadcast channel code -> "87.0" .. "108.0".
std::string Fm_Freq_Text(int code);

// "0".."9" -> 0..9, "-" -> 10, A/a..Z/z -> 12..37, anything else -> 11.
std::uint8_t Name_Char_To_Code(std::string_view text);

}  // namespace lk
