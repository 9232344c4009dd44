// Writes the seed corpora of the HW-22T fuzz targets from the code itself:
//   hw_fuzz_seeds <dir>  ->  <dir>/hw_data_file/*.dat and <dir>/hw_packer/*
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "hw-22t/core/data_file.h"

namespace {

namespace fs = std::filesystem;
using hw::Bytes;

bool write(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

hw::MemoryImage startupImage() {
  hw::HwCore core;
  hw::ResetMemory(core);
  return core.RadioMemory;
}

// A start-up image with a few channel records and the 136-174 MHz band byte.
hw::MemoryImage imageWithRecords() {
  hw::MemoryImage image = startupImage();
  const std::uint8_t record[hw::kRecordBytes] = {0x01, 0xB8, 0x0A, 0x00, 0x0A, 0x00, 0x00,
                                                 0x00, 0x12, 0x34, 0x56, 0x00, 0x00, 0x00};
  for (int n : {1, 2, 18, 19, 64, 128}) {
    const int at =
        hw::kPageBytes * ((n - 1) / hw::kChannelsPerPage) + hw::kRecordBytes * ((n - 1) % hw::kChannelsPerPage);
    for (int k = 0; k < hw::kRecordBytes; ++k)
      image[static_cast<std::size_t>(at + k)] = static_cast<std::uint8_t>(record[k] + n);
  }
  image[hw::kBandByte] = 0x13;
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  const fs::path root(argv[1]);
  const fs::path files = root / "hw_data_file";
  const fs::path packer = root / "hw_packer";
  std::error_code ec;
  fs::create_directories(files, ec);
  fs::create_directories(packer, ec);

  Bytes unpacked = hw::BuildDataFileContent(startupImage());
  unpacked.push_back(0x00);  // a data file kept with no packing pass

  Bytes runs(7, 0x41);  // a literal run of 134, then b's
  for (int i = 0; i < 134; ++i) runs.push_back(static_cast<std::uint8_t>(0x42 + i));
  runs.insert(runs.end(), 71, 0x41);
  Bytes sorted;  // sorted runs keep many passes
  for (int i = 0; i < 2048; ++i) sorted.push_back(static_cast<std::uint8_t>(i * 48 / 2048));

  const bool ok = write(files / "startup.dat", hw::PackDataFile(startupImage())) &&
                  write(files / "zero.dat", hw::PackDataFile(hw::MemoryImage{})) &&
                  write(files / "records.dat", hw::PackDataFile(imageWithRecords())) &&
                  write(files / "unpacked.dat", unpacked) &&
                  write(packer / "startup_content", hw::BuildDataFileContent(startupImage())) &&
                  write(packer / "startup.dat", hw::PackDataFile(startupImage())) && write(packer / "runs", runs) &&
                  write(packer / "sorted", sorted) && write(packer / "text", Bytes{'a', 'b', 'c'});
  if (!ok) {
    std::fprintf(stderr, "cannot write the seeds under %s\n", root.c_str());
    return 1;
  }
  return 0;
}
