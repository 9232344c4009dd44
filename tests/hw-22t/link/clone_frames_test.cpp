// Frames, reply checks, the write copy and the band check.
#include <gtest/gtest.h>

#include <map>

#include "hw-22t/link/clone_frames.h"

namespace {

using hw::Bytes;

// Grid cells keyed by (row, column); any cell that was never set reads back as an empty string.
// The band check and BuildWriteData tests rely on that for unset cells.
struct Grid : hw::ChannelGridCells {
  std::map<std::pair<int, int>, std::string> cells;
  std::string cellText(int row, int col) const override {
    auto it = cells.find({row, col});
    return it == cells.end() ? std::string() : it->second;
  }
};

// Returns the first n bytes, or the whole buffer when it is shorter. The min keeps the end
// iterator inside the buffer, so a short frame fails the comparison instead of reading past its
// end.
Bytes head(const Bytes& b, std::size_t n) {
  return Bytes(b.begin(), b.begin() + static_cast<long>(std::min(n, b.size())));
}

// clang-format off
TEST(CloneFrames, ReadAddressing) {
  // Each step pairs the exact frame sent with the reply length it waits for. Steps 1 to 128 read
  // 0x0E bytes and expect 15, which is one status byte plus 14 data bytes. Eighteen reads fill a
  // page: step 19 gives (19-1)/18 = 1, so the page byte is 0xA2, and (19-1)%18 = 0, so the offset
  // is 0x00. Step 126 gives page 6 (0xAC) and offset 17*14 = 0xEE.
  const struct {
    int step;
    Bytes frame;
    int expected;
  } cases[] = {
      {0, {0x56, 0x4F, 0x53, 0x4B, 0x45, 0x4C}, 18}, {1, {0x52, 0x0E, 0xA0, 0x00}, 15},  {18, {0x52, 0x0E, 0xA0, 0xEE}, 15},
      {19, {0x52, 0x0E, 0xA2, 0x00}, 15},            {126, {0x52, 0x0E, 0xAC, 0xEE}, 15}, {127, {0x52, 0x0E, 0xAE, 0x00}, 15},
      {128, {0x52, 0x0E, 0xAE, 0x0E}, 15},           {129, {0x52, 0x10, 0xAE, 0x90}, 17}, {130, {0x52, 0x20, 0xAE, 0xB0}, 33},
      {131, {0x52, 0x10, 0xAE, 0xD0}, 17},           {132, {0x44, 0x4F, 0x4E, 0x45}, 0},
  };
  for (const auto& c : cases) {
    const hw::CloneFrame f = hw::ReadFrame(c.step);
    EXPECT_EQ(f.bytes, c.frame) << c.step;
    EXPECT_EQ(f.expectedLen, c.expected) << c.step;
  }
  // Steps outside 0..132 produce an empty frame rather than a wrapped address.
  EXPECT_TRUE(hw::ReadFrame(133).bytes.empty());
  EXPECT_TRUE(hw::ReadFrame(-1).bytes.empty());
}
// clang-format on

TEST(CloneFrames, WriteAddressingAndFixedStep) {
  hw::MemoryImage image{};
  // A pattern of a*5+1 gives neighbouring addresses different bytes. Any wrong source offset in a
  // frame's 16 data bytes then shows up as a mismatch.
  for (int a = 0; a < hw::kMemorySize; ++a) image[static_cast<std::size_t>(a)] = static_cast<std::uint8_t>(a * 5 + 1);
  // These three bytes differ from the fixed bytes that step 116 sends. This proves that step does
  // not copy them from the image.
  image[0xED3] = 0x11;
  image[0xED4] = 0x22;
  image[0xED5] = 0x33;
  const struct {
    int step;
    Bytes head;
    // Steps 1 to 112 send 16 bytes each, with 16 rows per page and a page stride of 0x200. Step
    // 112 gives page (112-1)/16 = 6, which is 0xC00, plus row 15*16 = 0xF0, for 0xCF0. Steps 113
    // to 115 then cover 0xE00, 0xE10 and 0xE90.
    int from;
  } cases[] = {{1, {0x57, 0x10, 0xA0, 0x00}, 0x000},   {16, {0x57, 0x10, 0xA0, 0xF0}, 0x0F0},
               {17, {0x57, 0x10, 0xA2, 0x00}, 0x200},  {112, {0x57, 0x10, 0xAC, 0xF0}, 0xCF0},
               {113, {0x57, 0x10, 0xAE, 0x00}, 0xE00}, {114, {0x57, 0x10, 0xAE, 0x10}, 0xE10},
               {115, {0x57, 0x10, 0xAE, 0x90}, 0xE90}};
  for (const auto& c : cases) {
    const hw::CloneFrame f = hw::WriteFrame(c.step, image);
    // The check is a hard assert because the slice below assumes a 4-byte header and 16 data
    // bytes.
    ASSERT_EQ(f.bytes.size(), 20u) << c.step;
    EXPECT_EQ(head(f.bytes, 4), c.head) << c.step;
    EXPECT_EQ(Bytes(f.bytes.begin() + 4, f.bytes.end()), Bytes(image.begin() + c.from, image.begin() + c.from + 16))
        << c.step;
    EXPECT_EQ(f.expectedLen, 1);
  }
  // Step 116 writes three bytes at 0xED3 with fixed values, whatever the image holds.
  EXPECT_EQ(hw::WriteFrame(116, image).bytes, (Bytes{0x57, 0x03, 0xAE, 0xD3, 0x09, 0x0A, 0x1B}));
  EXPECT_EQ(hw::WriteFrame(117, image).bytes, (Bytes{'D', 'O', 'N', 'E'}));
  EXPECT_EQ(hw::WriteFrame(117, image).expectedLen, 0);
}

TEST(CloneFrames, ReadRepliesStoreOnlyWhenAccepted) {
  hw::MemoryImage image{};
  // 0xAA marks bytes that no reply has written.
  image.fill(0xAA);
  Bytes reply = {0x06};
  for (int i = 0; i < 14; ++i) reply.push_back(static_cast<std::uint8_t>(i + 1));
  // Step 19 maps to 0x200. Only 14 data bytes are stored, so 0x20E stays untouched.
  EXPECT_TRUE(hw::AcceptReadReply(19, reply, image));
  EXPECT_EQ(image[0x200], 1);
  EXPECT_EQ(image[0x20D], 14);
  EXPECT_EQ(image[0x20E], 0xAA);
  // A first byte other than 0x06 rejects the reply, and nothing is stored for step 20.
  reply[0] = 0x15;
  EXPECT_FALSE(hw::AcceptReadReply(20, reply, image));
  EXPECT_EQ(image[0x20E], 0xAA);
  // Step 129 waits for 17 bytes, so this 15-byte reply is refused even though its status byte is
  // rejected too.
  EXPECT_FALSE(hw::AcceptReadReply(129, reply, image));  // wrong length for the step
  EXPECT_TRUE(hw::AcceptWriteReply(Bytes{0x06}));
  EXPECT_FALSE(hw::AcceptWriteReply(Bytes{0x15}));
  // An empty write reply counts as a failure.
  EXPECT_FALSE(hw::AcceptWriteReply(Bytes{}));
}

TEST(CloneFrames, EntryLimitsAreUnsigned) {
  // The limits are two big-endian words at offsets 14 and 16. Values of 0x8000 and above must come
  // back positive, not sign-extended.
  Bytes r(14, 0x00);
  r.insert(r.end(), {0x80, 0x00, 0x90, 0x00});
  const hw::BandLimits b = hw::ParseEntryReply(r);
  EXPECT_EQ(b.low, 0x8000);
  EXPECT_EQ(b.high, 0x9000);
  EXPECT_TRUE(hw::UsableBand(b));
  // Equal limits, all-0xFF words and zero words are each refused.
  EXPECT_FALSE(hw::UsableBand({0x0550, 0x0550}));
  EXPECT_FALSE(hw::UsableBand({0xFFFF, 0xFFFF}));
  EXPECT_FALSE(hw::UsableBand({0, 0}));
}

TEST(CloneFrames, BandCheckWorkedExamples) {
  hw::MemoryImage image{};
  const Bytes record = {0x05, 0xB9, 0xE4, 0x01, 0x26, 0x70, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
  for (int n = 1; n <= 128; ++n) std::copy(record.begin(), record.end(), image.begin() + hw::ChannelAddress(n));
  Grid grid;
  const struct {
    const char* rx;
    const char* tx;
    // Erased means all 14 bytes become 0xFF. Simplex clears bytes 3 and 4 and sets the top two
    // bits of byte 5: 0x70 | 0xC0 = 0xF0.
    const char* result;  // erased, kept, simplex
  } rows[] = {{"136.70000", "136.70000", "erased"},  {"174.99000", "174.99000", "kept"},
              {"175.00000", "146.52000", "erased"},  {"", "", "erased"},
              {"146.52000", "176.00000", "simplex"}, {"146.52000", "", "simplex"},
              {" 1 4 6.5", "abc", "simplex"},        {"137.00000", "174.00000", "kept"}};
  // Row n of the grid drives channel n. Channels 9 to 128 keep empty cells and are not compared.
  int n = 0;
  for (const auto& r : rows) {
    ++n;
    grid.cells[{n, 1}] = r.rx;
    grid.cells[{n, 2}] = r.tx;
  }
  hw::BandCheck(image, &grid, {1365, 1740});
  n = 0;
  for (const auto& r : rows) {
    ++n;
    const Bytes got(image.begin() + hw::ChannelAddress(n), image.begin() + hw::ChannelAddress(n) + 14);
    Bytes want = record;
    if (std::string(r.result) == "erased") want.assign(14, 0xFF);
    if (std::string(r.result) == "simplex") {
      want[3] = 0x00;
      want[4] = 0x00;
      want[5] = 0xF0;
    }
    EXPECT_EQ(got, want) << r.rx << " / " << r.tx;
  }
}

TEST(CloneFrames, BuildWriteDataWorkingMode) {
  hw::MemoryImage image{};
  image.fill(0xFF);
  const Bytes settings = {0xA5, 0x02, 0x00, 0x47, 0xFF, 0x02, 0x02, 0x4E,
                          0x30, 0x12, 0x5F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  std::copy(settings.begin(), settings.end(), image.begin() + 0xE90);
  Grid empty;
  hw::MemoryImage copy = hw::BuildWriteData(image, &empty);
  // BuildWriteData works on a copy; the source image keeps 0x02 at 0xE91.
  EXPECT_EQ(image[0xE91], 0x02);
  // Step 115 sends the 0xE90 row. The copy has 0xE91 cleared to 0x00, while every other byte is
  // sent as stored.
  const Bytes sent = hw::WriteFrame(115, copy).bytes;
  EXPECT_EQ(sent, (Bytes{0x57, 0x10, 0xAE, 0x90, 0xA5, 0x00, 0x00, 0x47, 0xFF, 0x02,
                         0x02, 0x4E, 0x30, 0x12, 0x5F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  Grid one;
  one.cells[{128, 1}] = "146.52000";
  // A single filled receive cell, even on the last row, keeps 0xE91. An empty grid or a null grid
  // clears it.
  EXPECT_EQ(hw::BuildWriteData(image, &one)[0xE91], 0x02);
  EXPECT_EQ(hw::BuildWriteData(image, nullptr)[0xE91], 0x00);
}

TEST(CloneFrames, ProgressText) {
  // The separator is always two spaces. The percentage is not truncated: 1 of 131 (0.76%) shows 1%
  // and 65 of 131 (49.6%) shows 50%.
  EXPECT_EQ(hw::ProgressText("P", 0, 131), "P:  0%");
  EXPECT_EQ(hw::ProgressText("P", 1, 131), "P:  1%");
  EXPECT_EQ(hw::ProgressText("P", 65, 131), "P:  50%");
  EXPECT_EQ(hw::ProgressText("P", 131, 131), "P:  100%");
  EXPECT_EQ(hw::ProgressText("P", 58, 116), "P:  50%");
  EXPECT_EQ(hw::ProgressText("P", 116, 116), "P:  100%");
}

}  // namespace
