/*
 * Reads and writes the channel records of the radio image and turns them into the texts and list
 * items of the grid and the edit window. A record counts as empty when its first receive byte is
 * 0xFF, and clearing a record sets every byte to 0xFF. A tone is stored as a kind byte and an
 * index byte; toneForPosition and toneText map between those and tone-table positions, so a list
 * position and its stored code agree. The file also holds the text helpers and range checks that
 * both windows use.
 */
#include "lk-t5/channels/channel_record.h"

#include "lk-t5/core/freq_codec.h"
#include "lk-t5/core/tables.h"
#include "platform/numtext.h"

namespace lk {

namespace {

const char* pick(bool chinese, const char* zh, const char* en) { return chinese ? zh : en; }

// The grid's format strings: one segment per column, "^" centres it.
constexpr const char* kFormatChinese =
    "^ 信道号 |^接收频率(MHZ)|^发射频率(MHZ)|^QT/DQT 解码|^QT/DQT 编码|^繁忙锁定|^发射功率|^信道带宽|^扫描添加";
constexpr const char* kFormatEnglish =
    "^ Channel |^RX Frequency|^TX Frequency|^CTCSS/DCS Dec|^CTCSS/DCS Enc|^Busy Lock|^ TX Power|^ W/N |^Scan/Add";

// Decodes the four frequency bytes that start at byte `first` of the record.
std::string freqText(const Block& r, int first) {
  const auto at = [&](int i) { return r[static_cast<std::size_t>(first + i)]; };
  return Bcd_To_Freq_Text(at(0), at(1), at(2), at(3));
}

// The off text takes position 0 and table entries 1..last follow with their blanks trimmed, so
// list position p names the tone that toneForPosition(p) encodes.
std::vector<std::string> toneItems(const char* off, int last) {
  std::vector<std::string> items{off};
  for (int i = 1; i <= last; ++i) items.push_back(trimmed(Tone_Table(i)));
  return items;
}

}  // namespace

bool isChannel(int channel) { return channel >= 1 && channel <= kChannels; }

// Only the first receive byte is tested, so a record with that byte at 0xFF is empty whatever its
// other bytes hold.
bool channelEmpty(const RadioImage& image, int channel) { return image.get(channel, kRxFirst) == 0xFF; }

void clearChannel(RadioImage& image, int channel) {
  if (!isChannel(channel)) return;
  // Every byte of the record, flags included, becomes 0xFF.
  for (int b = 0; b < kBlockBytes; ++b) image.set(channel, b, 0xFF);
}

void Set_Chann_Defaults(RadioImage& image, int channel) {
  // Only bytes 8 to 15 are overwritten; bytes 0 to 7 keep what they hold.
  if (!isChannel(channel)) return;
  static constexpr std::uint8_t kDefaults[8] = {0x00, 0x00, 0x00, 0x00, 0x60, 0xFF, 0xFF, 0xFF};
  for (int i = 0; i < 8; ++i) image.set(channel, 8 + i, kDefaults[i]);
}

ToneCode toneForPosition(int position) {
  // Position 0 and any position past the table give the off code {0, 0}.
  if (position <= 0 || position > Tone_Last) return {0, 0};
  // Positions up to Tone_Last_N are kind 0 with the position as index. Later positions are kind 1,
  // with an index of the position less (Tone_Last - Tone_Last_N).
  if (position <= Tone_Last_N) return {0, static_cast<std::uint8_t>(position)};
  return {1, static_cast<std::uint8_t>(position - (Tone_Last - Tone_Last_N))};
}

std::string toneText(std::uint8_t kind, std::uint8_t index, bool chinese) {
  // Both {0, 0} and an all-0xFF pair read as off.
  if ((kind == 0 && index == 0) || (kind == 0xFF && index == 0xFF)) return pick(chinese, "关", "OFF");
  // This reverses toneForPosition. An index above Tone_Last_N is taken as 0, and kind 1 adds
  // (Tone_Last - Tone_Last_N) back to get the table entry.
  int j = index > Tone_Last_N ? 0 : index;
  if (kind > 0) j += Tone_Last - Tone_Last_N;
  return Tone_Table(j);
}

std::vector<std::string> gridToneItems(bool chinese) { return toneItems(pick(chinese, "关", "OFF"), Tone_Last); }

std::array<std::string, kGridColumns> gridHeaders(bool chinese) {
  const std::string format = chinese ? kFormatChinese : kFormatEnglish;
  std::array<std::string, kGridColumns> headers;
  std::size_t start = 0;
  for (std::size_t c = 0; c < headers.size(); ++c) {
    // The format is split on '|' into one header per column, and a leading '^' is dropped, so "^
    // Channel " gives " Channel ". If the format has fewer segments than columns, the remaining
    // headers stay empty.
    const std::size_t bar = format.find('|', start);
    std::string segment = format.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    if (!segment.empty() && segment.front() == '^') segment.erase(0, 1);
    headers[c] = segment;
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return headers;
}

std::array<std::string, 8> rowTexts(const Block& r, bool chinese) {
  std::array<std::string, 8> t;
  // An empty record gives eight empty texts. Without a transmit frequency, the transmit and encode
  // texts stay empty.
  if (r[kRxFirst] == 0xFF) return t;
  t[0] = freqText(r, kRxFirst);
  t[2] = toneText(r[kDecodeKind], r[kDecodeIndex], chinese);
  if (r[kTxFirst] != 0xFF) {
    t[1] = freqText(r, kTxFirst);
    t[3] = toneText(r[kEncodeKind], r[kEncodeIndex], chinese);
  }
  const std::uint8_t flags = r[kFlags];
  // The busy lock is the kBusyMask bits of the flags byte: 0x00 is off, 0x08 is carrier and 0x18
  // is QT/DQT.
  switch (flags & kBusyMask) {
    case 0x00: t[4] = pick(chinese, "关", "Off"); break;
    case 0x08: t[4] = pick(chinese, "载波", "Carrier"); break;
    case 0x18: t[4] = "QT/DQT"; break;
    default: break;  // code 10 is never written: nothing to show
  }
  t[5] = (flags & kLowPowerBit) ? pick(chinese, "低", "Low") : pick(chinese, "高", "High");
  t[6] = (flags & kWideBit) ? pick(chinese, "宽带", "Wide") : pick(chinese, "窄带", "Narrow");
  t[7] = (flags & kScanAddBit) ? pick(chinese, "是", "Yes") : pick(chinese, "否", "NO");
  return t;
}

// The item order here is the position that applyGridChoice takes; a column without a list gives no
// items.
std::vector<std::string> gridListItems(int column, bool chinese) {
  switch (column) {
    case kColDec:
    case kColEnc: return gridToneItems(chinese);
    case kColBusyLock: return {pick(chinese, "关", "OFF"), pick(chinese, "载波", "Carrier"), "QT/DQT"};
    case kColTxPower: return {pick(chinese, "低", "Low"), pick(chinese, "高", "High")};
    case kColWideNarrow: return {pick(chinese, "窄带", "Narrow"), pick(chinese, "宽带", "Wide")};
    case kColScanAdd: return {pick(chinese, "是", "Yes"), pick(chinese, "否", "No")};
    default: return {};
  }
}

bool applyGridChoice(RadioImage& image, int channel, int column, int position) {
  // Nothing is written, and false is returned, for a channel outside 1..16, a negative or too
  // large position, or a column without a list.
  if (!isChannel(channel) || position < 0) return false;
  // Read-modify-write of the flags byte, so only the bits of `mask` change.
  const auto setFlag = [&](std::uint8_t mask, bool on) {
    const std::uint8_t old = image.get(channel, kFlags);
    image.set(channel, kFlags, static_cast<std::uint8_t>(on ? (old | mask) : (old & ~mask)));
  };
  switch (column) {
    case kColDec:
    case kColEnc: {
      if (position > Tone_Last) return false;
      const ToneCode code = toneForPosition(position);
      const int first = column == kColDec ? kDecodeKind : kEncodeKind;
      image.set(channel, first, code.kind);
      image.set(channel, first + 1, code.index);
      return true;
    }
    case kColBusyLock: {
      static constexpr std::uint8_t kBusy[3] = {0x00, 0x08, 0x18};
      if (position > 2) return false;
      const std::uint8_t old = image.get(channel, kFlags);
      // Only the kBusyMask bits are replaced, by the code at `position`; the other flag bits are
      // kept.
      image.set(channel, kFlags, static_cast<std::uint8_t>((old & ~kBusyMask) | kBusy[position]));
      return true;
    }
    case kColTxPower:
      if (position > 1) return false;
      // Position 0 is "Low" in this list, so it sets the low-power bit, and position 1 clears it.
      setFlag(kLowPowerBit, position == 0);
      return true;
    case kColWideNarrow:
      if (position > 1) return false;
      setFlag(kWideBit, position == 1);
      return true;
    case kColScanAdd:
      if (position > 1) return false;
      // Position 0 is "Yes", so it sets the scan-add bit.
      setFlag(kScanAddBit, position == 0);
      return true;
    default: return false;
  }
}

std::string trimmed(std::string_view text) {
  // Only spaces are trimmed, not tabs or other blanks. An empty or all-space text gives "".
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

bool isEmptyText(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

std::size_t charCount(std::string_view text) {
  std::size_t n = 0;
  for (char c : text) {
    // Each byte that is not a UTF-8 continuation byte (10xxxxxx) counts once, so "接收" is 6 bytes
    // but counts as 2.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

double numericValue(std::string_view text) { return numtext::readNumber(text); }

std::string freqTextForm(std::string_view text) {
  std::string s(text);
  // The text is padded to 9 characters at 100 and above, or to 8 below. For example, "435" becomes
  // "435.00000", "43" becomes "43.00000", "5" becomes "5.000000" and "435.1" becomes "435.10000".
  const bool wide = numericValue(s) >= 100;
  const std::size_t n = charCount(s);
  if ((wide && n == 3) || (!wide && n == 2)) {
    s += ".0";
  } else if (n == 1) {
    s += ".";
  }
  const std::size_t target = wide ? 9 : 8;
  const std::size_t now = charCount(s);
  if (now < target) s.append(target - now, '0');
  return s;
}

std::string gridClampText(double rangeLow) { return freqTextForm(numtext::writeNumber(rangeLow)); }

std::string editClampText(double rangeLow) {
  std::string s = numtext::writeNumber(rangeLow);
  // Only a two- or three-character number is padded: "400" becomes "400.00000" and "40" becomes
  // "40.00000". Any other length is returned as written.
  if (s.size() == 3) {
    s += ".";
    s.append(9 - s.size(), '0');
  } else if (s.size() == 2) {
    s += ".";
    s.append(8 - s.size(), '0');
  }
  return s;
}

// The grid refuses a value equal to the high end, while the edit window's check on the next line
// accepts it.
bool gridOutOfRange(double value, double low, double high) { return value < low || value >= high; }
bool editOutOfRange(double value, double low, double high) { return value < low || value > high; }

// The edit list ends at kEditToneLast, and its off item reads "无" in Chinese where the grid's
// reads "关".
std::vector<std::string> editToneItems(bool chinese) { return toneItems(pick(chinese, "无", "OFF"), kEditToneLast); }

std::vector<std::string> editPowerItems(bool chinese) {
  return {pick(chinese, "高", "High"), pick(chinese, "低", "Low")};
}

std::vector<std::string> editWidthItems(bool chinese) {
  return {pick(chinese, "窄带", "Narrow"), pick(chinese, "宽带", "Wide")};
}

int editTonePosition(std::uint8_t kind, std::uint8_t index) {
  // A kind of 0xFF shows as position 0. Otherwise the first position whose code matches is
  // returned, or -1 when none matches, as for a code past kEditToneLast.
  if (kind == 0xFF) return 0;
  for (int p = 0; p <= kEditToneLast; ++p) {
    if (toneForPosition(p) == ToneCode{kind, index}) return p;
  }
  return -1;
}

void setEditChannelDefaults(RadioImage& image, int channel) {
  if (!isChannel(channel)) return;
  static constexpr std::uint8_t kDefaults[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0x40, 0xBF, 0xB0, 0xF8};
  for (int i = 0; i < 8; ++i) image.set(channel, 8 + i, kDefaults[i]);
  // Channels 1-8 have their bit in byte 14 of kChannelBitsBlock and channels 9-16 in byte 15. For
  // example, channel 11 sets bit 2 (0x04) of byte 15, and the byte's other bits are kept.
  const int byte = channel <= 8 ? 14 : 15;
  const int bit = channel <= 8 ? channel - 1 : channel - 9;
  image.set(kChannelBitsBlock, byte, static_cast<std::uint8_t>(image.get(kChannelBitsBlock, byte) | (1u << bit)));
}

}  // namespace lk
