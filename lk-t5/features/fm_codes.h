#pragma once
// FM broadcast channels, block 253 bytes 0..15: code c is 87.0 + 0.1 c MHz
// for c = 0..210; other codes mean no channel (255 is written).
#include <cstdint>
#include <string>
#include <string_view>

namespace lk::features {

inline constexpr int kFmChannels = 16;
inline constexpr int kFmLastCode = 210;
inline constexpr int kFmEditorMaxChars = 5;

// The cell text of a stored code: "" for codes above 210.
std::string fmCellText(std::uint8_t code);

// Whether the value of a text lies in 87.0 .. 108.0 MHz, judged exactly on
// its decimal digits.
bool fmInBand(std::string_view text);

// The code a cell text is stored as: 255 for an empty or out-of-band text,
// else the whole 0.1 MHz steps from 87.0 counted on the decimal digits
// (88.1 and 88.15 give 11, 108.0 gives 210).
std::uint8_t fmCode(std::string_view cellText);

// Leaving an edited cell: the text the cell takes, and whether the
// out-of-range warning is shown first. An in-band text without a point of
// 2 or 3 characters gets ".0", one ending in a point gets "0"; a non-blank
// text out of band gives "87"; a blank one empties the cell.
struct FmLeave {
  bool warn = false;
  std::string cell;
};
FmLeave fmLeaveCell(std::string_view editorText);

}  // namespace lk::features
