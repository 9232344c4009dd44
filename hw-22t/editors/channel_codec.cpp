/*
 * Translates between one channel record of the memory image and the texts of its grid row, in both
 * directions. DecodeChannel reads the record at ChannelAddress(n): the frequencies through
 * DecodeChannelFreq, the tones through the tone list of the language, the word cells from bit
 * fields of bytes 2 and 8, and a five-character alias packed as 6-bit codes in bytes 10 to 13.
 * EncodeChannel writes the same fields back, picks the raster before it stores the frequencies,
 * and keeps the bits of bytes 2, 8 and 9 it does not rebuild. Word cells are matched by exact
 * comparison with ResText strings, so decode and encode must be given the same language code.
 */
#include "hw-22t/editors/channel_codec.h"

#include <algorithm>
#include <charconv>

#include "hw-22t/core/freq_codec.h"
#include "hw-22t/core/string_table.h"
#include "hw-22t/core/text_ids.h"
#include "hw-22t/core/tone_list.h"

namespace hw {

namespace {

// Code stored for a name character that is not in the table; it fits the 6-bit alias field and is
// above every table index (the table has 41 entries), so DecodeChannel drops it.
constexpr int kNoChar = 63;
constexpr int kQtCount = 50;                  // QT indices 0..49
constexpr int kDqtCount = 214;                // DQT indices 0..213
// Cap on rx / 10000, the part of the receive count above its last four digits.
constexpr std::int64_t kMaxRxCount = 0xFEFF;  // 0xFF in byte 0 means empty
// Cap on the same part of the transmit offset, giving a limit of 0xFFFF * 10000 + 9999 units
// either way.
constexpr std::int64_t kMaxOffsetCount = 0xFFFF;

enum class ToneKind { None, Qt, Dqt };

// Kind of the receive (Dec.) tone for the low three bits of byte 9; codes 0, 2, 6 and 7 have none.
ToneKind decodeKind(int code) {
  switch (code) {
    case 1:
    case 5: return ToneKind::Qt;
    case 3:
    case 4: return ToneKind::Dqt;
    default: return ToneKind::None;
  }
}

// clang-format off
ToneKind encodeKind(int code) {
  // Kind of the send (Enc.) tone for the same code; it pairs with decodeKind as EncodeChannel
  // writes it, for example code 5 is a QT receive tone with a DQT send tone and code 4 the
  // reverse.
  switch (code) {
    case 0: case 1: case 4: return ToneKind::Qt;
    case 2: case 3: case 5: return ToneKind::Dqt;
    default: return ToneKind::None;
  }
}
// clang-format on

// The tone list entry of a record index; an index outside its kind shows none.
int toneEntry(ToneKind kind, int index) {
  // Example: a QT index of 3 gives kFirstCtcss + 3, while a QT index of 60 gives 0, the entry that
  // reads as no tone.
  if (kind == ToneKind::Qt && index < kQtCount) return kFirstCtcss + index;
  if (kind == ToneKind::Dqt && index < kDqtCount) return kFirstDcs + index;
  return 0;
}

// Linear search; a text absent from the list, the empty text included, gives entry 0, which
// EncodeChannel stores as no tone.
int toneIndexOf(const std::vector<std::string>& tones, const std::string& text) {
  const auto it = std::find(tones.begin(), tones.end(), text);
  return it == tones.end() ? 0 : static_cast<int>(it - tones.begin());
}

bool isQt(int entry) { return entry >= kFirstCtcss && entry < kFirstDcs; }
bool isDqt(int entry) { return entry >= kFirstDcs && entry < kToneCount; }

// Inverse of toneEntry; entry 0 or any entry outside both ranges stores index 0.
std::uint8_t recordIndex(int entry) {
  if (isQt(entry)) return static_cast<std::uint8_t>(entry - kFirstCtcss);
  if (isDqt(entry)) return static_cast<std::uint8_t>(entry - kFirstDcs);
  return 0;
}

std::string text(int n, int lang) { return ResText(n, lang); }

// The tone list of a language, built once: the grid codes 128 rows on every
// load and store.
const std::vector<std::string>& toneList(int lang) {
  // Function-local statics are built on first use only; any language other than 0 or 1 shares the
  // list of BuildToneList(-1).
  static const std::vector<std::string> lists[2] = {BuildToneList(0), BuildToneList(1)};
  static const std::vector<std::string> none = BuildToneList(-1);
  return lang == 0 || lang == 1 ? lists[lang] : none;
}

// The first five characters of a UTF-8 text, each as one code (63 for any
// character outside the table, a multi-byte one included).
std::array<int, 5> nameCodes(const std::string& name) {
  // A name shorter than five characters leaves the rest at kNoChar, which DecodeChannel drops, so
  // the stored alias reads back without padding.
  std::array<int, 5> codes{kNoChar, kNoChar, kNoChar, kNoChar, kNoChar};
  size_t pos = 0;
  for (int p = 0; p < 5 && pos < name.size(); ++p) {
    const unsigned char lead = static_cast<unsigned char>(name[pos]);
    size_t len = 1;
    // The lead byte gives the sequence length; the whole sequence is skipped and its slot keeps
    // kNoChar.
    if (lead >= 0xF0)
      len = 4;
    else if (lead >= 0xE0)
      len = 3;
    else if (lead >= 0xC0)
      len = 2;
    // The lookup is case-sensitive, so "ab1" gives 63, 63, 1, 63, 63.
    if (len == 1) codes[static_cast<size_t>(p)] = NameCharCode(name[pos]);
    // A sequence cut short at the end moves pos past the size, which ends the loop.
    pos += len;
  }
  return codes;
}

// A count of 10 Hz units as DecodeChannelFreq gives it; false for "" or junk.
bool parseUnits(const std::string& s, std::int64_t& units) {
  if (s.empty()) return false;
  // from_chars reads a base-10 integer; the check that it consumed the whole text rejects trailing
  // characters such as "12a", and a leading space or "+" fails outright.
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), units);
  return error == std::errc() && end == s.data() + s.size();
}

}  // namespace

int RasterStep(Raster raster) { return raster == Raster::Khz5 ? 500 : 625; }

Raster RecordRaster(std::uint8_t byte9) {
  // Bits 7 to 5 of byte 9; EncodeChannel writes code 3 for 5 kHz and code 2 for 6.25 kHz, and
  // every code other than 0, 2 and 4 reads as 5 kHz.
  const int code = byte9 >> 5;
  return (code == 0 || code == 2 || code == 4) ? Raster::Khz625 : Raster::Khz5;
}

const std::string& NameCharTable() {
  // The position of a character is its code: "0" is 0, "-" is 10, "A" is 11 and the space is 40.
  static const std::string table = "0123456789-ABCDEFGHIJKLMNOPQRSTUVWXYZ*+_ ";
  return table;
}

int NameCharCode(char c) {
  const size_t at = NameCharTable().find(c);
  return at == std::string::npos ? kNoChar : static_cast<int>(at);
}

std::vector<std::string> ColumnChoices(int col, int lang) {
  switch (col) {
    case kColTxPower: return {text(kText1147High, lang), text(kText1399Mid, lang), text(kText1148Low, lang)};
    case kColWideNarrow: return {text(kText1145Wide, lang), text(kText1146Narrow, lang)};
    case kColScanAdd: return {text(kText1152No, lang), text(kText1151Yes, lang)};
    case kColBeatShift:
      return {text(kText1150Off, lang), text(kText1131BeatShift, lang) + "1", text(kText1131BeatShift, lang) + "2"};
    case kColBcl:
    case kColVox: return {text(kText1150Off, lang), text(kText1149On, lang)};
    case kColOption: return {text(kText1150Off, lang), text(kText1384Compand, lang), text(kText1385Scramble, lang)};
    default: return {};
  }
}

int ChannelRasterStep(const MemoryImage& m, int n) {
  const int a = ChannelAddress(n);
  // Byte 9 of the record; a channel without an address uses the 5 kHz step.
  return a < 0 ? RasterStep(Raster::Khz5) : RasterStep(RecordRaster(m[static_cast<size_t>(a + 9)]));
}

RowTexts DecodeChannel(const MemoryImage& m, int n, int lang) {
  RowTexts row;
  const int a = ChannelAddress(n);
  if (a < 0) return row;
  const auto at = [&m, a](int k) { return m[static_cast<size_t>(a + k)]; };
  const int step = ChannelRasterStep(m, n);
  std::int64_t rx = 0;
  // When the receive text does not parse as a whole count, the row is returned with all cells
  // empty.
  if (!parseUnits(DecodeChannelFreq(m, n, "Rx", step, {}), rx)) return row;
  row[kColRxFreq] = FormatFreqUnits(rx);
  std::int64_t tx = rx;
  // The transmit frequency is decoded against the receive text; if its text does not parse, tx
  // stays equal to rx and Tx shows the receive frequency.
  parseUnits(DecodeChannelFreq(m, n, "Tx", step, row[kColRxFreq]), tx);
  row[kColTxFreq] = FormatFreqUnits(tx);
  const std::vector<std::string>& tones = toneList(lang);
  // Byte 6 holds the receive tone index and byte 7 the send index; the low three bits of byte 9
  // give their kinds. Example: code 5 with byte 6 = 2 and byte 7 = 10 shows tones[kFirstCtcss + 2]
  // and tones[kFirstDcs + 10].
  const int code = at(9) & 0x07;
  row[kColDec] = tones[static_cast<size_t>(toneEntry(decodeKind(code), at(6)))];
  row[kColEnc] = tones[static_cast<size_t>(toneEntry(encodeKind(code), at(7)))];

  const std::uint8_t b2 = at(2);
  const std::uint8_t b8 = at(8);
  // In byte 2 a set bit 7 means VOX off, bit 6 Wide and bit 5 scan Yes.
  row[kColVox] = text((b2 & 0x80) ? kText1150Off : kText1149On, lang);
  row[kColWideNarrow] = text((b2 & 0x40) ? kText1145Wide : kText1146Narrow, lang);
  row[kColScanAdd] = text((b2 & 0x20) ? kText1151Yes : kText1152No, lang);
  // Top two bits of byte 8: 1 compand, 2 scramble; 0 and 3 show Off, and EncodeChannel writes 3
  // for Off.
  switch (b8 >> 6) {
    case 1: row[kColOption] = text(kText1384Compand, lang); break;
    case 2: row[kColOption] = text(kText1385Scramble, lang); break;
    default: row[kColOption] = text(kText1150Off, lang); break;
  }
  // Bit 5 clear is shift 1 whatever bit 3 holds; bit 5 set with bit 3 clear is shift 2; both set
  // is Off.
  if (!(b8 & 0x20)) {
    row[kColBeatShift] = text(kText1131BeatShift, lang) + "1";
  } else if (!(b8 & 0x08)) {
    row[kColBeatShift] = text(kText1131BeatShift, lang) + "2";
  } else {
    row[kColBeatShift] = text(kText1150Off, lang);
  }
  row[kColBcl] = text((b8 & 0x10) ? kText1150Off : kText1149On, lang);
  // Low two bits of byte 8: 0 low, 1 mid, 2 and 3 high.
  switch (b8 & 0x03) {
    case 0: row[kColTxPower] = text(kText1148Low, lang); break;
    case 1: row[kColTxPower] = text(kText1399Mid, lang); break;
    default: row[kColTxPower] = text(kText1147High, lang); break;
  }

  // A byte 10 of 0xFF means no alias, as EncodeChannel writes for an empty one.
  if (at(10) != 0xFF) {
    // Five 6-bit codes run across the top 30 bits of bytes 10 to 13. Example: "AB" is stored as
    // 44, 207, 255, 252 and unpacks to 11, 12, 63, 63, 63; the three 63s are dropped.
    const int c[5] = {at(10) >> 2, ((at(10) & 3) << 4) | (at(11) >> 4), ((at(11) & 0x0F) << 2) | (at(12) >> 6),
                      at(12) & 0x3F, at(13) >> 2};
    for (int code6 : c) {
      if (code6 < static_cast<int>(NameCharTable().size()))
        row[kColAlias] += NameCharTable()[static_cast<size_t>(code6)];
    }
  }
  return row;
}

void EncodeChannel(MemoryImage& m, int n, const RowTexts& row, int lang) {
  const int a = ChannelAddress(n);
  if (a < 0) return;
  std::uint8_t* r = m.data() + a;

  // An empty receive cell marks the whole record empty with 0xFF; the alias step below still runs
  // afterwards and rewrites bytes 10 to 13.
  if (row[kColRxFreq].empty()) {
    std::fill(r, r + kRecordBytes, std::uint8_t{0xFF});
  } else {
    // Receive count held where the record can show it.
    const std::int64_t shown = FreqTextUnits(row[kColRxFreq]);
    // Negative counts become 0; the cap keeps the last four digits, so 700001234 becomes
    // 652791234.
    std::int64_t rx = std::max<std::int64_t>(shown, 0);
    if (rx / 10000 > kMaxRxCount) rx = kMaxRxCount * 10000 + rx % 10000;
    // The transmit frequency keeps its distance from the receive text it was
    // shown with, so holding the receive count does not move it; an empty
    // transmit cell stores the channel as simplex.
    const std::int64_t limit = kMaxOffsetCount * 10000 + 9999;
    // With Rx shown as 14500000 and Tx as 14560000 the distance is 60000, which is added to the
    // held receive count.
    const std::int64_t distance = row[kColTxFreq].empty() ? 0 : FreqTextUnits(row[kColTxFreq]) - shown;
    const std::int64_t tx = rx + std::clamp(distance, -limit, limit);

    // The raster both frequencies lie on, else the receive frequency's.
    Raster raster = rx % 500 == 0 ? Raster::Khz5 : Raster::Khz625;
    if (rx % 500 == 0 && tx % 500 == 0) {
      raster = Raster::Khz5;
    } else if (rx % 625 == 0 && tx % 625 == 0) {
      raster = Raster::Khz625;
    }
    const int step = RasterStep(raster);
    // Keeps bits 3 to 0, clears bit 4 and writes raster code 3 (5 kHz) or 2 (6.25 kHz) in bits 7
    // to 5.
    r[9] = static_cast<std::uint8_t>((r[9] & 0x0F) | (raster == Raster::Khz5 ? 0x60 : 0x40));

    // Both frequencies are stored against the stored receive text, so Tx decodes relative to the
    // same reference.
    const std::string rxText = FormatFreqUnits(rx);
    EncodeChannelFreq(m, n, "Rx", rxText, step, rxText);
    EncodeChannelFreq(m, n, "Tx", FormatFreqUnits(tx), step, rxText);

    const std::vector<std::string>& tones = toneList(lang);
    // 0 means no tone, or a text not found in the list.
    const int d = toneIndexOf(tones, row[kColDec]);
    int e = toneIndexOf(tones, row[kColEnc]);
    int code = 6;
    bool clearBit3 = false;
    // Code 6 stores no tones; with only a send tone, code 0 is QT and code 2 is DQT.
    if (d == 0) {
      code = e == 0 ? 6 : (isQt(e) ? 0 : 2);
    } else if (e == 0) {
      e = kFirstCtcss;  // a receive tone alone is stored with 67.0 to send
      code = isQt(d) ? 1 : 4;
    } else if (isQt(d) && isQt(e)) {
      code = 1;
      // Bit 3 of byte 9 is otherwise kept, as the 0xF8 mask preserves it; only a QT pair clears
      // it.
      clearBit3 = true;
    } else if (isDqt(d) && isQt(e)) {
      code = 4;
    } else if (isQt(d) && isDqt(e)) {
      code = 5;
    } else {
      code = 3;
    }
    r[9] = static_cast<std::uint8_t>((r[9] & 0xF8) | code);
    if (clearBit3) r[9] = static_cast<std::uint8_t>(r[9] & ~0x08);
    r[6] = recordIndex(d);
    r[7] = recordIndex(e);

    // Bits 4 to 0 of byte 2 are kept. Any text other than the exact On, Narrow or No, a text of
    // another language included, stores VOX off, Wide or scan Yes.
    std::uint8_t b2 = static_cast<std::uint8_t>(r[2] & 0x1F);
    if (row[kColVox] != text(kText1149On, lang)) b2 |= 0x80;
    if (row[kColWideNarrow] != text(kText1146Narrow, lang)) b2 |= 0x40;
    if (row[kColScanAdd] != text(kText1152No, lang)) b2 |= 0x20;
    r[2] = b2;

    // Only bit 2 of byte 8 is kept; the other fields are rebuilt.
    std::uint8_t b8 = static_cast<std::uint8_t>(r[8] & 0x04);
    if (row[kColOption] == text(kText1384Compand, lang)) {
      b8 |= 0x40;
    } else if (row[kColOption] == text(kText1385Scramble, lang)) {
      b8 |= 0x80;
    } else {
      // An Off or unknown option stores both top bits, which decodes as Off.
      b8 |= 0xC0;
    }
    if (row[kColBeatShift] == text(kText1131BeatShift, lang) + "1") {
      // Shift 1 leaves bit 5 clear and keeps the old bit 3, since decode reads shift 1 from bit 5
      // alone.
      b8 |= static_cast<std::uint8_t>(r[8] & 0x08);
    } else if (row[kColBeatShift] == text(kText1131BeatShift, lang) + "2") {
      b8 |= 0x20;
    } else {
      b8 |= 0x28;
    }
    if (row[kColBcl] != text(kText1149On, lang)) b8 |= 0x10;
    // A text matching neither Low nor High stores Mid.
    if (row[kColTxPower] == text(kText1148Low, lang)) {
      b8 |= 0x00;
    } else if (row[kColTxPower] == text(kText1147High, lang)) {
      b8 |= 0x02;
    } else {
      b8 |= 0x01;
    }
    r[8] = b8;
  }

  // Runs for an empty receive cell too, after the 0xFF fill.
  if (row[kColAlias].empty()) {
    r[10] = r[11] = r[12] = r[13] = 0xFF;
  } else {
    const std::array<int, 5> c = nameCodes(row[kColAlias]);
    r[10] = static_cast<std::uint8_t>(c[0] * 4 + c[1] / 16);
    r[11] = static_cast<std::uint8_t>((c[1] % 16) * 16 + c[2] / 4);
    r[12] = static_cast<std::uint8_t>((c[2] % 4) * 64 + c[3]);
    r[13] = static_cast<std::uint8_t>(c[4] * 4);
  }
}

}  // namespace hw
