#pragma once
// The byte-elimination packer of the data files.
//
// One pass over D (N bytes) removes every occurrence of one value b (n times):
//   [clen: 3 bytes BE][b][n: 3 bytes BE][control: clen-4 bytes][literals: N-n]
// A control byte below 0x80 is a presence byte: bits 6..0 cover the next seven
// positions, 1 for b and 0 for the next literal. A control byte c >= 0x80 is a
// run: (c & 0x7F) + 7 literals, then one b unless there were 134 literals.
// Packed data is the output of the last kept pass followed by one byte, the
// number of kept passes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace hw {

using Bytes = std::vector<std::uint8_t>;

inline constexpr int kMaxPasses = 255;
// A decoding pass never produces more than this; sound data files stay far
// below it (their passes never exceed about 4.4 KB).
inline constexpr std::size_t kMaxPassOutput = 64 * 1024;

// One packing pass: b is the most frequent value (the highest one among equal
// counts). Returns false and leaves `data` unchanged when the pass does not
// pay: it would make the data more than one byte longer while b occurs fewer
// than 1100 times. Data of 16 MiB or more is never packed (the header's
// 24-bit fields cannot hold it).
bool EliminatorEncodePass(Bytes& data);

// Passes while they pay, at most `maxPasses` (0..255) of them, then the count.
Bytes EliminatorEncode(std::span<const std::uint8_t> data, int maxPasses = kMaxPasses);

// Undoes one pass. Fails (nullopt) on a header that is cut short or
// inconsistent, when the control part or the literals run out, or when the
// output would exceed `maxOutput`. Every length is checked before anything is
// allocated.
std::optional<Bytes> EliminatorDecodePass(std::span<const std::uint8_t> data, std::size_t maxOutput = kMaxPassOutput);

// Takes the pass count off the end and undoes that many passes into a new
// buffer. Fails on empty or one-byte input and when any pass fails.
std::optional<Bytes> EliminatorDecode(std::span<const std::uint8_t> packed, std::size_t maxPassOutput = kMaxPassOutput);

}  // namespace hw
