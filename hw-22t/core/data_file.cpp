/*
 * Wraps the memory image in the data file layout and unwraps it again, leaving the packing to
 * EliminatorEncode and EliminatorDecode. A file is accepted only if it decodes to exactly the
 * content size with the magic at its start.
 */
#include "hw-22t/core/data_file.h"

#include <algorithm>

namespace hw {

namespace {

constexpr std::uint8_t kMagic[6] = {'K', 'V', 'D', 'R', 'A', 'P'};

}  // namespace

Bytes BuildDataFileContent(const MemoryImage& image) {
  // Filling with 0xFF leaves bytes 6 to 15 of the header at 0xFF.
  Bytes content(kDataFileContentSize, 0xFF);
  std::copy(std::begin(kMagic), std::end(kMagic), content.begin());
  std::copy(image.begin(), image.end(), content.begin() + kDataFileHeaderSize);
  return content;
}

Bytes PackDataFile(const MemoryImage& image) { return EliminatorEncode(BuildDataFileContent(image)); }

DataFileResult UnpackDataFile(std::span<const std::uint8_t> fileBytes) {
  DataFileResult result;
  if (fileBytes.empty()) {
    result.status = DataFileStatus::Empty;
    return result;
  }
  // Oversized input keeps the default IncorrectType status.
  if (fileBytes.size() > kMaxDataFileBytes) return result;
  const std::optional<Bytes> content = EliminatorDecode(fileBytes);
  if (!content || content->size() != kDataFileContentSize ||
      !std::equal(std::begin(kMagic), std::end(kMagic), content->begin()))
    return result;
  std::copy(content->begin() + kDataFileHeaderSize, content->end(), result.image.begin());
  result.status = DataFileStatus::Loaded;
  return result;
}

}  // namespace hw
