// libFuzzer entry over the channel-file reader and writer. Checks:
//   - any input is handled without a fault;
//   - the reader accepts exactly the inputs that a plain reading accepts
//     (split at blanks, tabs, commas, CR and LF; the first 4096 pieces must
//     all be decimal numbers 0..255) and gives the values of that reading;
//   - the writer puts the image down as 256 lines of 16 values, each value
//     as one blank, its digits without leading zeros and one blank, every line
//     ending in CR LF, and that text read plainly gives the image's values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "lk-t5/core/chann_file.h"

namespace {

using fuzz::fail;

constexpr std::size_t kValues = lk::kBlocks * lk::kBlockBytes;

// The values of a channel file read the plain way, or nullopt.
std::optional<std::vector<int>> plainReading(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size() && pieces.size() < kValues; ++i) {
    const bool cut = i == text.size() || std::string_view(" \t,\r\n").find(text[i]) != std::string_view::npos;
    if (!cut) continue;
    if (i > start) pieces.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  if (pieces.size() < kValues) return std::nullopt;
  std::vector<int> values;
  for (std::string_view piece : pieces) {
    int value = 0;
    for (char c : piece) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
      if (value > 255) return std::nullopt;
    }
    values.push_back(value);
  }
  return values;
}

std::vector<int> imageValues(const lk::RadioImage& image) {
  std::vector<int> values;
  for (int b = 0; b < lk::kBlocks; ++b)
    for (int i = 0; i < lk::kBlockBytes; ++i) values.push_back(image.get(b, i));
  return values;
}

// The layout of a written file: 256 CR LF lines of 16 " digits " values.
bool writtenLayout(std::string_view text) {
  std::size_t pos = 0;
  for (int line = 0; line < lk::kBlocks; ++line) {
    for (int v = 0; v < lk::kBlockBytes; ++v) {
      if (pos >= text.size() || text[pos++] != ' ') return false;
      const std::size_t digits = pos;
      while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
      const std::size_t n = pos - digits;
      if (n == 0 || n > 3 || (n > 1 && text[digits] == '0')) return false;
      if (pos >= text.size() || text[pos++] != ' ') return false;
    }
    if (text.substr(pos, 2) != "\r\n") return false;
    pos += 2;
  }
  return pos == text.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  const std::optional<lk::RadioImage> image = lk::parseChannFile(content);
  const std::optional<std::vector<int>> plain = plainReading(content);
  if (image.has_value() != plain.has_value()) fail();
  if (!image) return 0;
  if (imageValues(*image) != *plain) fail();
  const std::string written = lk::writeChannFile(*image);
  if (!writtenLayout(written)) fail();
  const std::optional<std::vector<int>> back = plainReading(written);
  if (!back || *back != *plain) fail();
  return 0;
}
