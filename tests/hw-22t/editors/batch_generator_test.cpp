// The rows batch generation writes: ranges, directions, wraps, tones and the
// random source.
#include <gtest/gtest.h>

#include <deque>

#include "hw-22t/core/tone_list.h"
#include "hw-22t/editors/batch_generator.h"

namespace {

// Channels 1 to 5, with every step and tone interval at zero so each row repeats the start values;
// each test changes only the fields it checks.
hw::BatchParams base() {
  hw::BatchParams p;
  p.from = 1;
  p.to = 5;
  p.rxStart = "146.52000";
  p.rxStepKhz = "0";
  p.txOffset = "0.00000";
  p.txStart = "134.00000";
  p.txStepKhz = "0";
  p.decInterval = "0";
  p.encInterval = "0";
  return p;
}

// Gathers cell `col` of each row in order; `col` must be below the row's cell count because the
// index is not checked.
std::vector<std::string> column(const std::vector<hw::BatchRow>& rows, int col) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.cells[static_cast<size_t>(col)]);
  return out;
}

using Strings = std::vector<std::string>;

// Upward 500 kHz steps from 175.00000 give 175.5 and then 176.0, the top edge. The next step would
// be 176.5, which is past the edge, so the row restarts at the bottom edge, 134.00000. Default
// transmit mode with a zero offset copies receive into column 2.
TEST(BatchGenerator, ReceiveStepsWrapAtTheBandEdges) {
  hw::BatchParams p = base();
  p.rxStart = "175.00000";
  p.rxStepKhz = "500";
  auto rows = hw::GenerateBatch(p, 0, nullptr);
  EXPECT_EQ(column(rows, 1), (Strings{"175.00000", "175.50000", "176.00000", "134.00000", "134.50000"}));
  EXPECT_EQ(column(rows, 2), column(rows, 1));
  // Downward steps: row 1 is 175 - 0.5 = 174.5, and row 82 is 175 - 82 × 0.5 = 134.0, the bottom
  // edge. Row 83 restarts at the top edge, 176.00000.
  p.rxDir = -1;
  p.to = 85;
  rows = hw::GenerateBatch(p, 0, nullptr);
  EXPECT_EQ(rows[1].cells[1], "174.50000");
  EXPECT_EQ(rows[82].cells[1], "134.00000");
  EXPECT_EQ(rows[83].cells[1], "176.00000");
  // 12.5 kHz steps from a 6.25 kHz start stay on exact 10 Hz values.
  p = base();
  // 145.00625 + 12.5 kHz gives 145.01875, and adding 12.5 kHz again gives 145.03125. Each sum
  // lands exactly on a 6.25 kHz value, so no rounding drift builds up.
  p.rxStart = "145.00625";
  p.rxStepKhz = "12.5";
  p.to = 3;
  EXPECT_EQ(column(hw::GenerateBatch(p, 0, nullptr), 1), (Strings{"145.00625", "145.01875", "145.03125"}));
}

TEST(BatchGenerator, TransmitModes) {
  hw::BatchParams p = base();
  p.to = 1;
  // In mode 1 the transmit value is receive plus the offset in MHz. Here 170 + 10 = 180 is past
  // the band, and the cell shows the bottom edge, 134.00000. With offsetSign -1, 170 - 10 gives
  // 160.00000.
  p.txMode = 1;
  p.rxStart = "170.00000";
  p.txOffset = "10";
  EXPECT_EQ(hw::GenerateBatch(p, 0, nullptr)[0].cells[2], "134.00000");
  p.offsetSign = -1;
  EXPECT_EQ(hw::GenerateBatch(p, 0, nullptr)[0].cells[2], "160.00000");
  // The transmit value takes the raster of its own receive frequency.
  p.rxStart = "146.52000";
  p.offsetSign = 1;
  // 146.52 + 0.6125 = 147.1325. That value lies halfway between 147.130 and 147.135 on the 5 kHz
  // raster of the receive frequency, and it is rounded up to 147.13500.
  p.txOffset = "0.6125";
  EXPECT_EQ(hw::GenerateBatch(p, 0, nullptr)[0].cells[2], "147.13500");
  // Own start and step, independent of the receive frequency.
  p = base();
  // In mode 2 transmit has its own start and step: 150.00625 plus 25 kHz per row. A receive start
  // on 6.25 kHz keeps the 6.25 kHz value.
  p.txMode = 2;
  p.txStart = "150.00625";
  p.txStepKhz = "25";
  p.to = 3;
  p.rxStart = "146.50625";
  EXPECT_EQ(column(hw::GenerateBatch(p, 0, nullptr), 2), (Strings{"150.00625", "150.03125", "150.05625"}));
  p.rxStart = "146.52000";  // the first transmit text snaps to 5 kHz as well
  EXPECT_EQ(hw::GenerateBatch(p, 0, nullptr)[0].cells[2], "150.00500");
}

TEST(BatchGenerator, TonePositionsStepAndRestart) {
  const auto tones = hw::BuildToneList(0);
  // Each case gives a start index, an interval, a direction, a row count and the expected tone
  // indexes. Stepping past either end restarts at the other end instead of carrying the remainder.
  // So 2 - 5 gives 264 and not 262, and 264 + 20 gives 0. An interval of 0 repeats the start.
  const struct {
    int start, interval, dir, count;
    std::vector<int> expected;
  } cases[] = {
      {50, 1, 1, 3, {50, 51, 52}}, {263, 1, 1, 4, {263, 264, 0, 1}}, {2, 5, -1, 3, {2, 264, 259}},
      {264, 20, 1, 2, {264, 0}},   {0, 20, -1, 2, {0, 264}},         {77, 0, 1, 3, {77, 77, 77}},
  };
  for (const auto& c : cases) {
    hw::BatchParams p = base();
    p.to = c.count;
    p.decPos = c.start;
    p.decInterval = std::to_string(c.interval);
    p.decDir = c.dir;
    Strings expected;
    for (int e : c.expected) expected.push_back(tones[static_cast<size_t>(e)]);
    const auto rows = hw::GenerateBatch(p, 0, nullptr);
    EXPECT_EQ(column(rows, 3), expected) << c.start;
    EXPECT_EQ(column(rows, 4), expected);  // encode mode 0 copies decode
  }
  // These two fixed indexes tie the numeric positions above to their texts in the English list.
  EXPECT_EQ(tones[50], "254.1");
  EXPECT_EQ(tones[51], "D017N");
}

TEST(BatchGenerator, RandomTonesComeFromTheInjectedSource) {
  // Each call of the source takes the next queued value, so the order of draws is fixed. Index 0
  // shows "None", 264 shows "D754I" and 7 shows "82.5".
  std::deque<int> draws = {0, 264, 264, 7};
  const hw::TonePick pick = [&draws] {
    const int v = draws.front();
    draws.pop_front();
    return v;
  };
  hw::BatchParams p = base();
  p.to = 2;
  p.decRandom = true;
  // With encode mode 0 no encode draw is made, and column 4 copies the drawn decode tone.
  auto rows = hw::GenerateBatch(p, 0, pick);
  EXPECT_EQ(column(rows, 3), (Strings{"None", "D754I"}));
  EXPECT_EQ(column(rows, 4), column(rows, 3));
  p.encMode = 1;
  p.encRandom = true;
  p.to = 1;
  rows = hw::GenerateBatch(p, 0, pick);  // decode draws first, then encode
  EXPECT_EQ(rows[0].cells[3], "D754I");
  EXPECT_EQ(rows[0].cells[4], "82.5");
}

TEST(BatchGenerator, RangesAreClamped) {
  const struct {
    // Both ends are clamped into 1..128. So 0..5 starts at 1, and 120..300 gives the 9 rows 120 to
    // 128. When from is greater than to, no rows are produced.
    int from, to, first, count;
  } cases[] = {{7, 7, 7, 1}, {1, 128, 1, 128}, {0, 5, 1, 5}, {9, 3, 0, 0}, {120, 300, 120, 9}};
  for (const auto& c : cases) {
    hw::BatchParams p = base();
    p.from = c.from;
    p.to = c.to;
    const auto rows = hw::GenerateBatch(p, 0, nullptr);
    ASSERT_EQ(static_cast<int>(rows.size()), c.count) << c.from << ".." << c.to;
    if (c.count) {
      EXPECT_EQ(rows.front().channel, c.first);
    }
  }
}

TEST(BatchGenerator, OptionsAndAliasInTheLanguageOfApply) {
  hw::BatchParams p = base();
  p.to = 1;
  p.options = {1, 1, 1, 0, 0, 0, 2, 0, 1};  // Narrow, No, Low, On, -, -, shift 2, On, Compand
  p.alias = "AB-1";
  // With language 0 the options come out as the English words the grid uses; cells 5 to 12 hold
  // power, bandwidth, scan, shift, the two switches, compander and alias.
  const auto en = hw::GenerateBatch(p, 0, nullptr)[0].cells;
  EXPECT_EQ(en[5], "Low");
  EXPECT_EQ(en[6], "Narrow");
  EXPECT_EQ(en[7], "No");
  EXPECT_EQ(en[8], "Beat Shift2");
  EXPECT_EQ(en[9], "On");
  EXPECT_EQ(en[10], "On");
  EXPECT_EQ(en[11], "Compand");
  EXPECT_EQ(en[12], "AB-1");
  // With language 1 the same options come out as Chinese texts, and the "None" tone text is
  // translated too.
  const auto zh = hw::GenerateBatch(p, 1, nullptr)[0].cells;
  EXPECT_EQ(zh[3], "无");
  EXPECT_EQ(zh[5], "低");
  EXPECT_EQ(zh[11], "压扩");
}

TEST(BatchGenerator, Snapping) {
  // Values are in 10 Hz units: 14600310 is 146.00310 MHz. The candidates are 146.00000 (310 away),
  // 146.00500 (190 away) and 146.00625 (315 away), so 5 kHz wins. 14600250 is a tie between
  // 146.00000 and 146.00500, and the tie goes up. 14600750 is nearest to 146.00625.
  const struct {
    std::int64_t in, nearest;
  } cases[] = {{14600310, 14600500}, {14600250, 14600500}, {14600750, 14600625}, {14652000, 14652000}};
  for (const auto& c : cases) EXPECT_EQ(hw::SnapNearest(c.in), c.nearest) << c.in;
  // The reference 146.01875 is on the 6.25 kHz raster. On that raster 146.61000 moves to 146.61250
  // (250 away) rather than 146.60625 (375 away). A 5 kHz reference leaves 146.61000 unchanged.
  EXPECT_EQ(hw::SnapToRasterOf(14661000, 14601875), 14661250);
  EXPECT_EQ(hw::SnapToRasterOf(14661000, 14652000), 14661000);
}

}  // namespace
