/*
 * Checks numtext's reading and writing of decimal text against fixed tables. readNumber is
 * expected to take only the leading number: it skips blanks even inside the number, stops at a
 * comma, an exponent or a second point, clamps overlong digit runs and gives 0 where no number
 * starts. writeNumber gives plain decimals to fifteen significant digits with no exponent. Both
 * directions must keep '.' under a comma-decimal locale.
 */
#include "platform/numtext.h"

#include <clocale>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

struct ReadCase {
  const char* text;
  double value;
};

TEST(NumText, ReadsTheLeadingNumber) {
  const ReadCase cases[] = {
      {"146.52", 146.52},   {" 146 .52", 146.52},
      {"146,52", 146.0},    {"", 0.0},
      {"abc", 0.0},         {".", 0.0},
      {"-", 0.0},           {"-5", -5.0},
      {" - 5", -5.0},       {"+5", 5.0},
      {".5", 0.5},          {"5.", 5.0},
      {"1e5", 1.0},         {"1.2.3", 1.2},
      {"12a", 12.0},        {"\t7 ", 7.0},
      {"5-3", 5.0},         {"--5", 0.0},
      {"-0", 0.0},          {"00146.5", 146.5},
      {"0.00001", 0.00001}, {"1666.66665", 1666.66665},
  };
  for (const ReadCase& c : cases) EXPECT_EQ(numtext::readNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumText, ReadsOverlongDigitRunsWithoutFailing) {
  // Four hundred nines are past double's range, so the result is clamped to the largest finite
  // value of that sign. A 1 after 400 zeros is below the smallest double, so it changes neither 0
  // nor 1.
  EXPECT_EQ(numtext::readNumber(std::string(400, '9')), std::numeric_limits<double>::max());
  EXPECT_EQ(numtext::readNumber("-" + std::string(400, '9')), -std::numeric_limits<double>::max());
  EXPECT_EQ(numtext::readNumber("0." + std::string(400, '0') + "1"), 0.0);
  EXPECT_EQ(numtext::readNumber("1." + std::string(400, '0') + "1"), 1.0);
}

struct WriteCase {
  double value;
  const char* text;
};

TEST(NumText, WritesPlainDecimalsWithFifteenDigits) {
  // Fifteen digits hide binary error. 0.1 + 0.2 is 0.30000000000000004 and rounds to 0.3.
  // 123456789012345678 keeps 123456789012346 and ends in zeros.
  const WriteCase cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {146.52, "146.52"},
      {146.0, "146"},
      {400.0, "400"},
      {1666.66665, "1666.66665"},
      {0.00001, "0.00001"},
      {0.000025, "0.000025"},
      {1e-7, "0.0000001"},
      {-0.5, "-0.5"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {1e15, "1000000000000000"},
      {1e20, "100000000000000000000"},
      {123456789012345678.0, "123456789012346000"},
      {99.9, "99.9"},
      {87.0 + 0.1 * 129, "99.9"},
  };
  for (const WriteCase& c : cases) EXPECT_EQ(numtext::writeNumber(c.value), c.text) << c.text;
}

TEST(NumText, SignedFormPutsABlankInPlaceOfThePlusSign) {
  EXPECT_EQ(numtext::writeSigned(400), " 400");
  EXPECT_EQ(numtext::writeSigned(0), " 0");
  EXPECT_EQ(numtext::writeSigned(-3.5), "-3.5");
}

// The process locale must not change either direction, even one that uses a
// comma as its decimal point (the test main has already created the
// QApplication, which applies the user's locale).
TEST(NumText, IgnoresACommaDecimalLocale) {
  // Copied into a std::string because the next setlocale call may overwrite the buffer that was
  // returned.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8",  "fr_FR.UTF-8", "fr_FR.utf8",
                              "nl_NL.UTF-8", "ru_RU.UTF-8", "de_DE"};
  bool found = false;
  for (const char* name : candidates) {
    if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
      found = true;
      break;
    }
  }
  // Restored before skipping because a candidate that exists but uses '.' may already be set.
  if (!found) {
    std::setlocale(LC_ALL, saved.c_str());
    GTEST_SKIP() << "no comma-decimal locale installed";
  }
  EXPECT_EQ(numtext::writeNumber(146.52), "146.52");
  EXPECT_EQ(numtext::writeNumber(0.00001), "0.00001");
  EXPECT_EQ(numtext::readNumber("146.52"), 146.52);
  EXPECT_EQ(numtext::readNumber("146,52"), 146.0);
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
