// The feature editors' byte rules, without windows.
#include <gtest/gtest.h>

#include <string>

#include "lk-t5/core/radio_image.h"
#include "lk-t5/features/dtmf_key_bytes.h"
#include "lk-t5/features/feature_geometry.h"
#include "lk-t5/features/fm_codes.h"
#include "lk-t5/features/message_bytes.h"
#include "lk-t5/features/option_bytes.h"
#include "lk-t5/features/range_rules.h"
#include "lk-t5/features/scan_bytes.h"

namespace {

using namespace lk::features;
using lk::Block;
using lk::RadioImage;

// Builds a block whose leading bytes are the given values and whose remaining bytes all hold rest,
// so row({}) is an erased block and a partly written one needs only its first bytes spelled out.
Block row(std::initializer_list<int> first, int rest = 0xFF) {
  Block b;
  b.fill(static_cast<std::uint8_t>(rest));
  int i = 0;
  for (int v : first) b[static_cast<std::size_t>(i++)] = static_cast<std::uint8_t>(v);
  return b;
}

// ---- options: lists and byte 3

TEST(OptionBytes, ListClampsToTheLastEntry) {
  // Each case is a stored code, the last entry of a list and the index the list shows; codes up to
  // the last entry pass through, and any code above it shows the last one, so 255 in a list ending
  // at 2 shows 2.
  const struct {
    int code, last, index;
  } cases[] = {{0, 9, 0}, {9, 9, 9}, {10, 9, 9}, {255, 9, 9}, {2, 2, 2}, {3, 2, 2}, {255, 2, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(clampedIndex(static_cast<std::uint8_t>(c.code), c.last), c.index) << c.code << "/" << c.last;
  }
}

// 0x84 has bits 7 and 2 set and bit 5 clear: bit 2 reads as Beep ticked, bit 7 as Save, the clear
// bit 3 as Roger unticked, the clear bit 5 as both Ste and StopCode ticked, and the low two bits
// 00 as PTT-ID entry 0.
TEST(OptionBytes, StartUpByte3ShowsTheDefaults) {
  const std::uint8_t b3 = 0x84;
  EXPECT_TRUE(flagTicked(b3, OptionFlag::Beep));
  EXPECT_FALSE(flagTicked(b3, OptionFlag::Roger));
  EXPECT_TRUE(flagTicked(b3, OptionFlag::Save));
  EXPECT_TRUE(flagTicked(b3, OptionFlag::Ste));
  EXPECT_TRUE(flagTicked(b3, OptionFlag::StopCode));
  EXPECT_EQ(pttIdIndex(b3), 0);
}

// Traced from 0xD4: Roger sets 0x08 (0xDC), PTT-ID 3 fills the low two bits (0xDF), Beep off
// clears 0x04 (0xDB), Ste off sets 0x20 (0xFB), StopCode on clears that bit again, Save off clears
// 0x80 (0x5B) and PTT-ID 1 rewrites the low bits to 01 (0x59); bits 4 and 6 stay set throughout.
TEST(OptionBytes, EachControlChangesOnlyItsOwnBitsOfByte3) {
  // Starting from C4 (side tone and bit 4 of nobody's), one step at a time.
  std::uint8_t b3 = 0xC4 | 0x10;
  b3 = withFlag(b3, OptionFlag::Roger, true);
  EXPECT_EQ(b3, 0xDC);
  b3 = withPttId(b3, 3);
  EXPECT_EQ(b3, 0xDF);
  b3 = withFlag(b3, OptionFlag::Beep, false);
  EXPECT_EQ(b3, 0xDB);
  b3 = withFlag(b3, OptionFlag::Ste, false);  // inverted: unticked sets bit 5
  EXPECT_EQ(b3, 0xFB);
  EXPECT_FALSE(flagTicked(b3, OptionFlag::StopCode));  // the same bit
  b3 = withFlag(b3, OptionFlag::StopCode, true);
  EXPECT_EQ(b3, 0xDB);
  b3 = withFlag(b3, OptionFlag::Save, false);
  EXPECT_EQ(b3, 0x5B);
  b3 = withPttId(b3, 1);
  EXPECT_EQ(b3, 0x59);
}

// ---- read password

TEST(Password, ShownDigitsCloseUpAndSkipNonDigits) {
  // Each case pairs an identity block with the digits shown: bytes 6 to 11 are read, values above
  // 9 such as 10, 16 and 0xFF are skipped and the remaining digits close up, so 9,10,16,3,0xFF,7
  // shows "937".
  const struct {
    Block ident;
    const char* shown;
  } cases[] = {
      {row({0, 0, 0, 0, 0, 0, 1, 0xFF, 2, 0xFF, 0xFF, 0xFF}), "12"},
      {row({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), "000000"},
      {row({0, 0, 0, 0, 0, 0, 9, 10, 16, 3, 0xFF, 7}), "937"},
      {row({}), ""},
  };
  // A fresh image per case, so one case's block cannot leak into the next.
  for (const auto& c : cases) {
    RadioImage image;
    image.setBlock(lk::kIdentBlock, c.ident);
    // Six zero bytes show "000000" while an all-0xFF block shows nothing: zero is a digit, not an
    // empty slot.
    EXPECT_EQ(passwordText(image), c.shown);
  }
}

TEST(Password, StoreWritesBytes6To11Only) {
  // In the expected blocks bytes 0 to 5 and 12 to 15 keep the 0xAA filler, digits go from byte 6
  // on and unused password bytes become 0xFF.
  const struct {
    const char* text;
    Block ident;
  } cases[] = {
      {"12", row({0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 1, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0xAA, 0xAA, 0xAA, 0xAA})},
      {"000000", row({0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA, 0xAA, 0xAA})},
      {"", row({0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xAA, 0xAA, 0xAA, 0xAA})},
      // Pasted: cut to six, and a non-digit leaves no gap.
      {"12345678", row({0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 1, 2, 3, 4, 5, 6, 0xAA, 0xAA, 0xAA, 0xAA})},
      {"1a2", row({0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 1, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0xAA, 0xAA, 0xAA, 0xAA})},
  };
  for (const auto& c : cases) {
    RadioImage image;
    // Both the identity block and the block after it are filled with 0xAA, so a write outside
    // bytes 6 to 11, inside the block or past it, shows as a changed filler.
    image.setBlock(lk::kIdentBlock, row({}, 0xAA));
    image.setBlock(lk::kIdentBlock + 1, row({}, 0xAA));
    storePassword(image, c.text);
    EXPECT_EQ(image.block(lk::kIdentBlock), c.ident) << c.text;
    EXPECT_EQ(image.block(lk::kIdentBlock + 1), row({}, 0xAA)) << c.text;
  }
  // The filter drops blanks and dashes and keeps the first six digits, so " 1-2 3456789" gives
  // "123456".
  EXPECT_EQ(filterPassword(" 1-2 3456789"), "123456");
}

// clang-format off
TEST(Password, KeyFilter) {
  // passwordKey returns the key itself to let it through or kRefused: digits pass until six are
  // held, Backspace passes even on an empty or full text, and letters, blanks and Enter are
  // refused.
  const struct { const char* current; char32_t key; char32_t result; } cases[] = {
      {"", U'5', U'5'},           {"12345", U'0', U'0'},     {"123456", U'7', kRefused},
      {"123456", kBackspace, kBackspace}, {"", kBackspace, kBackspace}, {"1", U'a', kRefused},
      {"1", U' ', kRefused},      {"1", kEnter, kRefused},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(passwordKey(c.current, c.key), c.result) << c.current << " " << static_cast<int>(c.key);
  }
}
// clang-format on

// ---- ANI

TEST(Ani, ShownAndStored) {
  RadioImage image;
  // 0x10 is no hex digit, so it is skipped and the text shows "AB"; storing that text closes the
  // gap, giving 0x0A,0x0B followed by 0xFF.
  image.setBlock(lk::kAniBlock, row({0x0A, 0x10, 0x0B}));
  EXPECT_EQ(aniText(image), "AB");
  storeAni(image, aniText(image));
  EXPECT_EQ(image.block(lk::kAniBlock), row({0x0A, 0x0B}));

  // Nibble values 0 to 15 show as their upper-case hex digits.
  image.setBlock(lk::kAniBlock, row({0, 1, 9, 10, 15}));
  EXPECT_EQ(aniText(image), "019AF");
}

TEST(Ani, PasteIsFilteredAndCutAndStaysInItsBytes) {
  const struct {
    const char* text;
    const char* kept;
  } cases[] = {{"ab", "AB"}, {"1g2", "12"}, {"0123456789abcdefABCDEF", "01234567"}, {" 1 2 ", "12"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(filterAni(c.text), c.kept) << c.text;

  RadioImage image;
  // Filler 0x55 in the ANI block and 0x66 in kTxpBlock reveal any write outside the eight ANI
  // bytes.
  image.setBlock(lk::kAniBlock, row({}, 0x55));
  image.setBlock(lk::kTxpBlock, row({}, 0x66));
  // Of twenty digits only the first eight, F down to 8, are stored in bytes 0 to 7; bytes 8 to 15
  // keep 0x55 and the next block stays untouched.
  storeAni(image, "FEDCBA9876543210FEDC");
  EXPECT_EQ(image.block(lk::kAniBlock),
            row({15, 14, 13, 12, 11, 10, 9, 8, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}));
  EXPECT_EQ(image.block(lk::kTxpBlock), row({}, 0x66));
}

// clang-format off
TEST(Ani, KeyFilter) {
  // Lower-case hex letters come back upper-case, so the edit stores what it shows; the eighth
  // digit is taken and a ninth refused, while Backspace still passes on a full text.
  const struct { const char* current; char32_t key; char32_t result; } cases[] = {
      {"", U'a', U'A'},   {"", U'f', U'F'},          {"", U'G', kRefused},     {"", U'g', kRefused},
      {"", U'9', U'9'},   {"1234567", U'C', U'C'},   {"12345678", U'1', kRefused},
      {"12345678", kBackspace, kBackspace},          {"1", U'-', kRefused},
  };
  for (const auto& c : cases) EXPECT_EQ(aniKey(c.current, c.key), c.result) << c.current;
}
// clang-format on

// ---- working range

struct RangeCase {
  const char* note;
  // The text whose focus is being left; the other text is only brought into band and order.
  RangeSide side;
  const char* lower;
  const char* upper;
  // The message the exit must raise, None when the text passes.
  RangeMessage message;
  const char* reset;  // nullptr: not refused
  // The pair that is stored after the exit, in MHz.
  int storedLower, storedUpper;
};

TEST(Range, ExitChecksTheTextThenKeepsThePairInBandAndOrder) {
  using M = RangeMessage;
  const RangeSide L = RangeSide::Lower, U = RangeSide::Upper;
  // Every case runs against a band of 400 to 470: the text being left is checked first, then the
  // pair is clamped into the band and put in order, so even a refused exit stores a valid pair;
  // "upper emptied" counts as below the lower limit, resets the text to "400" and stores 400/400,
  // and twenty nines count as above the upper limit rather than wrapping round.
  const RangeCase cases[] = {
      {"below band", L, "399", "470", M::LowerBelowBand, "400", 400, 470},
      {"at band edge", L, "400", "470", M::None, nullptr, 400, 470},
      {"equal to upper", L, "470", "470", M::None, nullptr, 470, 470},
      {"fraction dropped", L, "420.7", "470", M::None, nullptr, 420, 470},
      {"leading zero", L, "0450", "470", M::None, nullptr, 450, 470},
      {"pasted blank", L, "4 20", "470", M::None, nullptr, 420, 470},
      {"above upper", L, "460", "450", M::LowerAboveUpper, "450", 450, 450},
      {"upper above band", U, "400", "471", M::UpperAboveBand, "470", 400, 470},
      {"upper emptied", U, "400", "", M::UpperBelowLower, "400", 400, 400},
      {"upper below lower", U, "420", "410", M::UpperBelowLower, "420", 420, 420},
      {"upper at lower", U, "420", "420", M::None, nullptr, 420, 420},
      // A file of another band: the other limit goes to its own edge.
      {"other band, lower", L, "136", "174", M::LowerBelowBand, "400", 400, 470},
      {"other band, upper", U, "136", "174", M::None, nullptr, 400, 400},
      // An erased block shows 1665 in both texts.
      {"erased, lower", L, "1665", "1665", M::None, nullptr, 470, 470},
      {"erased, upper", U, "1665", "1665", M::UpperAboveBand, "470", 400, 470},
      // The reset value itself lies outside the band.
      {"reset below band", L, "420", "300", M::LowerAboveUpper, "300", 400, 470},
      {"reset above band", U, "480", "460", M::UpperBelowLower, "480", 400, 470},
      {"negative paste", U, "400", "-5", M::UpperBelowLower, "400", 400, 400},
      {"huge paste", L, "99999999999999999999", "470", M::LowerAboveUpper, "470", 470, 470},
  };
  for (const auto& c : cases) {
    // rangeExit takes the side being left, both texts and the band's edges, and returns the
    // message, whether the text was refused, its reset text and the pair to store.
    const RangeExit e = rangeExit(c.side, c.lower, c.upper, 400, 470);
    EXPECT_EQ(e.message, c.message) << c.note;
    EXPECT_EQ(e.refused, c.reset != nullptr) << c.note;
    // resetText only means something on a refusal, so it is checked only then.
    if (c.reset) {
      EXPECT_EQ(e.resetText, c.reset) << c.note;
    }
    EXPECT_EQ(e.lower, c.storedLower) << c.note;
    EXPECT_EQ(e.upper, c.storedUpper) << c.note;
  }
}

TEST(Range, ASecondExitAfterAStoreIsQuiet) {
  // Whatever the texts were, the stored pair shown again passes both checks.
  const char* texts[][2] = {{"136", "174"}, {"1665", "1665"}, {"0", "0"}, {"999", "1"}, {"", ""}};
  for (const auto& t : texts) {
    for (RangeSide side : {RangeSide::Lower, RangeSide::Upper}) {
      // The first exit must already leave the pair inside the band and in order, whatever the
      // texts were.
      const RangeExit first = rangeExit(side, t[0], t[1], 136, 174);
      ASSERT_LE(136, first.lower);
      ASSERT_LE(first.lower, first.upper);
      ASSERT_LE(first.upper, 174);
      for (RangeSide again : {RangeSide::Lower, RangeSide::Upper}) {
        // rangeText turns the stored values back into texts; leaving either side again must raise
        // no message and keep the same pair, so a stored pair never brings a second warning.
        const RangeExit second = rangeExit(again, rangeText(first.lower), rangeText(first.upper), 136, 174);
        EXPECT_EQ(second.message, RangeMessage::None) << t[0] << "/" << t[1];
        EXPECT_EQ(second.lower, first.lower);
        EXPECT_EQ(second.upper, first.upper);
      }
    }
  }
}

TEST(Range, StoredAsBcdAndReadBack) {
  RadioImage image;
  // 420 and 470 go to bytes 1 and 3 as the BCD digits 0x42 and 0x47, with zero bytes before them.
  ASSERT_TRUE(storeRange(image, 420, 470));
  EXPECT_EQ(image.block(lk::kRangeBlock), row({0x00, 0x42, 0x00, 0x47}));
  EXPECT_EQ(storedLowerMhz(image), 420);
  EXPECT_EQ(storedUpperMhz(image), 470);
  // A value that does not fit is refused with false, and the block keeps what it held.
  EXPECT_FALSE(storeRange(image, 400, 1000));
  EXPECT_EQ(image.block(lk::kRangeBlock), row({0x00, 0x42, 0x00, 0x47}));

  // Erased bytes read as 1665, and rangeText prints that value as it is, without clamping.
  image.setBlock(lk::kRangeBlock, row({}));
  EXPECT_EQ(rangeText(storedLowerMhz(image)), "1665");
  EXPECT_EQ(rangeText(storedUpperMhz(image)), "1665");
}

TEST(Range, KeyFilter) {
  // Digits, the decimal point, Backspace and Enter pass; letters, minus, blank and comma are
  // refused.
  for (char32_t k : {U'0', U'9', U'.', kBackspace, kEnter}) EXPECT_EQ(rangeKey(k), k);
  for (char32_t k : {U'a', U'-', U' ', U','}) EXPECT_EQ(rangeKey(k), kRefused);
}

// ---- DTMF and side keys

TEST(Dtmf, EntriesAndClamps) {
  // Pre-time entries step by 50 ms from 50: entry 7 is 50 + 7 × 50 = 400, and entry 89, the last,
  // is 4500.
  EXPECT_EQ(preTimeMs(0), 50);
  EXPECT_EQ(preTimeMs(7), 400);
  EXPECT_EQ(preTimeMs(kPreTimeEntries - 1), 4500);
  // Tone-time entries step by 25 ms from 50: entry 15 is 50 + 15 × 25 = 425, and entry 255, the
  // last, is 6425.
  EXPECT_EQ(toneTimeMs(15), 425);
  EXPECT_EQ(toneTimeMs(19), 525);
  EXPECT_EQ(toneTimeMs(kToneTimeEntries - 1), 6425);
  // dtmfIndex clamps a code to the list's last entry: 90 and 255 become 89 in the 90-entry
  // pre-time list, while 255 is a real entry of the 256-entry tone list.
  EXPECT_EQ(dtmfIndex(89, kPreTimeEntries), 89);
  EXPECT_EQ(dtmfIndex(90, kPreTimeEntries), 89);
  EXPECT_EQ(dtmfIndex(255, kPreTimeEntries), 89);
  EXPECT_EQ(dtmfIndex(255, kToneTimeEntries), 255);
}

TEST(Dtmf, SideToneIsBit6Only) {
  // Side tone is bit 6 (0x40): 0x84 has it clear, and setting or clearing it leaves every other
  // bit alone, as 0xBF to 0xFF shows.
  EXPECT_FALSE(sideToneOn(0x84));
  EXPECT_EQ(withSideTone(0x84, true), 0xC4);
  EXPECT_EQ(withSideTone(0xC4, false), 0x84);
  EXPECT_EQ(withSideTone(0xBF, true), 0xFF);
  EXPECT_EQ(withSideTone(0xFF, false), 0xBF);
}

TEST(SideKeys, CodesWithoutAnEntryShowEntry0) {
  // Codes 0 to 7 show their own entry; 8 and above, an erased 0xFF included, show entry 0.
  const struct { int code, index; } cases[] = {{0, 0}, {1, 1}, {7, 7}, {8, 0}, {0xFF, 0}};
  for (const auto& c : cases) EXPECT_EQ(keyFunctionIndex(static_cast<std::uint8_t>(c.code)), c.index) << c.code;
}

// ---- embedded message

TEST(Message, ShownCharacters) {
  const struct {
    Block first;
    const char* shown;
  } cases[] = {
      {row({0x41, 0xFF, 0x42}), "AB"},
      {row({0x41, 0x20, 0x42}), "A B"},
      {row({0x41, 0x80, 0x42, 0x1F, 0xFE}), "AB"},
      {row({0x7E, 0x7F}), "~\x7F"},
      {row({}), ""},
  };
  for (const auto& c : cases) {
    RadioImage image;
    image.setBlock(lk::kMessageBlock, c.first);
    EXPECT_EQ(messageLine(image, 0), c.shown);
    EXPECT_EQ(messageLine(image, 1), "");
  }
}

// clang-format off
TEST(Message, StoredLines) {
  // Leading and trailing blanks are dropped, a line spans two blocks of 16 characters, unused
  // bytes become 0xFF and only ASCII characters are stored.
  const struct { int line; const char* text; Block first, second; } cases[] = {
      {0, "HELLO", row({0x48, 0x45, 0x4C, 0x4C, 0x4F}), row({})},
      {0, "  HI  ", row({0x48, 0x49}), row({})},
      {0, "ABCDEFGHIJKLMNOPQRST",
       row({0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50}),
       row({0x51, 0x52, 0x53, 0x54})},
      // A paste longer than a line keeps 32 characters.
      {1, "0123456789012345678901234567890123456789",
       row({0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35}),
       row({0x36, 0x37, 0x38, 0x39, 0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x30, 0x31})},
      {0, "", row({}), row({})},
      {0, "A\xC3\xA9" "B", row({0x41, 0x42}), row({})},  // non-ASCII dropped
  };
  for (const auto& c : cases) {
    RadioImage image;
    // The four blocks of both lines get 0x33 and the block after them 0x44, so a write into the
    // other line or past the message shows.
    for (int b = lk::kMessageBlock; b < lk::kMessageBlock + 4; ++b) image.setBlock(b, row({}, 0x33));
    image.setBlock(lk::kMessageBlock + 4, row({}, 0x44));
    storeMessage(image, c.line, c.text);
    const int first = lk::kMessageBlock + 2 * c.line;
    const int other = lk::kMessageBlock + 2 * (1 - c.line);
    EXPECT_EQ(image.block(first), c.first) << c.text;
    EXPECT_EQ(image.block(first + 1), c.second) << c.text;
    EXPECT_EQ(image.block(other), row({}, 0x33)) << c.text;
    EXPECT_EQ(image.block(other + 1), row({}, 0x33)) << c.text;
    EXPECT_EQ(image.block(lk::kMessageBlock + 4), row({}, 0x44)) << c.text;
  }
  // A 42-character paste with a blank at each end comes out as 32 x's, while "a b " keeps its
  // inner and trailing blanks.
  EXPECT_EQ(filterMessage(" " + std::string(40, 'x') + " "), std::string(32, 'x'));
  EXPECT_EQ(filterMessage("a b "), "a b ");
}
// clang-format on

// clang-format off
TEST(Message, KeyFilter) {
  const std::string full(32, 'x');
  // 31 x's and two blanks make 33 characters, yet a key is still taken, so these trailing blanks
  // do not count towards the 32.
  const std::string almost = std::string(31, 'x') + "  ";
  // Printable ASCII, 0x7F included, passes; é and 中 are refused since no byte holds them; a full
  // 32-character line refuses even Backspace.
  const struct { std::string current; char32_t key; char32_t result; } cases[] = {
      {"", U'a', U'a'},       {"", U' ', U' '},          {"", U'\x7F', U'\x7F'},
      {"", U'\xE9', kRefused}, {"", U'中', kRefused},      {"ab", kBackspace, kBackspace},
      {full, U'a', kRefused}, {full, kBackspace, kRefused}, {almost, U'a', U'a'},
  };
  for (const auto& c : cases) EXPECT_EQ(messageKey(c.current, c.key), c.result) << c.current;
}
// clang-format on

// ---- scan

TEST(Scan, LookBackEntriesAndCodes) {
  // Look-back entries run from 0.50 in steps of 0.05: entry 10 is 0.50 + 10 × 0.05 = 1.00, and
  // entry 90, the last, is 5.00.
  EXPECT_EQ(lookBackText(0), "0.50");
  EXPECT_EQ(lookBackText(1), "0.55");
  EXPECT_EQ(lookBackText(10), "1.00");
  EXPECT_EQ(lookBackText(89), "4.95");
  EXPECT_EQ(lookBackText(90), "5.00");
  // Codes 0 and 1 both show entry 0 and code n otherwise shows entry n − 1, up to 91 for entry 90;
  // 92 and above show entry 89, not the last entry.
  const struct { int code, index; } shown[] = {{0, 0}, {1, 0}, {2, 1}, {91, 90}, {92, 89}, {255, 89}};
  for (const auto& c : shown) EXPECT_EQ(lookBackIndex(static_cast<std::uint8_t>(c.code)), c.index) << c.code;
  // Storing maps back: entry 0 stores 0 and entry n stores n + 1, so entry 90 stores 91.
  EXPECT_EQ(lookBackCode(0), 0);
  EXPECT_EQ(lookBackCode(1), 2);
  EXPECT_EQ(lookBackCode(90), 91);
}

TEST(Scan, RevertListByMode) {
  const struct {
    int code, mode, index;
  } cases[] = {
      {0, 0, 0}, {1, 0, 1}, {3, 0, 1}, {255, 0, 1}, {0, 1, 0}, {3, 1, 3},
      {4, 1, 3}, {0, 2, 0}, {1, 2, 1}, {2, 2, 0},   {3, 2, 1}, {255, 2, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(revertIndex(static_cast<std::uint8_t>(c.code), c.mode), c.index) << c.code << " in " << c.mode;
  }
  EXPECT_EQ(revertEntries(0), 2);
  EXPECT_EQ(revertEntries(1), 4);
  EXPECT_EQ(revertEntries(2), 2);
  EXPECT_EQ(revertCodeOffset(2), 2);
  EXPECT_EQ(revertCodeOffset(1), 0);
}

TEST(Scan, ModesAndDelays) {
  // Mode codes above 2 show entry 2.
  EXPECT_EQ(scanModeIndex(1), 1);
  EXPECT_EQ(scanModeIndex(5), 2);
  EXPECT_EQ(scanModeIndex(255), 2);
  // Channels 1 to 16 show as themselves; 0 and 17 show 0.
  EXPECT_EQ(priorityChannelShown(1), 1);
  EXPECT_EQ(priorityChannelShown(16), 16);
  EXPECT_EQ(priorityChannelShown(0), 0);
  EXPECT_EQ(priorityChannelShown(17), 0);
  // The delay is a 16-bit value, low byte first, capped at 300: 0x2C,0x01 is 300, 0x2D,0x01 (301)
  // and 0xFF,0xFF show 300, and 0x00,0x01 is 256.
  EXPECT_EQ(delayShown(0x2C, 0x01), 300);
  EXPECT_EQ(delayShown(0x2D, 0x01), 300);
  EXPECT_EQ(delayShown(0xFF, 0xFF), 300);
  EXPECT_EQ(delayShown(0x00, 0x01), 256);
  // delayBytes writes the low byte first, so 256 becomes 0x00,0x01.
  EXPECT_EQ(delayBytes(256), (std::array<std::uint8_t, 2>{0x00, 0x01}));
  EXPECT_EQ(delayBytes(300), (std::array<std::uint8_t, 2>{0x2C, 0x01}));
  EXPECT_EQ(delayBytes(0), (std::array<std::uint8_t, 2>{0x00, 0x00}));
}

TEST(Scan, PriorityChannelText) {
  const struct {
    const char* text;
    bool warn;
    int code;
  } cases[] = {
      {"", false, 255}, {"  ", false, 255}, {"1", false, 1},   {"12", false, 12}, {"16", false, 16},  {"17", true, 0},
      {"0", true, 0},   {"2.5", false, 2},  {"3.5", false, 4}, {"abc", true, 0},  {"99999", true, 0},
  };
  for (const auto& c : cases) {
    const PriorityChange change = priorityChannelChange(c.text);
    EXPECT_EQ(change.warn, c.warn) << c.text;
    // A warned change carries no code to check.
    if (!c.warn) {
      EXPECT_EQ(change.code, c.code) << c.text;
    }
  }
  // A third digit is refused ("17" then "1"), as is a letter, while Backspace passes.
  EXPECT_EQ(priorityChannelKey("", U'1'), U'1');
  EXPECT_EQ(priorityChannelKey("1", U'7'), U'7');
  EXPECT_EQ(priorityChannelKey("17", U'1'), kRefused);
  EXPECT_EQ(priorityChannelKey("17", kBackspace), kBackspace);
  EXPECT_EQ(priorityChannelKey("", U'a'), kRefused);
}

// ---- FM broadcast

TEST(Fm, EveryCodeRoundTripsThroughItsText) {
  // Every code from 0 to kFmLastCode must survive the trip to text and back and leaving its cell
  // unchanged, while codes above it show empty text.
  for (int code = 0; code <= kFmLastCode; ++code) {
    const std::string text = fmCellText(static_cast<std::uint8_t>(code));
    EXPECT_EQ(fmCode(text), code) << text;
    EXPECT_EQ(fmLeaveCell(text).cell, text);
  }
  for (int code = kFmLastCode + 1; code <= 255; ++code) EXPECT_EQ(fmCellText(static_cast<std::uint8_t>(code)), "");
}

TEST(Fm, CellTextsStored) {
  const struct {
    const char* text;
    int code;
  } cases[] = {
      {"87", 0},      {"87.0", 0},    {"88.1", 11}, {"88.15", 11},  {"88.19", 11},   {"99.9", 129},
      {"100", 130},   {"100.0", 130}, {"108", 210}, {"108.0", 210}, {"108.00", 210}, {"108.01", 255},
      {"86.99", 255}, {"", 255},      {"  ", 255},  {"abc", 255},   {" 9 0.5", 35},  {"-90", 255},
  };
  for (const auto& c : cases) EXPECT_EQ(fmCode(c.text), c.code) << c.text;
}

// clang-format off
TEST(Fm, LeavingAnEditedCell) {
  // Leaving a cell completes a whole number or a trailing point with ".0", keeps valid decimals as
  // typed, warns and puts "87" for values outside the band or non-numbers, and leaves a blank cell
  // empty without a warning.
  const struct { const char* editor; bool warn; const char* cell; } cases[] = {
      {"88", false, "88.0"},    {"100", false, "100.0"}, {"88.", false, "88.0"}, {"100.", false, "100.0"},
      {"88.1", false, "88.1"},  {"88.15", false, "88.15"}, {"108", false, "108.0"},
      {"86", true, "87"},       {"120", true, "87"},     {"abc", true, "87"},    {"0", true, "87"},
      {"", false, ""},          {"   ", false, ""},
  };
  for (const auto& c : cases) {
    const FmLeave leave = fmLeaveCell(c.editor);
    EXPECT_EQ(leave.warn, c.warn) << c.editor;
    EXPECT_EQ(leave.cell, c.cell) << c.editor;
  }
}
// clang-format on

// ---- where the windows open

TEST(Geometry, FactorsAndTops) {
  // Screen size in twips.
  const double w = 8000, h = 6000;
  const struct {
    FeatureWindow window;
    double width, height, top;
  } cases[] = {
      {FeatureWindow::Option, w / 1.2, h / 1.5, 0},
      {FeatureWindow::Dtmf, w / 1.2, h / 1.5, 0},
      {FeatureWindow::Key, w / 1.5, h / 1.4, 200},
      {FeatureWindow::Message, w / 2, h / 2.8, (h - h / 2.8) / 4},
      {FeatureWindow::Scan, w / 1.8, h / 1.4, (h - h / 1.4) / 8},
      {FeatureWindow::Fm, w / 2, h / 1.3, (h - h / 1.3) / 10},
  };
  for (const auto& c : cases) {
    const TwipRect r = featureWindowRect(c.window, w, h);
    EXPECT_DOUBLE_EQ(r.width, c.width);
    EXPECT_DOUBLE_EQ(r.height, c.height);
    EXPECT_DOUBLE_EQ(r.left, (w - c.width) / 2);
    EXPECT_DOUBLE_EQ(r.top, c.top);
  }
}

}  // namespace
