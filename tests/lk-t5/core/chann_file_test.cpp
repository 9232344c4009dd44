/*
 * Tests the text form of a radio image: writeChannFile writes each block as one CRLF-ended line of
 * 16 decimal values, each with a blank on both sides, and parseChannFile reads it back. The
 * helpers build a pattern image whose bytes follow their position, and token lists in the same
 * order, so loosely laid out files can be compared with the saved one. checkFileName is checked
 * for trimming, suffix case and refused characters, in that order of priority.
 */
#include "lk-t5/core/chann_file.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace lk {
namespace {

// Splits on CRLF only; the expectation flags any text left after the last CRLF, so a well-formed
// file must end with one.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t pos; (pos = text.find("\r\n", start)) != std::string::npos; start = pos + 2)
    out.push_back(text.substr(start, pos - start));
  EXPECT_EQ(start, text.size()) << "text after the last CRLF";
  return out;
}

RadioImage patternImage() {
  RadioImage image;
  for (int r = 0; r < kBlocks; ++r)
    for (int c = 0; c < kBlockBytes; ++c) image.set(r, c, static_cast<std::uint8_t>((r * 16 + c) & 0xFF));
  return image;
}

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += to.size())
    text.replace(pos, from.size(), to);
  return text;
}

// The values of the pattern image as tokens, block 0 byte 0 first.
std::vector<std::string> patternTokens() {
  std::vector<std::string> tokens;
  for (int i = 0; i < kBlocks * kBlockBytes; ++i) tokens.push_back(std::to_string(i & 0xFF));
  return tokens;
}

// Every token is followed by the separator, the last one too, so the joined text ends with a
// separator.
std::string join(const std::vector<std::string>& tokens, const std::string& sep) {
  std::string out;
  for (const std::string& t : tokens) out += t + sep;
  return out;
}

TEST(ChannFile, StartUpImageIsWrittenLineByLine) {
  LkCore core;
  Init_Memory_Image(core);
  const std::vector<std::string> l = lines(writeChannFile(core.Radio_Data));
  ASSERT_EQ(l.size(), 256u);
  std::string erased;
  for (int i = 0; i < 16; ++i) erased += " 255 ";
  ASSERT_EQ(erased.size(), 80u);
  std::string range = " 0  64  0  71 ";
  for (int i = 0; i < 12; ++i) range += " 255 ";
  // The range block starts 0x00 0x40 0x00 0x47, written in decimal as 0 64 0 71.
  EXPECT_EQ(l[59], range);
  EXPECT_EQ(l[60], " 5  0  0  132  0  7  15  19  1  4  1  4  0  0  0  0 ");
  for (int k = 0; k < 256; ++k) {
    if (k == 59 || k == 60) continue;
    EXPECT_EQ(l[static_cast<std::size_t>(k)], erased) << "line " << k;
  }
}

TEST(ChannFile, AllBlocksRoundTrip) {
  const RadioImage image = patternImage();
  const std::string text = writeChannFile(image);
  EXPECT_EQ(lines(text)[1], " 16  17  18  19  20  21  22  23  24  25  26  27  28  29  30  31 ");
  const std::optional<RadioImage> back = parseChannFile(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, image);
  // The FM block byte is checked on its own to show the parsed values land in the right block and
  // byte, not only that the images compare equal.
  EXPECT_EQ(back->get(kFmBlock, 15), (kFmBlock * 16 + 15) & 0xFF);
}

// Every case must load as the same image: any of blanks, tabs, commas or line ends may separate
// values, the final separator may be missing, a 4097th value or trailing garbage is ignored, and
// "000" reads as 0.
TEST(ChannFile, OtherLayoutsLoadLikeTheSavedFile) {
  const RadioImage image = patternImage();
  const std::string saved = writeChannFile(image);
  const std::vector<std::string> tokens = patternTokens();
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"one line", replaceAll(saved, "\r\n", " ")},
      {"LF only", replaceAll(saved, "\r\n", "\n")},
      {"commas", join(tokens, ",")},
      {"commas and blanks", join(tokens, ", ")},
      {"tabs", join(tokens, "\t")},
      {"no trailing separator", join(tokens, " ").substr(0, join(tokens, " ").size() - 1)},
      {"4097 values", saved + " 7\r\n"},
      {"garbage after the last value", saved + "not a number\r\n"},
      {"leading zeros", "000 " + join(std::vector<std::string>(tokens.begin() + 1, tokens.end()), " ")},
  };
  for (const auto& c : cases) {
    const std::optional<RadioImage> loaded = parseChannFile(c.text);
    ASSERT_TRUE(loaded) << c.what;
    EXPECT_EQ(*loaded, image) << c.what;
  }
}

// Refused are fewer than 4096 values, values above 255, signs, fractions, digits followed by a
// letter, over-long digit runs and an embedded NUL.
TEST(ChannFile, RefusesFilesThatAreNotAnImage) {
  const std::vector<std::string> tokens = patternTokens();
  // Copies the pattern tokens with one token replaced, so each case differs from a loadable file
  // in a single value.
  auto with = [&](std::size_t index, const std::string& token) {
    std::vector<std::string> t = tokens;
    t[index] = token;
    return join(t, " ");
  };
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"4095 values", join(std::vector<std::string>(tokens.begin(), tokens.end() - 1), " ")},
      {"empty", ""},
      {"only separators", std::string(5000, ',')},
      {"256", with(0, "256")},
      {"256 last", with(4095, "256")},
      {"-1", with(100, "-1")},
      {"12a", with(4095, "12a")},
      {"1.5", with(7, "1.5")},
      {"+5", with(7, "+5")},
      {"huge", with(7, std::string(40, '9'))},
      {"NUL byte", with(7, std::string("1\0", 2))},
  };
  for (const auto& c : cases) EXPECT_FALSE(parseChannFile(c.text)) << c.what;
}

// A name is trimmed of outer blanks first; the suffix must match in lowercase or all uppercase
// ("test.Chann" fails), a bare ".chann" passes, and non-ASCII letters pass. A refused character
// wins over a bad suffix, as "x#.chan" shows.
TEST(ChannFile, NameCheck) {
  const struct {
    const char* name;
    NameCheck result;
    const char* trimmed;
  } cases[] = {
      {"*.chann", NameCheck::RefusedCharacter, "*.chann"},
      {"  test.chann  ", NameCheck::Ok, "test.chann"},
      {"test.CHANN", NameCheck::Ok, "test.CHANN"},
      {".chann", NameCheck::Ok, ".chann"},
      {"test.Chann", NameCheck::BadSuffix, "test.Chann"},
      {"test.chan", NameCheck::BadSuffix, "test.chan"},
      {"", NameCheck::BadSuffix, ""},
      {"   ", NameCheck::BadSuffix, ""},
      {"a.ch", NameCheck::BadSuffix, "a.ch"},
      {"a/b.chann", NameCheck::RefusedCharacter, "a/b.chann"},
      {"x#.chann", NameCheck::RefusedCharacter, "x#.chann"},
      {"x\\y.chann", NameCheck::RefusedCharacter, "x\\y.chann"},
      {"x$.chann", NameCheck::RefusedCharacter, "x$.chann"},
      {"x#.chan", NameCheck::RefusedCharacter, "x#.chan"},  // the checks run in order
      {"test.chann.txt", NameCheck::BadSuffix, "test.chann.txt"},
      {"信道.chann", NameCheck::Ok, "信道.chann"},
  };
  for (const auto& c : cases) {
    // The sentinel shows the trimmed name is written on every result, refusals included.
    std::string trimmed = "untouched";
    EXPECT_EQ(checkFileName(c.name, ".chann", &trimmed), c.result) << '"' << c.name << '"';
    EXPECT_EQ(trimmed, c.trimmed) << '"' << c.name << '"';
  }
  // Without the out argument the same checks run against whichever suffix is passed.
  EXPECT_EQ(checkFileName("opt.menu", ".menu"), NameCheck::Ok);
  EXPECT_EQ(checkFileName("opt.MENU", ".menu"), NameCheck::Ok);
  EXPECT_EQ(checkFileName("opt.chann", ".menu"), NameCheck::BadSuffix);
  EXPECT_EQ(checkFileName("o*.menu", ".menu"), NameCheck::RefusedCharacter);
}

}  // namespace
}  // namespace lk
