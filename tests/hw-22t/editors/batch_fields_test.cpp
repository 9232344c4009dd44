// The batch window's box rules: typing, Up and Down, the checks on leaving a
// box, and the range Apply fills.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "hw-22t/editors/batch_fields.h"

namespace {

using std::nullopt;
using Text = std::optional<std::string>;

// A result of nullopt means the box text stays as typed, and any other result replaces it. Leading
// zeros and fractions are cut, and values above the cap become the cap, while text equal to the
// cap is kept.
TEST(BatchFields, TypingRewritesRangeStepAndIntervalBoxes) {
  struct Case {
    std::string typed;
    Text range;     // RangeTyped with 128 channels
    Text step;      // CapTyped at 1000
    Text interval;  // CapTyped at 20
  };
  const std::vector<Case> cases = {
      {"", nullopt, nullopt, nullopt},      {"12", nullopt, nullopt, nullopt}, {"0", nullopt, nullopt, nullopt},
      {"007", "7", nullopt, nullopt},       {"128", nullopt, nullopt, "20"},   {"200", "128", nullopt, "20"},
      {"1000", "128", nullopt, "20"},       {"1500", "128", "1000", "20"},     {"12.5", "12", nullopt, nullopt},
      {"99999999999", "128", "1000", "20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(hw::RangeTyped(c.typed, 128), c.range);
    EXPECT_EQ(hw::CapTyped(c.typed, 1000), c.step);
    EXPECT_EQ(hw::CapTyped(c.typed, 20), c.interval);
  }
}

// Up lowers and Down raises, wrapping at the ends. Empty or out-of-range text jumps to hi on Up
// and lo on Down, and "0" Down in 0..20 gives 1.
TEST(BatchFields, UpLowersAndDownRaisesWrappingAtTheEnds) {
  struct Case {
    std::string text;
    bool up;
    int lo, hi;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"1", true, 1, 128, "128"},   {"128", false, 1, 128, "1"}, {"5", true, 1, 128, "4"},
      {"5", false, 1, 128, "6"},    {"", true, 1, 128, "128"},   {"", false, 1, 128, "1"},
      {"300", true, 1, 128, "128"}, {"300", false, 1, 128, "1"}, {"0", true, 0, 20, "20"},
      {"20", false, 0, 20, "0"},    {"0", false, 0, 20, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + (c.up ? " up" : " down"));
    EXPECT_EQ(hw::ArrowStep(c.text, c.up, c.lo, c.hi), c.shown);
  }
}

// other is set only when the opposite box must follow. An empty or zero box becomes 1, and an
// empty last box with first 3 pulls first down to 1.
TEST(BatchFields, RangeCheckKeepsFirstNotAboveLast) {
  struct Case {
    std::string box, other;
    bool first;
    std::string checked;
    Text otherTakes;
  };
  const std::vector<Case> cases = {
      {"100", "50", true, "100", "100"},  // first above last: last follows
      {"20", "50", false, "20", "20"},    // last below first: first follows
      {"50", "50", true, "50", nullopt}, {"0", "128", true, "1", nullopt},    {"", "128", true, "1", nullopt},
      {"", "3", false, "1", "1"},        {"200", "5", false, "128", nullopt}, {"007", "128", true, "7", nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box + "/" + c.other);
    const hw::RangeCheck r = hw::CheckRangeBox(c.box, c.other, c.first, 128);
    EXPECT_EQ(r.box, c.checked);
    EXPECT_EQ(r.other, c.otherTakes);
  }
}

// Values are clamped to the band and flagged, and empty text takes the minimum, also flagged.
// Inside the band, 146.503 becomes 146.50500 and 146.506 becomes 146.50625.
TEST(BatchFields, FrequencyAndOffsetChecksHoldTheBandAndSnap) {
  struct Case {
    std::string text;
    int freqMin, freqMax;
    std::string checked;
    bool outOfRange;
  };
  const std::vector<Case> starts = {
      {"180", 134, 176, "176.00000", true},      {"176.004", 134, 176, "176.00000", true},
      {"176", 134, 176, "176.00000", false},     {"134", 134, 176, "134.00000", false},
      {"120", 134, 176, "134.00000", true},      {"", 134, 176, "134.00000", true},
      {"146.52", 134, 176, "146.52000", false},  {"146.503", 134, 176, "146.50500", false},
      {"146.506", 134, 176, "146.50625", false}, {"245.5", 245, 246, "245.50000", false},
  };
  for (const Case& c : starts) {
    SCOPED_TRACE(c.text);
    const hw::FieldCheck r = hw::CheckFreqBox(c.text, c.freqMin, c.freqMax);
    EXPECT_EQ(r.text, c.checked);
    EXPECT_EQ(r.outOfRange, c.outOfRange);
  }
  // Offsets, by the band's span.
  const std::vector<Case> offsets = {
      {"42", 0, 42, "41.99500", true},
      {"50", 0, 42, "41.99500", true},
      {"1", 0, 1, "0.99500", true},
      {"0.6", 0, 1, "0.60000", false},
      {"", 0, 1, "0.00000", false},
      {"5.003", 0, 42, "5.00500", false},
      // Just below the span, rounding up to it.
      {"41.999", 0, 42, "41.99500", true},
      {"41.995", 0, 42, "41.99500", false},
  };
  // An offset equal to the span is refused as 41.99500 with the flag. 41.999 rounds up to the span
  // and is refused the same way, while 41.995 passes.
  for (const Case& c : offsets) {
    SCOPED_TRACE("offset " + c.text);
    const hw::FieldCheck r = hw::CheckOffsetBox(c.text, c.freqMax);
    EXPECT_EQ(r.text, c.checked);
    EXPECT_EQ(r.outOfRange, c.outOfRange);
  }
}

// 7 becomes 6.25, 3 becomes 5, 1500 is capped at 1000, and 0.003 or empty gives 0.
TEST(BatchFields, StepAndIntervalChecks) {
  const std::vector<std::pair<std::string, std::string>> steps = {
      {"12.5", "12.5"}, {"7", "6.25"}, {"3", "5"}, {"1500", "1000"}, {"", "0"}, {"0.003", "0"}, {"25", "25"},
  };
  for (const auto& [typed, checked] : steps) {
    SCOPED_TRACE("step " + typed);
    EXPECT_EQ(hw::CheckStepBox(typed), checked);
  }
  const std::vector<std::pair<std::string, std::string>> intervals = {
      {"25", "20"}, {"", "0"}, {"07", "7"}, {"20", "20"}, {"2.5", "3"},
  };
  // Intervals cap at 20, round 2.5 up to 3 and drop leading zeros.
  for (const auto& [typed, checked] : intervals) {
    SCOPED_TRACE("interval " + typed);
    EXPECT_EQ(hw::CheckIntervalBox(typed), checked);
  }
}

// Both ends are clamped into 1..count, and to is raised to from when below it. A count of 0 still
// yields 1..1.
TEST(BatchFields, ApplyRangeStaysWithinTheChannels) {
  struct Case {
    int from, to, count;
    int wantFrom, wantTo;
  };
  const std::vector<Case> cases = {
      {1, 128, 128, 1, 128},     {0, 5, 128, 1, 5},   {50, 20, 128, 50, 50},
      {200, 300, 128, 128, 128}, {-4, -9, 128, 1, 1}, {5, 3, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to));
    const hw::BatchRange r = hw::ClampBatchRange(c.from, c.to, c.count);
    EXPECT_EQ(r.from, c.wantFrom);
    EXPECT_EQ(r.to, c.wantTo);
  }
}

}  // namespace
