// libFuzzer entry over the channel-file reader: any input must be handled
// without a fault, and whatever the reader accepts must come back unchanged
// through the writer and the reader again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "lk-t5/core/chann_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  const std::optional<lk::RadioImage> image = lk::parseChannFile(content);
  if (!image) return 0;
  const std::string written = lk::writeChannFile(*image);
  const std::optional<lk::RadioImage> again = lk::parseChannFile(written);
  if (!again || !(*again == *image)) std::abort();
  if (lk::writeChannFile(*again) != written) std::abort();
  return 0;
}
