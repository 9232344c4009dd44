#pragma once
// The data file: "KVDRAP", ten 0xFF bytes and the 4096 image bytes in address
// order, packed. Built and read in memory; the caller does the file I/O.
#include <cstddef>
#include <cstdint>
#include <span>

#include "hw-22t/core/core_state.h"
#include "hw-22t/core/packer.h"

namespace hw {

inline constexpr std::size_t kDataFileContentSize = 16 + kMemorySize;  // 4112
inline constexpr std::size_t kDataFileHeaderSize = 16;
// A chosen file larger than this is refused as not being a data file; read at
// most kMaxDataFileBytes + 1 bytes to find out.
inline constexpr std::size_t kMaxDataFileBytes = 1024 * 1024;

// The 4112 unpacked bytes of the image.
Bytes BuildDataFileContent(const MemoryImage& image);
// The bytes to write to disk: the packed content.
Bytes PackDataFile(const MemoryImage& image);

enum class DataFileStatus {
  Loaded,         // `image` holds the file's image
  Empty,          // a zero-length file: the command ends silently
  IncorrectType,  // anything else: text 1319 "Incorrect File Type."
};

struct DataFileResult {
  DataFileStatus status = DataFileStatus::IncorrectType;
  MemoryImage image{};
};

// Reads the bytes of a chosen file. Accepted exactly when the bytes unpack to
// 4112 bytes that start with "KVDRAP" (case-sensitive); bytes 6 to 15 are not
// looked at. Files over kMaxDataFileBytes are refused unread.
DataFileResult UnpackDataFile(std::span<const std::uint8_t> fileBytes);

}  // namespace hw
