#pragma once
// The 16-byte channel record of blocks 1..16 and the texts it is shown with:
// tone coding, the flag byte, new-channel defaults and the frequency-entry
// helpers shared by the channel grid and the single-channel window. Plain
// C++; texts are UTF-8.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lk-t5/core/radio_image.h"

namespace lk {

// Record bytes.
inline constexpr int kRxFirst = 0;  // 0..3, byte 0 = 0xFF: channel empty
inline constexpr int kTxFirst = 4;  // 4..7, byte 4 = 0xFF: no transmit frequency
inline constexpr int kDecodeKind = 8;
inline constexpr int kDecodeIndex = 9;
inline constexpr int kEncodeKind = 10;
inline constexpr int kEncodeIndex = 11;
inline constexpr int kFlags = 12;
inline constexpr int kWindowFlags = 13;

// Flag bits of byte 12.
inline constexpr std::uint8_t kLowPowerBit = 0x80;
inline constexpr std::uint8_t kWideBit = 0x40;
inline constexpr std::uint8_t kScanAddBit = 0x20;
inline constexpr std::uint8_t kBusyMask = 0x18;

// Block whose bytes 14 and 15 carry one bit per channel created in the
// single-channel window.
inline constexpr int kChannelBitsBlock = 23;

bool isChannel(int channel);  // 1..16
bool channelEmpty(const RadioImage& image, int channel);
// All 16 bytes of the record := 0xFF.
void clearChannel(RadioImage& image, int channel);
// Bytes 8..15 := 00 00 00 00 60 FF FF FF (tones off, high power, wide,
// scan add, busy lock off).
void Set_Chann_Defaults(RadioImage& image, int channel);

// ---- Tones ---------------------------------------------------------------

struct ToneCode {
  std::uint8_t kind;
  std::uint8_t index;
  bool operator==(const ToneCode&) const = default;
};

// The tone list position p as record bytes: 0 -> (0, 0), p <= 155 -> (0, p),
// p > 155 -> (1, p - 105). Positions outside 0..260 give (0, 0).
ToneCode toneForPosition(int position);

// The display text of a stored tone: "关"/"OFF" for (0, 0) and (FF, FF),
// otherwise the tone table entry with its blanks (an index above 155 counts
// as 0, kind > 0 adds 105).
std::string toneText(std::uint8_t kind, std::uint8_t index, bool chinese);

// The grid's list of a tone column: "关"/"OFF", then table entries 1..260
// without their outer blanks.
std::vector<std::string> gridToneItems(bool chinese);

// ---- The grid row ---------------------------------------------------------

// Columns of the channel grid: the channel number, then the record.
// clang-format off
enum GridColumn : int {
  kColChannel, kColRxFreq, kColTxFreq, kColDec, kColEnc, kColBusyLock, kColTxPower, kColWideNarrow, kColScanAdd,
};
// clang-format on
inline constexpr int kGridColumns = kColScanAdd + 1;
static_assert(kGridColumns == 9);

// Header texts of columns 0..8, taken from the grid's format string.
std::array<std::string, kGridColumns> gridHeaders(bool chinese);

// Texts of grid columns 1..8 for a record (index 0 = column 1). An empty
// record (byte 0 = 0xFF) gives eight empty texts; a record without transmit
// frequency gives empty transmit and encode texts; busy-lock code 10 gives
// an empty busy-lock text.
std::array<std::string, 8> rowTexts(const Block& record, bool chinese);

// The list of grid column 3..8 (empty for other columns).
std::vector<std::string> gridListItems(int column, bool chinese);

// Writes the choice of list position p in grid column 3..8 into the record.
// Returns false, writing nothing, for another column or a position outside
// the column's list.
bool applyGridChoice(RadioImage& image, int channel, int column, int position);

// ---- Frequency entry ------------------------------------------------------

// Without leading and trailing blanks.
std::string trimmed(std::string_view text);
bool isEmptyText(std::string_view text);
// Characters (UTF-8 code points).
std::size_t charCount(std::string_view text);

// The numeric value of a typed text: its leading decimal number, blanks
// skipped, 0 when there is none.
double numericValue(std::string_view text);

// The grid's frequency text form: a 3-character text of a value >= 100 or a
// 2-character text of a value < 100 gets ".0"; a 1-character text gets ".";
// then zeros up to 9 (value >= 100) or 8 characters.
std::string freqTextForm(std::string_view text);
// The grid's replacement for a refused entry: the frequency text form of the
// number text of the lower limit ("400.00000").
std::string gridClampText(double rangeLow);
// The single-channel window's replacement: the number text of the lower
// limit, a 3-character text filled to 9 and a 2-character text to 8
// characters with "." and zeros.
std::string editClampText(double rangeLow);

// The grid refuses v < low and v >= high; the single-channel window accepts
// the upper limit itself.
bool gridOutOfRange(double value, double low, double high);
bool editOutOfRange(double value, double low, double high);

// ---- Single-channel window ------------------------------------------------

inline constexpr int kEditToneLast = 205;  // its tone lists hold positions 0..205

// "无"/"OFF", then table entries 1..205 without their outer blanks.
std::vector<std::string> editToneItems(bool chinese);
// "高","低" / "High","Low" and "窄带","宽带" / "Narrow","Wide".
std::vector<std::string> editPowerItems(bool chinese);
std::vector<std::string> editWidthItems(bool chinese);

// The list position that shows a stored tone: 0 when the kind byte is 0xFF,
// otherwise the first position whose code equals (kind, index); -1 when no
// position has that code.
int editTonePosition(std::uint8_t kind, std::uint8_t index);

// A channel created in the single-channel window: bytes 8..15 :=
// FF FF FF FF 40 BF B0 F8 and the channel's bit in block 23 (channels 1..8:
// byte 14 bit n-1; 9..16: byte 15 bit n-9).
void setEditChannelDefaults(RadioImage& image, int channel);

}  // namespace lk
