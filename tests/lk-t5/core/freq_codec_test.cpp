/*
 * Tests the conversion between typed frequency text and the four BCD bytes a channel stores, in
 * units of 10 Hz (446.00625 MHz is 44600625). Freq_Text_To_Bcd parses the text, snaps it down to
 * the 5 kHz or 6.25 kHz raster, writes the digit pairs lowest first and returns the display text
 * of what it stored. Bcd_To_Freq_Text formats stored bytes back, also under a comma-decimal
 * locale. The FM text and the name-character codes are checked as well.
 */
#include "lk-t5/core/freq_codec.h"

#include <clocale>
#include <gtest/gtest.h>
#include <string>

namespace lk {
namespace {

using Bytes = std::array<std::uint8_t, 4>;

// Reads bytes first to first + 3 of one block in stored order, lowest digit pair first.
Bytes stored(const RadioImage& image, int block, int first) {
  return {image.get(block, first), image.get(block, first + 1), image.get(block, first + 2),
          image.get(block, first + 3)};
}

// Each text is taken down to the highest raster point not above it. E.g. 146.5313 is 14653130
// units; the 5 kHz point below is 14653000, the 6.25 kHz point 14653125, and the higher one is
// kept. Blanks inside the number are skipped, and anything unparsable stores 0.
TEST(FreqTextToBcd, StoresTheRasterPointAtOrBelowTheTypedValue) {
  const struct {
    const char* text;
    Bytes bytes;
    const char* normalised;
  } cases[] = {
      {"146.52", {0x00, 0x20, 0x65, 0x14}, "146.52000"},
      {"146.523", {0x00, 0x20, 0x65, 0x14}, "146.52000"},   // floor, not round
      {"146.527", {0x00, 0x25, 0x65, 0x14}, "146.52500"},   // on both rasters
      {"146.5313", {0x25, 0x31, 0x65, 0x14}, "146.53125"},  // 6.25 kHz when higher
      {"146.0062", {0x00, 0x05, 0x60, 0x14}, "146.00500"},
      {"146.00625", {0x25, 0x06, 0x60, 0x14}, "146.00625"},
      {"446.00625", {0x25, 0x06, 0x60, 0x44}, "446.00625"},
      {"174.99999", {0x00, 0x95, 0x49, 0x17}, "174.99500"},
      {"146", {0x00, 0x00, 0x60, 0x14}, "146000000"},
      {" 146 .52", {0x00, 0x20, 0x65, 0x14}, "146.52000"},
      {"146,52", {0x00, 0x00, 0x60, 0x14}, "146000000"},  // a comma ends the number
      {"0", {0x00, 0x00, 0x00, 0x00}, "000000000"},
      {"", {0x00, 0x00, 0x00, 0x00}, "000000000"},
      {"abc", {0x00, 0x00, 0x00, 0x00}, "000000000"},
      {"-0", {0x00, 0x00, 0x00, 0x00}, "000000000"},
      {"66.125", {0x00, 0x25, 0x61, 0x06}, "66.125000"},
      {"5.5", {0x00, 0x00, 0x55, 0x00}, "5.5000000"},
      {"512.05", {0x00, 0x50, 0x20, 0x51}, "512.05000"},   // doubles drift to 512.045
      {"512.035", {0x00, 0x35, 0x20, 0x51}, "512.03500"},  // doubles drift to 512.03125
      {"999.99999", {0x00, 0x95, 0x99, 0x99}, "999.99500"},
  };
  for (const auto& c : cases) {
    RadioImage image;
    std::string normalised;
    EXPECT_TRUE(Freq_Text_To_Bcd(image, c.text, 3, 4, &normalised)) << c.text;
    EXPECT_EQ(stored(image, 3, 4), c.bytes) << c.text;
    EXPECT_EQ(normalised, c.normalised) << c.text;
    // Bytes 3 and 8 of the block stay 0xFF, so exactly the four bytes 4 to 7 are written.
    EXPECT_EQ(image.get(3, 3), 0xFF);
    EXPECT_EQ(image.get(3, 8), 0xFF);
  }
}

// Refused are values of 1000 MHz and above, negative values, and positions where four bytes do not
// fit in one block (first 13 reaches byte 16). A refusal leaves the image and the normalised text
// untouched.
TEST(FreqTextToBcd, RefusedValuesWriteNothing) {
  const struct {
    const char* text;
    int block;
    int first;
  } cases[] = {
      {"1665", 1, 0},   {"1000", 1, 0},    {"166500000", 1, 0}, {"-1", 1, 0},       {"-0.00001", 1, 0},
      {" - 146", 1, 4}, {"146.52", 1, 13}, {"146.52", 0, -1},   {"146.52", 256, 0}, {"146.52", -1, 0},
  };
  for (const auto& c : cases) {
    RadioImage image;
    image.fill(0x5A);
    const RadioImage before = image;
    std::string normalised = "untouched";
    EXPECT_FALSE(Freq_Text_To_Bcd(image, c.text, c.block, c.first, &normalised)) << c.text;
    EXPECT_EQ(image, before) << c.text;
    EXPECT_EQ(normalised, "untouched");
  }
}

// Formats units as MHz with five decimals; adding 100000 before dropping the first digit keeps
// leading zeros, e.g. 44600625 gives "446" and "00625".
std::string pointText(std::int64_t units) {
  const std::string frac = std::to_string(100000 + units % 100000).substr(1);
  return std::to_string(units / 100000) + "." + frac;
}

// Every raster point of every band (and the extra MHz above the top band)
// survives typing and display unchanged.
TEST(FreqTextToBcd, EveryRasterPointRoundTrips) {
  RadioImage image;
  int points = 0;
  // From 136.00000 to 521.00000 MHz, taking points on the 5 kHz raster (every 500 units) or the
  // 6.25 kHz one (every 625).
  for (std::int64_t u = 13600000; u <= 52100000; ++u) {
    if (u % 500 != 0 && u % 625 != 0) continue;
    const std::string text = pointText(u);
    ASSERT_TRUE(Freq_Text_To_Bcd(image, text, 1, 0));
    const Bytes b = stored(image, 1, 0);
    ASSERT_EQ(Bcd_To_Freq_Text(b[0], b[1], b[2], b[3]), text);
    ++points;
  }
  // Inclusion-exclusion over 38500000 units: 77001 points at 500, 61601 at 625, less the 15401 at
  // 2500 counted twice.
  EXPECT_EQ(points, 77001 + 61601 - 15401);
}

// 14651900 snaps to 14651875, the 6.25 kHz point above the 5 kHz point 14651500. unitsToBcd gives
// all FF outside 0 to 99999999; bcdToUnits reads each FF nibble as 15, so 15 × 11111111 =
// 166666665. parseFreqUnits drops digits past the fifth decimal and refuses an overlong number.
TEST(FreqTextToBcd, RasterHelpers) {
  EXPECT_EQ(snapDownToRaster(14652300), 14652000);
  EXPECT_EQ(snapDownToRaster(14653124), 14653000);
  EXPECT_EQ(snapDownToRaster(14651900), 14651875);
  EXPECT_EQ(snapDownToRaster(14653125), 14653125);
  EXPECT_EQ(snapDownToRaster(0), 0);
  EXPECT_EQ(unitsToBcd(44600625), (Bytes{0x25, 0x06, 0x60, 0x44}));
  EXPECT_EQ(unitsToBcd(100000000), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(unitsToBcd(-1), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(bcdToUnits(0xFF, 0xFF, 0xFF, 0xFF), 166666665);
  EXPECT_EQ(parseFreqUnits("146.523456"), 14652345);
  EXPECT_EQ(parseFreqUnits("0999.99999"), 99999999);
  EXPECT_EQ(parseFreqUnits("00000146"), 14600000);
  EXPECT_EQ(parseFreqUnits(std::string(50, '9')), std::nullopt);
}

// Shared by both display tests, so the locale test expects exactly the same texts.
void expectDisplayTexts() {
  const struct {
    Bytes bytes;
    const char* text;
  } cases[] = {
      {{0x00, 0x00, 0x00, 0x00}, "00000000"},  {{0xFF, 0xFF, 0xFF, 0xFF}, "1666.66665"},
      {{0x00, 0x50, 0x12, 0x05}, "51.25000"},  {{0x00, 0x00, 0x00, 0x40}, "400.00000"},
      {{0x00, 0x20, 0x65, 0x14}, "146.52000"}, {{0x25, 0x06, 0x60, 0x44}, "446.00625"},
      {{0x01, 0x00, 0x00, 0x00}, "0.000010"},  // no exponent form
      {{0x00, 0x00, 0x00, 0x10}, "100.00000"}, {{0x00, 0x00, 0x90, 0x09}, "99.00000"},
      {{0x00, 0x00, 0x50, 0x00}, "50000000"},   // "5" gets no point
      {{0x00, 0x00, 0x55, 0x00}, "5.5.0000"},   // a 3-character text gets the point
      {{0x0A, 0x00, 0x00, 0x40}, "400.00010"},  // a nibble above 9 counts as read
  };
  for (const auto& c : cases)
    EXPECT_EQ(Bcd_To_Freq_Text(c.bytes[0], c.bytes[1], c.bytes[2], c.bytes[3]), c.text) << c.text;
}

TEST(BcdToFreqText, DisplayTexts) { expectDisplayTexts(); }

// setlocale changes the whole process, so the old name is copied into a string before the next
// call can overwrite it, and restored both before the skip and at the end.
TEST(BcdToFreqText, DisplayTextsInACommaDecimalLocale) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  bool found = false;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE"}) {
    // A locale counts only if it loads and really uses a comma as its decimal point.
    if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
      found = true;
      break;
    }
  }
  if (!found) {
    std::setlocale(LC_ALL, saved.c_str());
    GTEST_SKIP() << "no comma-decimal locale installed";
  }
  expectDisplayTexts();
  RadioImage image;
  EXPECT_TRUE(Freq_Text_To_Bcd(image, "146.52", 1, 0));
  EXPECT_EQ(stored(image, 1, 0), (Bytes{0x00, 0x20, 0x65, 0x14}));
  std::setlocale(LC_ALL, saved.c_str());
}

// The value counts tenths of a MHz above 87.0, e.g. 131 gives 100.1 and 255 gives 112.5.
TEST(FmFreqText, OneDecimal) {
  EXPECT_EQ(Fm_Freq_Text(0), "87.0");
  EXPECT_EQ(Fm_Freq_Text(10), "88.0");
  EXPECT_EQ(Fm_Freq_Text(129), "99.9");
  EXPECT_EQ(Fm_Freq_Text(130), "100.0");
  EXPECT_EQ(Fm_Freq_Text(131), "100.1");
  EXPECT_EQ(Fm_Freq_Text(210), "108.0");
  EXPECT_EQ(Fm_Freq_Text(255), "112.5");
}

// Digits give 0 to 9, '-' gives 10 and letters of either case give 12 to 37; anything else,
// including empty text, two characters, a blank or '_', gives 11.
TEST(NameCharToCode, Table) {
  const struct {
    const char* text;
    int code;
  } cases[] = {{"0", 0},  {"9", 9},  {"-", 10},  {"a", 12}, {"A", 12}, {"b", 13},
               {"z", 37}, {"Z", 37}, {"AB", 11}, {"", 11},  {" ", 11}, {"_", 11}};
  for (const auto& c : cases) EXPECT_EQ(Name_Char_To_Code(c.text), c.code) << '"' << c.text << '"';
}

}  // namespace
}  // namespace lk
