/*
 * Byte-elimination packing and unpacking of data files. Each encode pass removes the most frequent
 * byte and records where it stood in a control stream of presence bytes and literal runs;
 * EliminatorEncode repeats passes until one does not pay and appends the count. EliminatorDecode
 * reads that count and replays the control streams outermost first, checking every length against
 * the header.
 */
#include "hw-22t/core/packer.h"

#include <algorithm>
#include <array>

namespace hw {

namespace {

constexpr std::size_t kField24 = std::size_t{1} << 24;
constexpr std::size_t kHeader = 7;  // clen, b, n
// The longest run one control byte can state, 0x7F + 7; such a run marks no b, so a longer literal
// stretch continues in the next control byte.
constexpr int kRunNoB = 134;        // a run of 134 literals carries no b

void put24(Bytes& out, std::size_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

std::size_t get24(std::span<const std::uint8_t> d, std::size_t at) {
  return (std::size_t{d[at]} << 16) | (std::size_t{d[at + 1]} << 8) | d[at + 2];
}

}  // namespace

bool EliminatorEncodePass(Bytes& data) {
  const std::size_t size = data.size();
  if (size >= kField24) return false;

  std::array<std::size_t, 256> counts{};
  for (std::uint8_t x : data) ++counts[x];
  // With >= a later value of equal count wins, hence the highest one.
  int b = 0;
  for (int v = 0; v < 256; ++v)
    if (counts[v] >= counts[b]) b = v;
  const std::size_t n = counts[b];

  Bytes control;  // b, n, then the control bytes
  control.reserve(size / 7 + 8);
  control.push_back(static_cast<std::uint8_t>(b));
  put24(control, n);
  Bytes literals;
  literals.reserve(size - n);

  int g = 0;     // position within the current group
  int bits = 0;  // presence bits of the group
  std::size_t placed = 0;
  std::size_t j = 0;
  while (placed < n) {
    const std::uint8_t x = data[j];
    if (x == b) {
      // Over seven positions without a b: the run byte says g literals then this b, and g = -1
      // turns into 0 below.
      if (g >= 7) {
        control.push_back(static_cast<std::uint8_t>((g - 7) | 0x80));
        bits = 0;
        g = -1;
      } else {
        // Bit 6 stands for the group's first position, bit 0 for its seventh.
        bits |= 1 << (6 - g);
      }
      ++placed;
    } else {
      literals.push_back(x);
    }
    ++j;
    ++g;
    if (g == 7) {
      if (bits > 0) {
        control.push_back(static_cast<std::uint8_t>(bits));
        bits = 0;
        g = 0;
      }
      // Seven literals in a row: the group goes on as a literal run.
    } else if (g == kRunNoB) {
      control.push_back(0xFF);
      bits = 0;
      g = 0;
    }
  }
  // A last group cut short keeps its low bits 0; the decoder stops once n values of b are out and
  // never reads them.
  if (bits > 0) control.push_back(static_cast<std::uint8_t>(bits));
  literals.insert(literals.end(), data.begin() + static_cast<std::ptrdiff_t>(j), data.end());

  // Example: 10 bytes holding b three times give 3 + 5 + 7 = 15 bytes, more than 11, so the pass
  // is refused.
  if (3 + control.size() + literals.size() > size + 1 && n < 1100) return false;

  Bytes out;
  out.reserve(3 + control.size() + literals.size());
  put24(out, control.size());
  out.insert(out.end(), control.begin(), control.end());
  out.insert(out.end(), literals.begin(), literals.end());
  data = std::move(out);
  return true;
}

Bytes EliminatorEncode(std::span<const std::uint8_t> data, int maxPasses) {
  // A negative count means no pass, and the count has to fit the one trailing byte.
  maxPasses = std::clamp(maxPasses, 0, kMaxPasses);
  Bytes work(data.begin(), data.end());
  int passes = 0;
  while (passes < maxPasses && EliminatorEncodePass(work)) ++passes;
  work.push_back(static_cast<std::uint8_t>(passes));
  return work;
}

std::optional<Bytes> EliminatorDecodePass(std::span<const std::uint8_t> data, std::size_t maxOutput) {
  const std::size_t size = data.size();
  if (size < kHeader) return std::nullopt;
  const std::size_t clen = get24(data, 0);
  if (clen < 4) return std::nullopt;  // b and n belong to the control part
  const std::size_t controlEnd = 3 + clen;
  if (controlEnd > size) return std::nullopt;
  const std::uint8_t b = data[3];
  const std::size_t n = get24(data, 4);
  // Example: 7 literal bytes and n = 3 give an output of 10.
  const std::size_t outSize = (size - controlEnd) + n;
  if (outSize > maxOutput) return std::nullopt;

  Bytes out;
  out.reserve(outSize);
  std::size_t c = kHeader;     // next control byte
  std::size_t i = controlEnd;  // next literal
  std::size_t placed = 0;
  while (placed < n) {
    if (c >= controlEnd) return std::nullopt;
    const std::uint8_t ctl = data[c++];
    if (ctl >= 0x80) {
      const std::size_t m = (ctl & 0x7Fu) + 7;
      // Compared as m > size - i so the sum cannot overflow; i stays at most size.
      if (m > size - i) return std::nullopt;
      out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(i),
                 data.begin() + static_cast<std::ptrdiff_t>(i + m));
      i += m;
      if (m != kRunNoB) {
        out.push_back(b);
        ++placed;
      }
    } else {
      for (int bit = 6; bit >= 0 && placed < n; --bit) {
        if (ctl & (1 << bit)) {
          out.push_back(b);
          ++placed;
        } else {
          if (i >= size) return std::nullopt;
          out.push_back(data[i++]);
        }
      }
    }
  }
  out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(i), data.end());
  // Every literal and every b was used once: the header's length holds.
  if (out.size() != outSize) return std::nullopt;
  return out;
}

std::optional<Bytes> EliminatorDecode(std::span<const std::uint8_t> packed, std::size_t maxPassOutput) {
  if (packed.size() < 2) return std::nullopt;
  // A count byte of 0 gives back the data without its last byte.
  const int passes = packed.back();
  Bytes work(packed.begin(), packed.end() - 1);
  for (int k = 0; k < passes; ++k) {
    std::optional<Bytes> next = EliminatorDecodePass(work, maxPassOutput);
    if (!next) return std::nullopt;
    work = std::move(*next);
  }
  return work;
}

}  // namespace hw
