/*
 * Converts between MHz text, whole 10 Hz units and the fields of a channel record. A record stores
 * a 16-bit count of 100 kHz plus a five-bit remainder code scaled by the raster step, and the
 * transmit frequency is stored as a signed offset from the row's receive text. Doubles are clamped
 * before any conversion to 64-bit integers.
 */
#include "hw-22t/core/freq_codec.h"
#include "hw-22t/core/grid_cells.h"

#include <cmath>
#include <cstdlib>

#include "platform/numtext.h"

namespace hw {

namespace {

// Bound for values in 10 Hz units: far beyond any frequency, exactly
// representable as a double, and with room to add offsets in 64 bits.
constexpr double kUnitsBound = 9e15;

double clampUnits(double v) {
  // NaN becomes 0 so that the cast to int64 below is defined.
  if (std::isnan(v)) return 0.0;
  if (v > kUnitsBound) return kUnitsBound;
  if (v < -kUnitsBound) return -kUnitsBound;
  return v;
}

std::int64_t roundHalfEven(double v) {
  v = clampUnits(v);
  const double low = std::floor(v);
  const double frac = v - low;  // exact for |v| < 2^52
  double r = low;
  if (frac > 0.5) {
    r = low + 1.0;
  } else if (frac == 0.5) {
    // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    r = (std::fmod(low, 2.0) == 0.0) ? low : low + 1.0;
  }
  return static_cast<std::int64_t>(r);
}

std::int64_t roundHalfAway(double v) { return static_cast<std::int64_t>(std::round(clampUnits(v))); }

// The count followed by the remainder written with at least four digits.
std::string countAndRemainder(std::int64_t count, std::int64_t remainder) {
  std::string digits = std::to_string(remainder < 0 ? -remainder : remainder);
  // Padding makes count 1465 with remainder 2500 read as 14652500, that is 146.525 MHz in 10 Hz
  // units.
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return std::to_string(count) + (remainder < 0 ? "-" : "") + digits;
}

// The value of the leading run of decimal digits.
std::int64_t leadingDigits(const std::string& text) {
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::uint8_t remainderCode(std::int64_t units, int step) {
  if (step <= 0) return 0;
  // Only the part below 100 kHz is coded, in steps: 146.525 MHz leaves 2500, which at step 500
  // gives code 5.
  return static_cast<std::uint8_t>(((units % 10000) / step) & 0x1F);
}

constexpr std::int64_t kMaxCount = 0xFFFF;

}  // namespace

int ChannelAddress(int n) {
  if (n < 1 || n > kChannels) return -1;
  // Eighteen records per page: channel 19 starts at 512, channel 128 at 3598.
  return kPageBytes * ((n - 1) / kChannelsPerPage) + kRecordBytes * ((n - 1) % kChannelsPerPage);
}

std::int64_t FreqTextUnits(std::string_view text) { return roundHalfEven(numtext::readNumber(text) * 100000.0); }

std::string DecodeChannelFreq(const MemoryImage& m, int n, std::string_view which, int rasterStep,
                              std::string_view rxText) {
  const int a = ChannelAddress(n);
  if (a < 0) return {};
  const std::int64_t step = rasterStep;
  if (which == "Rx") {
    if (m[a] == 0xFF) return {};
    const std::int64_t count = m[a] * 256 + m[a + 1];
    return countAndRemainder(count, (m[a + 2] & 0x1F) * step);
  }
  if (which == "Tx") {
    const std::int64_t count = m[a + 3] * 256 + m[a + 4];
    // The offset is the count and remainder text read back as a number, so it is in 10 Hz units
    // like rx.
    const std::int64_t offset = leadingDigits(countAndRemainder(count, (m[a + 5] & 0x1F) * step));
    const std::int64_t rx = FreqTextUnits(rxText);
    std::int64_t tx = rx;
    // Direction bits 10 subtract and 01 add; 11 and 00 leave tx equal to rx. The result is a plain
    // number of 10 Hz units.
    switch (m[a + 5] & 0xC0) {
      case 0x80: tx = rx - offset; break;
      case 0x40: tx = rx + offset; break;
      default: break;
    }
    return std::to_string(tx);
  }
  return {};
}

void EncodeChannelFreq(MemoryImage& m, int n, std::string_view which, std::string_view text, int step,
                       std::string_view rxText) {
  const int a = ChannelAddress(n);
  if (a < 0) return;
  const std::int64_t f = FreqTextUnits(text);
  if (which == "Rx") {
    // 146.525 MHz gives f 14652500, count 1465 (bytes 5 and 185) and remainder code 5 at step 500.
    if (f < 0 || f / 10000 > kMaxCount) return;
    const std::int64_t count = f / 10000;
    m[a] = static_cast<std::uint8_t>(count / 256);
    m[a + 1] = static_cast<std::uint8_t>(count % 256);
    m[a + 2] = static_cast<std::uint8_t>((m[a + 2] & 0xE0) | remainderCode(f, step));
    return;
  }
  const std::int64_t rx = FreqTextUnits(rxText);
  std::int64_t d = f - rx;
  if (std::llabs(d) / 10000 > kMaxCount) return;
  std::uint8_t b5 = m[a + 5];
  if (d == 0) {
    b5 |= 0xC0;
  } else if (d < 0) {
    b5 = static_cast<std::uint8_t>((b5 & 0x3F) | 0x80);
    d = -d;
  } else {
    b5 = static_cast<std::uint8_t>((b5 & 0x3F) | 0x40);
  }
  // Bits 7-5 keep the direction and bit 5; bits 4-0 get the remainder code of the offset's
  // magnitude.
  m[a + 5] = static_cast<std::uint8_t>((b5 & 0xE0) | remainderCode(d, step));
  if (d == 0) {
    m[a + 3] = 0x00;
    m[a + 4] = 0x0A;
  } else {
    const std::int64_t count = d / 10000;
    m[a + 3] = static_cast<std::uint8_t>(count / 256);
    m[a + 4] = static_cast<std::uint8_t>(count % 256);
  }
}

std::string SnapFreq(int col, std::string_view rxText, std::string_view text) {
  if (col != kColRxFreq && col != kColTxFreq) return std::string(text);
  return SnapFreq(col, rxText, numtext::readNumber(text));
}

std::string SnapFreq(int col, std::string_view rxText, double mhz) {
  const double x = clampUnits(mhz * 100000.0);
  const std::int64_t p5 = roundHalfAway(x / 500.0) * 500;
  const std::int64_t p625 = roundHalfAway(x / 625.0) * 625;
  std::int64_t chosen = p5;
  if (col == kColRxFreq) {
    // The strict comparison gives a tie to 5 kHz; 146.52 MHz stays on 14652000, which is 125 units
    // nearer than 14651875.
    if (std::fabs(x - static_cast<double>(p625)) < std::fabs(x - static_cast<double>(p5))) chosen = p625;
  } else {
    // A receive frequency off the 5 kHz grid, such as 146.50625 (units 14650625), moves the
    // transmit side to 6.25 kHz.
    if (FreqTextUnits(rxText) % 500 != 0) chosen = p625;
  }
  return FormatFreqUnits(chosen);
}

std::string FormatFreqUnits(std::int64_t units) {
  const bool negative = units < 0;
  // Negating through unsigned keeps the most negative int64 well defined.
  const std::uint64_t mag = negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
  std::string frac = std::to_string(mag % 100000);
  frac.insert(0, 5 - frac.size(), '0');
  return (negative ? "-" : "") + std::to_string(mag / 100000) + "." + frac;
}

}  // namespace hw
