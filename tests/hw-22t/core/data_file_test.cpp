// The data file's content, built and read in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "hw-22t/core/band.h"
#include "hw-22t/core/data_file.h"

namespace {

using hw::Bytes;
using hw::DataFileStatus;

// The image a fresh core holds after ResetMemory, as File New leaves it, so every byte a test does
// not set keeps its default.
hw::MemoryImage startupImage() {
  hw::HwCore core;
  hw::ResetMemory(core);
  return core.RadioMemory;
}

// A loadable file ends in a count byte after the content, so 4112 content bytes become a 4113-byte
// file.
Bytes withCount(Bytes content) {
  content.push_back(0x00);  // no packing pass
  return content;
}

TEST(DataFile, ContentLayout) {
  hw::MemoryImage image = startupImage();
  image[0x000] = 0x05;
  image[0xFFF] = 0x77;
  const Bytes content = hw::BuildDataFileContent(image);
  // The 16 header bytes are the six magic letters and ten 0xFF, then the 4096-byte image: address
  // a sits at content[16 + a], so 0xFFF lands at 4111.
  ASSERT_EQ(content.size(), 4112u);
  EXPECT_EQ(std::string(content.begin(), content.begin() + 6), "KVDRAP");
  EXPECT_TRUE(std::all_of(content.begin() + 6, content.begin() + 16, [](auto b) { return b == 0xFF; }));
  EXPECT_EQ(content[16], 0x05);
  EXPECT_EQ(content[16 + 0xED8], 0x00);  // the start-up band byte
  EXPECT_EQ(content[4111], 0x77);
}

TEST(DataFile, SaveThenLoadGivesTheSameImage) {
  hw::MemoryImage image = startupImage();
  // Distinct bytes over the first 0x100 addresses, then long runs of defaults: the packed file
  // must come out shorter than the bare 4112-byte content and still give back every byte.
  for (int a = 0; a < 0x100; ++a) image[a] = static_cast<std::uint8_t>(a * 7);
  image[hw::kBandByte] = 0x13;
  const Bytes file = hw::PackDataFile(image);
  EXPECT_LT(file.size(), 4112u);
  const hw::DataFileResult r = hw::UnpackDataFile(file);
  ASSERT_EQ(r.status, DataFileStatus::Loaded);
  EXPECT_EQ(r.image, image);
}

TEST(DataFile, UnpackedContentLoads) {
  hw::MemoryImage image{};
  image[0x123] = 0x42;
  Bytes content = hw::BuildDataFileContent(image);
  std::fill(content.begin() + 6, content.begin() + 16, 0x00);           // bytes 6-15 are not looked at
  const hw::DataFileResult r = hw::UnpackDataFile(withCount(content));  // 4113 bytes
  ASSERT_EQ(r.status, DataFileStatus::Loaded);
  EXPECT_EQ(r.image, image);
}

TEST(DataFile, Refusals) {
  const Bytes good = hw::BuildDataFileContent(startupImage());
  auto magic = [&](const char* m) {
    Bytes c = good;
    std::copy(m, m + 6, c.begin());
    return withCount(c);
  };
  auto sized = [&](std::size_t n) {
    Bytes c = good;
    c.resize(n, 0xFF);
    return withCount(c);
  };
  struct Case {
    const char* name;
    Bytes file;
  };
  // Each case is wrong in one way: the magic letters, a content size one either side of 4112, a
  // missing count byte, or bytes that are no data file at all; every refusal must also hand back
  // an all-zero image.
  const Case cases[] = {
      {"lower-case magic", magic("kvdrap")},
      {"one letter off", magic("KVDRAQ")},
      {"4111 bytes", sized(4111)},
      {"4113 bytes", sized(4113)},
      {"the content without its count byte", good},
      {"one byte", {0x00}},
      {"a broken pass", {0x00, 0x00, 0x06, 0xFF, 0x00, 0x00, 0x07, 0x7F, 0x01}},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o', '\n'}},
  };
  for (const Case& c : cases) {
    const hw::DataFileResult r = hw::UnpackDataFile(c.file);
    EXPECT_EQ(r.status, DataFileStatus::IncorrectType) << c.name;
    EXPECT_EQ(r.image, hw::MemoryImage{}) << c.name;
  }
  // Only zero bytes count as Empty; a single byte is already IncorrectType.
  EXPECT_EQ(hw::UnpackDataFile(Bytes{}).status, DataFileStatus::Empty);
}

// One pass with a long control part whose tail is never used: it unpacks to
// the right content whatever its length, so only the size limit refuses it.
Bytes paddedFile(std::size_t padding) {
  const Bytes content = hw::BuildDataFileContent(startupImage());
  // clen counts the control part: the 'K', the four bytes after it and the padding, so padding 100
  // gives 105, written big-endian into the first three bytes as 0x00 0x00 0x69.
  const std::size_t clen = 4 + 1 + padding;
  Bytes file{static_cast<std::uint8_t>(clen >> 16),
             static_cast<std::uint8_t>(clen >> 8),
             static_cast<std::uint8_t>(clen),
             'K',
             0x00,
             0x00,
             0x01,
             0x40};
  file.insert(file.end(), padding, 0x00);
  // The 'K' already opens the control part, so the content follows from its second byte; the
  // closing 0x01 is the count of one pass.
  file.insert(file.end(), content.begin() + 1, content.end());
  file.push_back(0x01);
  return file;
}

TEST(DataFile, FilesAboveOneMebibyteAreRefusedUnread) {
  // Padding 100 loads, so the 2 MiB file is refused for its size alone.
  EXPECT_EQ(hw::UnpackDataFile(paddedFile(100)).status, DataFileStatus::Loaded);
  const Bytes big = paddedFile(2 * 1024 * 1024);
  ASSERT_GT(big.size(), hw::kMaxDataFileBytes);
  EXPECT_EQ(hw::UnpackDataFile(big).status, DataFileStatus::IncorrectType);
}

}  // namespace
