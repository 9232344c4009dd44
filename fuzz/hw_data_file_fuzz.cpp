// libFuzzer entry over the HW-22T data-file reader: any bytes are read without
// a fault and without an allocation above the packer's per-pass cap (or the
// file's own size); the reader accepts exactly the bytes that unpack to 4112
// bytes starting with the magic, and an accepted image saves and loads again
// unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>

#include "fuzz/alloc_watch.h"
#include "hw-22t/core/data_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::installAllocationWatch();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);

  fuzz::AllocationWatch watch;
  const hw::DataFileResult result = hw::UnpackDataFile(file);
  if (watch.largest() > std::max(size, hw::kMaxPassOutput)) std::abort();

  if (size == 0) {
    if (result.status != hw::DataFileStatus::Empty) std::abort();
    return 0;
  }
  const std::optional<hw::Bytes> content = hw::EliminatorDecode(file);
  const bool isDataFile =
      content && content->size() == hw::kDataFileContentSize && std::memcmp(content->data(), "KVDRAP", 6) == 0;
  if (!isDataFile) {
    if (result.status != hw::DataFileStatus::IncorrectType) std::abort();
    if (result.image != hw::MemoryImage{}) std::abort();
    return 0;
  }
  if (result.status != hw::DataFileStatus::Loaded) std::abort();
  if (!std::equal(result.image.begin(), result.image.end(), content->begin() + hw::kDataFileHeaderSize)) std::abort();

  const hw::DataFileResult again = hw::UnpackDataFile(hw::PackDataFile(result.image));
  if (again.status != hw::DataFileStatus::Loaded || again.image != result.image) std::abort();
  return 0;
}
