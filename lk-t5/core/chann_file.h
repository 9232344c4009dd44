#pragma once
// The plain-text channel file: 256 lines of 16 decimal values.
#include <optional>
#include <string>
#include <string_view>

#include "lk-t5/core/radio_image.h"

namespace lk {

// 256 lines, each value as " v ", CRLF after every line.
std::string writeChannFile(const RadioImage& image);

// 4096 whole numbers 0..255 separated by blanks, tabs, commas, CR or LF;
// anything after the 4096th is ignored. nullopt for fewer values, a value
// out of range or a token that is not a plain unsigned decimal number.
std::optional<RadioImage> parseChannFile(std::string_view content);

enum class NameCheck { Ok, RefusedCharacter, BadSuffix };

// Trims blanks, refuses * $ \ / #, then requires the last characters to be
// exactly `lowerSuffix` or its upper-case form (".chann"/".CHANN",
// ".menu"/".MENU"). `trimmed` receives the trimmed name.
NameCheck checkFileName(std::string_view name, std::string_view lowerSuffix, std::string* trimmed = nullptr);

}  // namespace lk
