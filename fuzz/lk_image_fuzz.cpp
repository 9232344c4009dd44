// libFuzzer entry over what LK-T5's windows make of a memory image: any 4096
// bytes, as an accepted channel file or a read may leave them, go through the
// model functions the channel grid, the single-channel window, the feature
// windows and the test mode call when they show the image. Checks:
//   - no fault, every shown index lies inside its list, every text is UTF-8;
//   - showing writes back exactly what the windows' handlers write: an empty
//     channel (byte 0 = 0xFF) becomes sixteen 0xFF bytes, an options or DTMF
//     list value beyond its list becomes the last position, a side-key value
//     above 7 becomes position 0, the test mode rewrites only block 63 byte 2;
//     every other byte stays as it was;
//   - what a text control shows stores back to the same text.
// Input shorter than the image is padded with 0xFF (erased memory).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "fuzz/fuzz_input.h"
#include "lk-t5/channels/chann_edit_model.h"
#include "lk-t5/channels/channel_grid_model.h"
#include "lk-t5/channels/channel_record.h"
#include "lk-t5/core/radio_image.h"
#include "lk-t5/core/tables.h"
#include "lk-t5/features/dtmf_key_bytes.h"
#include "lk-t5/features/fm_codes.h"
#include "lk-t5/features/message_bytes.h"
#include "lk-t5/features/option_bytes.h"
#include "lk-t5/features/range_rules.h"
#include "lk-t5/features/scan_bytes.h"
#include "lk-t5/link/link_engine.h"
#include "lk-t5/link/link_frames.h"

namespace {

using fuzz::fail;
namespace ft = lk::features;

void require(bool ok) {
  if (!ok) fail();
}

bool validUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    i += n;
  }
  return true;
}

// Every byte of `a` and `b` equal, except those `changed` allows.
template <class Allowed>
void sameExcept(const lk::RadioImage& a, const lk::RadioImage& b, Allowed changed) {
  for (int r = 0; r < lk::kBlocks; ++r) {
    const lk::Block x = a.block(r);
    const lk::Block y = b.block(r);
    if (x == y) continue;
    for (std::size_t c = 0; c < x.size(); ++c)
      if (x[c] != y[c] && !changed(r, static_cast<int>(c))) fail();
  }
}

// The grid and the single-channel window: rows, the empty-channel rewrite
// and the single-channel view.
void channels(const lk::RadioImage& image) {
  for (bool chinese : {true, false}) {
    lk::LkCore core;
    core.Radio_Data = image;
    core.Lang_Chn = chinese ? -1 : 0;
    lk::ChannelGridModel grid(core, [](lk::GridPrompt) {});
    grid.showAllRows();
    for (int n = 1; n <= lk::kChannels; ++n) {
      const lk::Block before = image.block(n);
      const lk::Block after = core.Radio_Data.block(n);
      const bool empty = before[0] == 0xFF;
      if (empty) {
        require(std::all_of(after.begin(), after.end(), [](std::uint8_t b) { return b == 0xFF; }));
      } else {
        require(after == before);
      }
      const std::array<std::string, 8> texts = lk::rowTexts(before, chinese);
      for (int col = 1; col <= 8; ++col) {
        const std::string& text = texts[static_cast<std::size_t>(col - 1)];
        require(validUtf8(text));
        require(!empty || text.empty());
        // The busy-lock code 10 keeps the cell's earlier text; the grid
        // started empty, so it shows "" as the row texts do.
        require(grid.cell(n, col) == text);
      }
    }
    sameExcept(image, core.Radio_Data,
               [&](int r, int) { return r >= 1 && r <= lk::kChannels && image.get(r, 0) == 0xFF; });
  }

  lk::RadioImage edit = image;
  for (int n = 1; n <= lk::kChannels; ++n) {
    const lk::EditShown shown = lk::showEditChannel(edit, n);
    require(shown.inUse == (image.get(n, 0) != 0xFF));
    if (!shown.inUse) continue;
    require(shown.decode >= -1 && shown.decode <= lk::kEditToneLast);
    require(shown.encode >= -1 && shown.encode <= lk::kEditToneLast);
    require(shown.power == 0 || shown.power == 1);
    require(shown.width == 0 || shown.width == 1);
    require(validUtf8(shown.rx) && validUtf8(shown.tx));
    require(shown.encodeEnabled == (image.get(n, 4) != 0xFF));
  }
  sameExcept(image, edit, [&](int r, int) { return r >= 1 && r <= lk::kChannels && image.get(r, 0) == 0xFF; });
}

// The options, DTMF and side-key windows show their lists and write the
// shown positions back; check boxes write back the bit they show.
void featureLists(const lk::RadioImage& image) {
  lk::RadioImage shown = image;
  auto option = [&](int byte) { return shown.get(lk::kOptionBlock, byte); };
  auto writeBack = [&](int byte, int index, int last) {
    require(index >= 0 && index <= last);
    shown.set(lk::kOptionBlock, byte, static_cast<std::uint8_t>(index));
  };

  struct Clamped {
    int byte;
    int last;
  };
  const std::array<Clamped, 4> options{{{ft::kTotByte, ft::kTotLast},
                                        {ft::kVoiceByte, ft::kVoiceLast},
                                        {ft::kSqlByte, ft::kSqlLast},
                                        {ft::kVoxByte, ft::kVoxLast}}};
  for (const Clamped& o : options) writeBack(o.byte, ft::clampedIndex(option(o.byte), o.last), o.last);
  const std::uint8_t byte3 = option(ft::kFlagsByte);
  for (ft::OptionFlag f : {ft::OptionFlag::Beep, ft::OptionFlag::Roger, ft::OptionFlag::Save, ft::OptionFlag::Ste,
                           ft::OptionFlag::StopCode})
    require(ft::withFlag(byte3, f, ft::flagTicked(byte3, f)) == byte3);
  require(ft::pttIdIndex(byte3) >= 0 && ft::pttIdIndex(byte3) <= 3);
  require(ft::withPttId(byte3, ft::pttIdIndex(byte3)) == byte3);

  const std::array<Clamped, 3> dtmf{{{ft::kPreTimeByte, ft::kPreTimeEntries - 1},
                                     {ft::kIntervalByte, ft::kToneTimeEntries - 1},
                                     {ft::kDurationByte, ft::kToneTimeEntries - 1}}};
  for (const Clamped& d : dtmf) writeBack(d.byte, ft::dtmfIndex(option(d.byte), d.last + 1), d.last);
  require(ft::withSideTone(byte3, ft::sideToneOn(byte3)) == byte3);

  for (int k = 0; k < ft::kSideKeyLists; ++k) {
    const int byte = ft::kSideKeyFirstByte + k;
    writeBack(byte, ft::keyFunctionIndex(option(byte)), ft::kKeyFunctions - 1);
  }

  // Exactly the named normalisations, and nothing else.
  for (const Clamped& o : options) {
    const int code = image.get(lk::kOptionBlock, o.byte);
    require(shown.get(lk::kOptionBlock, o.byte) == std::min(code, o.last));
  }
  for (const Clamped& d : dtmf) {
    const int code = image.get(lk::kOptionBlock, d.byte);
    require(shown.get(lk::kOptionBlock, d.byte) == std::min(code, d.last));
  }
  for (int k = 0; k < ft::kSideKeyLists; ++k) {
    const int code = image.get(lk::kOptionBlock, ft::kSideKeyFirstByte + k);
    require(shown.get(lk::kOptionBlock, ft::kSideKeyFirstByte + k) == (code > 7 ? 0 : code));
  }
  sameExcept(image, shown, [](int r, int c) {
    return r == lk::kOptionBlock && (c <= ft::kTotByte || c == ft::kVoiceByte ||
                                     (c >= ft::kPreTimeByte && c < ft::kSideKeyFirstByte + ft::kSideKeyLists));
  });
  // A second showing finds nothing more to write.
  lk::RadioImage again = shown;
  for (const Clamped& o : options)
    again.set(lk::kOptionBlock, o.byte,
              static_cast<std::uint8_t>(ft::clampedIndex(again.get(lk::kOptionBlock, o.byte), o.last)));
  for (int k = 0; k < ft::kSideKeyLists; ++k) {
    const int byte = ft::kSideKeyFirstByte + k;
    again.set(lk::kOptionBlock, byte,
              static_cast<std::uint8_t>(ft::keyFunctionIndex(again.get(lk::kOptionBlock, byte))));
  }
  require(again == shown);
}

// Text controls: what they show is what a typist could type, and storing
// it back gives the same text.
void featureTexts(const lk::RadioImage& image) {
  const std::string password = ft::passwordText(image);
  require(ft::filterPassword(password) == password);
  lk::RadioImage p = image;
  ft::storePassword(p, password);
  require(ft::passwordText(p) == password);
  sameExcept(image, p, [](int r, int c) { return r == lk::kIdentBlock && c >= 6 && c <= 11; });

  const std::string ani = ft::aniText(image);
  require(ft::filterAni(ani) == ani);
  lk::RadioImage a = image;
  ft::storeAni(a, ani);
  require(ft::aniText(a) == ani);
  sameExcept(image, a, [](int r, int c) { return r == lk::kAniBlock && c < ft::kAniDigits; });

  for (int line = 0; line < ft::kMessageLines; ++line) {
    const std::string text = ft::messageLine(image, line);
    require(text.size() <= static_cast<std::size_t>(ft::kMessageChars));
    require(ft::filterMessage(text) == text);
    lk::RadioImage m = image;
    ft::storeMessage(m, line, text);
    require(ft::messageLine(m, line) == ft::trimBlanks(text));
    const int first = lk::kMessageBlock + 2 * line;
    sameExcept(image, m, [first](int r, int) { return r == first || r == first + 1; });
  }

  for (int i = 0; i < ft::kFmChannels; ++i) {
    const std::uint8_t code = image.get(lk::kFmBlock, i);
    const std::string cell = ft::fmCellText(code);
    if (code > ft::kFmLastCode) {
      require(cell.empty());
      continue;
    }
    require(ft::fmInBand(cell));
    require(ft::fmCode(cell) == code);
  }

  // The working range as the options window shows it, and the pair a focus
  // loss stores, for every band.
  const int lower = ft::storedLowerMhz(image);
  const int upper = ft::storedUpperMhz(image);
  require(lower >= 0 && lower <= 1665 && upper >= 0 && upper <= 1665);
  if (lower <= 999 && upper <= 999) {
    lk::RadioImage r = image;
    require(ft::storeRange(r, lower, upper));
    require(ft::storedLowerMhz(r) == lower && ft::storedUpperMhz(r) == upper);
  }
  for (int band = 0; band < lk::kBands; ++band) {
    const lk::BandEdges edges = lk::Band_Table(band);
    for (ft::RangeSide side : {ft::RangeSide::Lower, ft::RangeSide::Upper}) {
      const ft::RangeExit exit = ft::rangeExit(side, ft::rangeText(lower), ft::rangeText(upper), edges.low, edges.high);
      require(edges.low <= exit.lower && exit.lower <= exit.upper && exit.upper <= edges.high);
    }
  }
}

// The scan window's lists.
void scan(const lk::RadioImage& image) {
  auto b = [&](int byte) { return image.get(lk::kScanBlock, byte); };
  const int mode = ft::scanModeIndex(b(ft::kScanModeByte));
  require(mode >= 0 && mode < ft::kScanModes);
  const int channel = ft::priorityChannelShown(b(ft::kPriorityChannelByte));
  require(channel >= 0 && channel <= 16);
  for (int byte : {ft::kLookBackAByte, ft::kLookBackBByte}) {
    const int k = ft::lookBackIndex(b(byte));
    require(k >= 0 && k < ft::kLookBackEntries);
    require(!ft::lookBackText(k).empty());
  }
  const int revert = ft::revertIndex(b(ft::kRevertByte), mode);
  require(revert >= 0 && revert < ft::revertEntries(mode));
  for (int byte : {ft::kDropoutByte, ft::kDwellByte}) {
    const int s = ft::delayShown(b(byte), b(byte + 1));
    require(s >= 0 && s < ft::kDelayEntries);
  }
}

class NullIo : public lk::LinkIo {
 public:
  bool openPort(int, bool) override { return open = true; }
  bool isPortOpen() const override { return open; }
  void closePort() override { open = false; }
  void write(std::span<const std::uint8_t>) override {}
  void clearInput() override {}
  void startTimer(lk::LinkTimer, int) override {}
  void stopTimer(lk::LinkTimer) override {}
  bool open = false;
};

class BarsView : public lk::LinkView {
 public:
  void showMessage(const std::string&, const std::string&) override {}
  void setProgress(int) override {}
  void setLabel(const std::string&) override {}
  void closeWindow() override {}
  void showLowPower(int v) override { low = v; }
  void showHighPower(int v) override { high = v; }
  int low = 0;
  int high = 0;
};

// The test window opening on the image: the bars show bytes 0 and 1, and
// only byte 2 (the level changed last) is rewritten; the power frame carries
// the block as it stands.
void testMode(const lk::RadioImage& image) {
  lk::LkCore core;
  core.Radio_Data = image;
  NullIo io;
  BarsView view;
  lk::Link_Engine engine(lk::LinkKind::Txp, core, io, view);
  engine.Form_Load();
  engine.Form_Shown();
  const int low = image.get(lk::kTxpBlock, 0);
  const int high = image.get(lk::kTxpBlock, 1);
  require(view.low == low && view.high == high);
  require(engine.lowPower() == low && engine.highPower() == high);
  const int level = high != 0 ? 1 : low != 0 ? 0 : image.get(lk::kTxpBlock, 2);
  require(core.Radio_Data.get(lk::kTxpBlock, 2) == level);
  sameExcept(image, core.Radio_Data, [](int r, int c) { return r == lk::kTxpBlock && c == 2; });

  const lk::Frame frame = lk::Power_Frame(core.Radio_Data);
  require(frame.size() == 21);
  require(frame[0] == lk::kAck && frame[1] == lk::kPowerCommand && frame[2] == 0x03 && frame[3] == 0xF0 &&
          frame[4] == lk::kBlockLength);
  const lk::Block block = core.Radio_Data.block(lk::kTxpBlock);
  require(std::equal(block.begin(), block.end(), frame.begin() + 5));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lk::RadioImage image;
  for (int r = 0; r < lk::kBlocks; ++r) {
    const std::size_t first = static_cast<std::size_t>(r) * lk::kBlockBytes;
    if (first >= size) break;
    lk::Block block;
    block.fill(0xFF);
    std::copy_n(data + first, std::min<std::size_t>(block.size(), size - first), block.begin());
    image.setBlock(r, block);
  }
  channels(image);
  featureLists(image);
  featureTexts(image);
  scan(image);
  testMode(image);
  return 0;
}
