#pragma once
// Texts of the memory map: byte cells, the address label and the editor's
// commit rule.
#include <cstdint>
#include <optional>
#include <string>

namespace hw {

// Two upper-case hex digits.
std::string HexByte(std::uint8_t value);
// Row header (image row 0..255, no leading zeros) followed by the column's
// digit: "00" for address 0, "123" for 0x123, "FFF" for the last byte.
std::string MemAddressLabel(int imageRow, int imageCol);
// The cell text an editor commit gives: "" -> "FF", one digit padded with
// "0", two digits upper-cased; nullopt for anything else (the cell keeps its
// old text).
std::optional<std::string> CommitHexText(const std::string& text);
// The value of a two-digit cell text (0 for a malformed one).
std::uint8_t HexCellValue(const std::string& text);

}  // namespace hw
