// The byte-elimination packer: worked examples, the choice of value, literal
// runs, round trips, the pass cap and hostile input.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "hw-22t/core/packer.h"

namespace {

using hw::Bytes;

// Builds n copies of one byte, the building block for the runs in every case below.
Bytes repeat(std::uint8_t v, std::size_t n) { return Bytes(n, v); }
// Joins the parts in the order given, so each case reads left to right exactly as its data is laid
// out.
Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Packs, then unpacks, and demands the exact input back. ASSERT ends the test at the first missing
// result, so the dereference below only runs when a value exists.
void expectRoundTrip(const Bytes& data) {
  const Bytes packed = hw::EliminatorEncode(data);
  const auto unpacked = hw::EliminatorDecode(packed);
  ASSERT_TRUE(unpacked.has_value());
  ASSERT_EQ(*unpacked, data);
}

// Each case pins the exact packed bytes. It then decodes those pinned bytes rather than a fresh
// encode, so a decoder fault shows even if the encoder changed with it.
TEST(Packer, WorkedExamples) {
  struct Case {
    const char* name;
    Bytes in;
    Bytes out;
  };
  // The last case shows what happens when no pass is kept: the output is the input unchanged plus
  // one trailing 0, the pass count.
  const Case cases[] = {
      {"one kept pass",
       cat({repeat(0xFF, 10), {0x41}, repeat(0xFF, 3)}),
       {0x00, 0x00, 0x06, 0xFF, 0x00, 0x00, 0x0D, 0x7F, 0x77, 0x41, 0x01}},
      {"two passes that each grow by one",
       cat({repeat(0x41, 7), repeat(0x42, 9), {0x41}}),
       {0x00, 0x00, 0x06, 0x41, 0x00, 0x00, 0x08, 0x83, 0x7F, 0x00,
        0x00, 0x07, 0x42, 0x00, 0x00, 0x09, 0x80, 0x7F, 0x40, 0x02}},
      {"nothing to gain", {0x61, 0x62, 0x63}, {0x61, 0x62, 0x63, 0x00}},
  };
  // SCOPED_TRACE tags any failure with the case name, since all cases share one loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hw::EliminatorEncode(c.in), c.out);
    const auto back = hw::EliminatorDecode(c.out);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, c.in);
  }

  // 4112 bytes of 0xFF pack to 34 bytes, and the final byte, the pass count, is 5.
  const Bytes allFF = repeat(0xFF, 4112);
  const Bytes packed = hw::EliminatorEncode(allFF);
  EXPECT_EQ(packed.size(), 34u);
  EXPECT_EQ(packed.back(), 5);
  const auto back = hw::EliminatorDecode(packed);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, allFF);
}

// Eight 0x41 and eight 0x42 tie, and the pass picks 0x42. The chosen value shows up at index 3 of
// the rewritten buffer in both checks.
TEST(Packer, HighestValueWinsATie) {
  Bytes pass = cat({repeat(0x41, 8), repeat(0x42, 8)});
  // EncodePass rewrites its argument in place and returns whether it kept the pass, so the checks
  // below read the same vector.
  ASSERT_TRUE(hw::EliminatorEncodePass(pass));
  EXPECT_EQ(Bytes(pass.begin(), pass.begin() + 9), (Bytes{0x00, 0x00, 0x06, 0x42, 0x00, 0x00, 0x08, 0x81, 0x7F}));
  // Nine 0x30 and nine 0x10 around them: 0x30 goes first.
  Bytes other = cat({repeat(0x10, 4), repeat(0x30, 9), repeat(0x10, 5)});
  ASSERT_TRUE(hw::EliminatorEncodePass(other));
  EXPECT_EQ(other[3], 0x30);
}

// The byte at index 8 is expected to be 0xFE for 133 literals and 0xFF for 134. This covers both
// sides of that change, each with a full round trip.
TEST(Packer, LiteralRunsOf133And134) {
  for (int literals : {133, 134}) {
    SCOPED_TRACE(literals);
    Bytes middle;
    // Literal values start at 0x42 and reach at most 0x42 + 133 = 0xC7, so none wraps around to
    // equal the surrounding 0x41.
    for (int i = 0; i < literals; ++i) middle.push_back(static_cast<std::uint8_t>(0x42 + i));
    const Bytes data = cat({repeat(0x41, 7), middle, repeat(0x41, 71)});
    Bytes pass = data;
    ASSERT_TRUE(hw::EliminatorEncodePass(pass));
    ASSERT_GE(pass.size(), 10u);
    EXPECT_EQ(pass[3], 0x41);
    EXPECT_EQ(pass[7], 0x7F);
    EXPECT_EQ(pass[8], literals == 134 ? 0xFF : 0xFE);
    EXPECT_EQ(pass[9], 0x7F);
    expectRoundTrip(data);
  }
}

// The fixed seed makes all 400 rounds reproducible, and round % 5 cycles through the five data
// shapes below.
TEST(Packer, SeededRoundTrips) {
  std::mt19937 rng(20111129);
  auto byte = [&] { return static_cast<std::uint8_t>(rng() & 0xFF); };
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    const int kind = round % 5;
    // Kinds 0 to 3 use 4112 bytes, and kind 4 takes a random size from 1 to 6000.
    const std::size_t size = kind == 4 ? 1 + rng() % 6000 : 4112;
    Bytes data(size);
    switch (kind) {
      case 0:  // noise
        for (auto& b : data) b = byte();
        break;
      case 1:  // an erased image with a few records and settings
        std::fill(data.begin(), data.end(), 0xFF);
        for (int r = 0; r < static_cast<int>(rng() % 40); ++r) {
          // The start is at most 4112 - 14 - 1 = 4097, so the last byte written is index 4110 and
          // each 14-byte record stays inside the image.
          const std::size_t at = rng() % (size - 14);
          for (int k = 0; k < 14; ++k) data[at + k] = byte();
        }
        break;
      case 2:  // few distinct values
        // Only 0x00, 0x55 and 0xAA occur.
        for (auto& b : data) b = static_cast<std::uint8_t>(rng() % 3 * 0x55);
        break;
      case 3:  // sorted runs, which keep many passes
        for (auto& b : data) b = byte();
        std::sort(data.begin(), data.end());
        break;
      default:
        // About one byte in four is random and the rest are zero.
        for (auto& b : data) b = (rng() % 4 == 0) ? byte() : 0x00;
        break;
    }
    expectRoundTrip(data);
  }
  // A single byte is the smallest non-empty input.
  expectRoundTrip({0x00});
  expectRoundTrip(repeat(0x00, 1100));  // n >= 1100 keeps even a growing pass
}

// The optional second argument caps the passes. Caps of 0, 1 and 2 each come out as the final
// byte, and every result still decodes.
TEST(Packer, PassCap) {
  const Bytes allFF = repeat(0xFF, 4112);
  for (int cap : {0, 1, 2}) {
    SCOPED_TRACE(cap);
    const Bytes packed = hw::EliminatorEncode(allFF, cap);
    EXPECT_EQ(packed.back(), cap);
    const auto back = hw::EliminatorDecode(packed);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, allFF);
  }
  // A cap of 300 gives the same bytes as 255, so caps above 255 act as 255.
  EXPECT_EQ(hw::EliminatorEncode(allFF, 300), hw::EliminatorEncode(allFF, 255));

  // 96 values in sorted runs keep well over a hundred passes; a cap stops a
  // packing that still pays, and the result still unpacks.
  Bytes sorted;
  // i * 96 / 4112 maps 0..4111 onto 0..95, giving 96 ascending runs of about 43 bytes each.
  for (int i = 0; i < 4112; ++i) sorted.push_back(static_cast<std::uint8_t>(i * 96 / 4112));
  for (int cap : {255, 100}) {
    SCOPED_TRACE(cap);
    const Bytes packed = hw::EliminatorEncode(sorted, cap);
    // Uncapped, this input keeps 143 passes. A cap of 100 stops at exactly 100.
    EXPECT_EQ(packed.back(), cap == 255 ? 143 : 100);
    const auto back = hw::EliminatorDecode(packed);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, sorted);
  }
}

// Every case must make the decoder return an empty optional.
TEST(Packer, HostileInputFailsCleanly) {
  struct Case {
    const char* name;
    Bytes in;
  };
  Bytes bomb{0x00, 0x00, 0x05, 0x41, 0x01, 0x11, 0x70, 0x7F, 0x01};  // n = 70000 > cap
  Bytes exhausted{0x00, 0x00, 0x05, 0x41, 0x00, 0x00, 0x01, 0x00};   // presence byte 0
  // Seven literal bytes and a pass count of 1 follow the header.
  for (int i = 0; i < 7; ++i) exhausted.push_back(0x61);
  exhausted.push_back(0x01);
  const Case cases[] = {
      {"empty", {}},
      {"count byte only", {0x00}},
      {"more passes than present", {0x61, 0x62, 0x63, 0x05}},
      {"header cut short", {0x00, 0x00, 0x05, 0x41, 0x00, 0x01}},
      {"control part shorter than b and n", {0x00, 0x00, 0x03, 0x41, 0x00, 0x00, 0x00, 0x01}},
      {"control part beyond the data", {0x00, 0x00, 0x06, 0xFF, 0x00, 0x00, 0x07, 0x7F, 0x01}},
      {"clen 0xFFFFFF", {0xFF, 0xFF, 0xFF, 0x41, 0xFF, 0xFF, 0xFF, 0x01}},
      {"n 0xFFFFFF", {0x00, 0x00, 0x04, 0x41, 0xFF, 0xFF, 0xFF, 0x01}},
      {"literal past the end", {0x00, 0x00, 0x05, 0x41, 0x00, 0x00, 0x08, 0x00, 0x01}},
      {"control runs out", {0x00, 0x00, 0x04, 0x41, 0x00, 0x00, 0x01, 0x7F, 0x01}},
      {"run past the end", {0x00, 0x00, 0x05, 0x41, 0x00, 0x00, 0x01, 0x85, 0x61, 0x01}},
      {"output above the cap", bomb},
      {"presence byte 0 uses up the control", exhausted},
  };
  // Streaming c.name labels whichever case fails.
  for (const Case& c : cases) EXPECT_FALSE(hw::EliminatorDecode(c.in).has_value()) << c.name;
}

// The second argument of EliminatorDecodePass is a maximum output size. 15 is accepted and 14
// rejected, so an output exactly at the limit passes.
TEST(Packer, DecodeLimitIsExact) {
  // Two presence bytes place 14 b's, then one literal: exactly 15 bytes.
  Bytes pass{0x00, 0x00, 0x00, 0x41, 0x00, 0x00, 0x0E};
  pass.push_back(0x7F);
  pass.push_back(0x7F);
  // Here the vector holds 9 bytes, so the third byte becomes 6, the same 0x00, 0x00, 0x06 prefix
  // as in the worked examples. It is set before the literal is appended, so the literal is not
  // counted in it.
  pass[2] = static_cast<std::uint8_t>(pass.size() - 3);
  pass.push_back(0x61);
  const auto out = hw::EliminatorDecodePass(pass, 15);
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(*out, cat({repeat(0x41, 14), {0x61}}));
  // The same bytes with one byte less of room must fail rather than truncate.
  EXPECT_FALSE(hw::EliminatorDecodePass(pass, 14).has_value());
}

}  // namespace
