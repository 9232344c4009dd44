/*
 * Builds the byte frames for each step of a clone read or write, judges the replies and prepares
 * the copy of the image that a write sends. A read step goes through readArea to an image address
 * and a length, and that one mapping decides both the request frame and where an accepted reply is
 * stored. Write steps 1..114 send 16 bytes each from the write copy, laid out by page and row.
 * BuildWriteData and then BandCheck shape that copy before any write frame is drawn from it.
 */
#include "hw-22t/link/clone_frames.h"

#include <cmath>

#include "platform/numtext.h"

namespace hw {

namespace {

// Radio addresses go into frames high byte first; hi and lo give bytes 3 and 4 of a command.
std::uint8_t hi(int radioAddress) { return static_cast<std::uint8_t>((radioAddress >> 8) & 0xFF); }
std::uint8_t lo(int radioAddress) { return static_cast<std::uint8_t>(radioAddress & 0xFF); }

// Four bytes: the letter, the length, then the radio address (kRadioBase plus the image address).
// A write appends its data after these.
Bytes command(std::uint8_t letter, int length, int imageAddress) {
  const int radio = kRadioBase + imageAddress;
  return {letter, static_cast<std::uint8_t>(length), hi(radio), lo(radio)};
}

// Where a read data step stores its bytes, and how many.
struct ReadArea {
  int address = 0;
  int length = 0;
};

// Steps outside 1..kChannels and 129..131 give length 0, which ReadFrame turns into an empty frame
// and AcceptReadReply rejects.
ReadArea readArea(int step) {
  if (step >= 1 && step <= kChannels) return {ChannelAddress(step), kRecordBytes};
  if (step == 129) return {kSettingsBlock, 16};
  if (step == 130) return {kSettingsCopy, 32};
  if (step == 131) return {0xED0, 16};
  return {};
}

std::string cell(const ChannelGridCells* grid, int row, int col) {
  return grid ? grid->cellText(row, col) : std::string();
}

}  // namespace

int LastStep(int direction) { return direction == kCloneWrite ? kWriteLastStep : kReadLastStep; }

Bytes EntryWord() { return {'V', 'O', 'S', 'K', 'E', 'L'}; }
Bytes EndFrame() { return {'D', 'O', 'N', 'E'}; }

CloneFrame ReadFrame(int step) {
  if (step == 0) return {EntryWord(), kEntryReplyLen};
  if (step == kReadLastStep) return {EndFrame(), 0};
  const ReadArea area = readArea(step);
  if (area.length == 0) return {};
  // The reply is one status byte followed by the requested data, hence length + 1.
  return {command('R', area.length, area.address), area.length + 1};
}

CloneFrame WriteFrame(int step, const MemoryImage& writeCopy) {
  if (step == 0) return {EntryWord(), kEntryReplyLen};
  if (step == kWriteLastStep) return {EndFrame(), 0};
  int address = -1;
  if (step >= 1 && step <= 114) {
    const int r = step - 1;
    // Sixteen rows to a page: step 20 gives r = 19, so page 1, row 3, address kPageBytes + 3 *
    // kRowBytes.
    address = kPageBytes * (r / 16) + kRowBytes * (r % 16);
  } else if (step == 115) {
    address = kSettingsBlock;
  } else if (step == 116) {
    // Three fixed bytes, whatever the image holds there.
    Bytes b = command('W', 3, 0xED3);
    b.insert(b.end(), {0x09, 0x0A, 0x1B});
    return {b, 1};
  } else {
    return {};
  }
  Bytes b = command('W', 16, address);
  b.insert(b.end(), writeCopy.begin() + address, writeCopy.begin() + address + 16);
  return {b, 1};
}

BandLimits ParseEntryReply(std::span<const std::uint8_t> reply) {
  BandLimits b;
  // A short reply leaves both limits 0, and UsableBand then rejects the band.
  if (reply.size() < kEntryReplyLen) return b;
  // Zero-based bytes 14..17, each limit high byte first.
  b.low = static_cast<std::uint16_t>((reply[14] << 8) | reply[15]);
  b.high = static_cast<std::uint16_t>((reply[16] << 8) | reply[17]);
  return b;
}

bool AcceptReadReply(int step, std::span<const std::uint8_t> reply, MemoryImage& image) {
  const ReadArea area = readArea(step);
  // The size must match exactly and the first byte must be 06; otherwise the image is left
  // untouched.
  if (area.length == 0 || reply.size() != static_cast<std::size_t>(area.length + 1) || reply[0] != 0x06) return false;
  for (int i = 0; i < area.length; ++i)
    image[static_cast<std::size_t>(area.address + i)] = reply[static_cast<std::size_t>(i + 1)];
  return true;
}

bool AcceptWriteReply(std::span<const std::uint8_t> reply) { return reply.size() == 1 && reply[0] == 0x06; }

MemoryImage BuildWriteData(const MemoryImage& image, const ChannelGridCells* grid) {
  MemoryImage copy = image;
  for (int n = 1; n <= kChannels; ++n) {
    // One filled receive cell is enough to leave the copy exactly as the image.
    if (!cell(grid, n, kColRxFreq).empty()) return copy;
  }
  copy[kSettingsBlock + 1] = 0x00;
  return copy;
}

void BandCheck(MemoryImage& writeCopy, const ChannelGridCells* grid, BandLimits band) {
  const double low = band.low / 10.0;
  const double high = band.high / 10.0;
  auto outside = [&](const std::string& text) {
    // Only whole MHz are compared: with band.low 1360 (136.0), "135.9" floors to 135 and is
    // outside, while "136.9" floors to 136 and is inside.
    const double mhz = std::floor(numtext::readNumber(text));
    return mhz < low || mhz > high;
  };
  for (int n = 1; n <= kChannels; ++n) {
    auto* record = writeCopy.data() + ChannelAddress(n);
    if (outside(cell(grid, n, kColRxFreq))) {
      // An out-of-band receive cell wipes the whole record to FF.
      for (int i = 0; i < kRecordBytes; ++i) record[i] = 0xFF;
    } else if (outside(cell(grid, n, kColTxFreq))) {
      record[3] = 0x00;
      record[4] = 0x00;
      record[5] = static_cast<std::uint8_t>(record[5] | 0xC0);
    }
  }
}

std::string ProgressText(const std::string& label, int value, int max) {
  // Rounded to the nearest percent: 66 of 131 gives 50.38, shown as 50; a max of 0 or less shows
  // 0.
  const long percent = max > 0 ? std::lround(100.0 * value / max) : 0;
  return label + ":  " + std::to_string(percent) + "%";
}

}  // namespace hw
