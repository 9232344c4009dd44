#include "lk-t5/core/freq_codec.h"

#include <algorithm>

#include "platform/numtext.h"

namespace lk {

namespace {

constexpr std::int64_t kUnitsPerMhz = 100000;            // 10 Hz units
constexpr std::int64_t kMaxUnits = 1000 * kUnitsPerMhz;  // 1000 MHz, refused

// Exact decimal text of units / 10^decimals: no trailing zeros after the
// point and no point for a whole value, as numtext::writeNumber writes it.
std::string decimalText(std::int64_t units, int decimals) {
  std::int64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const bool negative = units < 0;
  const std::uint64_t magnitude =
      negative ? static_cast<std::uint64_t>(-(units + 1)) + 1 : static_cast<std::uint64_t>(units);
  const std::uint64_t whole = magnitude / static_cast<std::uint64_t>(scale);
  std::uint64_t frac = magnitude % static_cast<std::uint64_t>(scale);
  std::string text = negative && magnitude != 0 ? "-" : "";
  text += std::to_string(whole);
  if (frac != 0) {
    std::string digits = std::to_string(frac);
    digits.insert(digits.begin(), static_cast<std::size_t>(decimals) - digits.size(), '0');
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    text += "." + digits;
  }
  return text;
}

// The length rules the display texts share: a text of 2 or 3 characters gets
// a point, then zeros fill it up to `wide` characters for values of at least
// `wideFrom`, else to `narrow`. Longer texts stay as they are.
std::string padDisplay(std::string text, bool wideValue, std::size_t wide, std::size_t narrow) {
  if (text.size() >= 9) return text;
  if (text.size() == 2 || text.size() == 3) text.push_back('.');
  const std::size_t target = wideValue ? wide : narrow;
  if (text.size() < target) text.append(target - text.size(), '0');
  return text;
}

}  // namespace

std::int64_t bcdToUnits(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
  // Each nibble counts with its own value, so 0xF is 15 in its place.
  const std::uint8_t bytes[4] = {b0, b1, b2, b3};
  std::int64_t units = 0;
  std::int64_t weight = 1;
  for (std::uint8_t b : bytes) {
    units += weight * (b & 0x0F);
    units += weight * 10 * (b >> 4);
    weight *= 100;
  }
  return units;
}

std::array<std::uint8_t, 4> unitsToBcd(std::int64_t units) {
  std::array<std::uint8_t, 4> bytes{};
  if (units < 0 || units >= 100000000) {
    bytes.fill(0xFF);
    return bytes;
  }
  for (std::uint8_t& b : bytes) {
    const int low = static_cast<int>(units % 10);
    units /= 10;
    const int high = static_cast<int>(units % 10);
    units /= 10;
    b = static_cast<std::uint8_t>((high << 4) | low);
  }
  return bytes;
}

std::string Bcd_To_Freq_Text(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
  const std::int64_t units = bcdToUnits(b0, b1, b2, b3);
  return padDisplay(decimalText(units, 5), units >= 100 * kUnitsPerMhz, 9, 8);
}

std::optional<std::int64_t> parseFreqUnits(std::string_view text) {
  // Read as numtext reads numbers, but kept exact: the whole MHz and the
  // first five decimals, the digits below 10 Hz dropped.
  const numtext::NumberParts parts = numtext::scanNumber(text);
  const std::size_t firstSignificant = std::min(parts.whole.find_first_not_of('0'), parts.whole.size());
  const std::string_view whole = std::string_view(parts.whole).substr(firstSignificant);
  const bool nonZero = !whole.empty() || parts.fraction.find_first_not_of('0') != std::string::npos;
  if (parts.negative && nonZero) return std::nullopt;  // below 0
  if (whole.size() > 3) return std::nullopt;           // 1000 MHz or more
  std::int64_t wholeMhz = 0;
  for (char c : whole) wholeMhz = wholeMhz * 10 + (c - '0');
  std::int64_t frac = 0;
  for (std::size_t i = 0; i < 5; ++i) frac = frac * 10 + (i < parts.fraction.size() ? parts.fraction[i] - '0' : 0);
  const std::int64_t units = wholeMhz * kUnitsPerMhz + frac;
  if (units >= kMaxUnits) return std::nullopt;
  return units;
}

std::int64_t snapDownToRaster(std::int64_t units) {
  auto floorTo = [](std::int64_t u, std::int64_t step) {
    std::int64_t r = u % step;
    if (r < 0) r += step;
    return u - r;
  };
  const std::int64_t on5k = floorTo(units, 500);
  const std::int64_t on6k25 = floorTo(units, 625);
  return on6k25 > on5k ? on6k25 : on5k;
}

bool Freq_Text_To_Bcd(RadioImage& image, std::string_view text, int block, int first, std::string* normalised) {
  if (block < 0 || block >= kBlocks || first < 0 || first + 4 > kBlockBytes) return false;
  const std::optional<std::int64_t> units = parseFreqUnits(text);
  if (!units) return false;
  const std::int64_t snapped = snapDownToRaster(*units);
  const std::array<std::uint8_t, 4> bytes = unitsToBcd(snapped);
  for (int i = 0; i < 4; ++i) image.set(block, first + i, bytes[static_cast<std::size_t>(i)]);
  if (normalised) {
    // The MHz text filled with zeros to 9 characters, no point added.
    std::string t = decimalText(snapped, 5);
    if (t.size() < 9) t.append(9 - t.size(), '0');
    *normalised = t;
  }
  return true;
}

std::string Fm_Freq_Text(int code) {
  const std::int64_t tenths = 870 + static_cast<std::int64_t>(code);
  return padDisplay(decimalText(tenths, 1), tenths >= 1000, 5, 4);
}

std::uint8_t Name_Char_To_Code(std::string_view text) {
  if (text.size() != 1) return 11;
  const char c = text.front();
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c == '-') return 10;
  if (c >= 'A' && c <= 'Z') return static_cast<std::uint8_t>(12 + (c - 'A'));
  if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(12 + (c - 'a'));
  return 11;
}

}  // namespace lk
