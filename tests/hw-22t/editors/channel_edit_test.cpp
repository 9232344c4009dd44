// The channel grid's commit rules: what a committed text does to its row and
// where Enter moves after a commit.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "hw-22t/core/string_table.h"
#include "hw-22t/core/text_ids.h"
#include "hw-22t/editors/channel_edit.h"
#include "tests/hw-22t/editors/grid_rows.h"

namespace {

using hw::GridCell;
using hw::RowTexts;

using gridrows::kFull;
using gridrows::kFullNoTx;
using gridrows::row;

// The receive value is on 6.25 kHz, so committed transmit texts snap to that raster instead of to
// 5 kHz.
const RowTexts kFull625 =
    row({"146.50625", "147.12000", "67.0", "D023N", "Low", "Narrow", "No", "Off", "On", "On", "Compand", "AB"});
// A row with only an alias, so committing a receive value fills in the defaults.
const RowTexts kNewNamed = row({"", "", "", "", "", "", "", "", "", "", "", "AB"});

RowTexts with(RowTexts r, std::initializer_list<std::pair<int, std::string>> cells) {
  for (const auto& [c, text] : cells) r[static_cast<size_t>(c)] = text;
  return r;
}

// A new row committed with `rx`, in language `lang`: Tx the same, the default
// words, the alias kept.
RowTexts newRow(const std::string& rx, int lang) {
  // Every word is taken from the string table in `lang`, so the same helper gives the expected
  // default row for English and Chinese.
  const auto t = [lang](int n) { return hw::ResText(n, lang); };
  const std::string none = t(hw::kText1137None), off = t(hw::kText1150Off);
  return row({rx.c_str(), rx.c_str(), none.c_str(), none.c_str(), t(hw::kText1147High).c_str(),
              t(hw::kText1145Wide).c_str(), t(hw::kText1151Yes).c_str(), off.c_str(), off.c_str(), off.c_str(),
              off.c_str(), "AB"});
}

TEST(ChannelEdit, CommittedTextChangesItsRow) {
  struct Case {
    const char* name;
    RowTexts before;
    int col;
    std::string text;
    RowTexts after;
    bool outOfRange;
    int lang = 0;
  };
  const RowTexts empty{};
  const std::vector<Case> cases = {
      {"empty Rx deletes the channel", kFull, 1, "", empty, false},
      {"empty Tx clears Tx and Enc.", kFull, 2, "", with(kFull, {{2, ""}, {4, ""}}), false},
      {"alias as typed", kFull, 12, "XY-1", with(kFull, {{12, "XY-1"}}), false},
      {"empty alias", kFull, 12, "", with(kFull, {{12, ""}}), false},
      {"Rx above the band", kFull, 1, "180", with(kFull, {{1, "176.00000"}}), true},
      {"Rx below the band", kFull, 1, "120", with(kFull, {{1, "134.00000"}}), true},
      {"Rx just above the edge is not snapped down", kFull, 1, "176.004", with(kFull, {{1, "176.00000"}}), true},
      {"band edges accepted", kFull, 1, "176", with(kFull, {{1, "176.00000"}}), false},
      {"Rx takes the nearer raster, 6.25 kHz", kFull, 1, "146.506", with(kFull, {{1, "146.50625"}}), false},
      {"Rx takes the nearer raster, 5 kHz", kFull, 1, "146.503", with(kFull, {{1, "146.50500"}}), false},
      {"leading number of the text", kFull, 1, "146.5.3", with(kFull, {{1, "146.50000"}}), false},
      {"Tx on the 5 kHz raster of Rx", kFull, 2, "147.003", with(kFull, {{2, "147.00500"}}), false},
      {"Tx on the 6.25 kHz raster of Rx", kFull625, 2, "147.003", with(kFull625, {{2, "147.00000"}}), false},
      {"Tx out of band", kFull, 2, "200", with(kFull, {{2, "176.00000"}}), true},
      {"Tx without Enc. gets None", kFullNoTx, 2, "150", with(kFullNoTx, {{2, "150.00000"}, {4, "None"}}), false},
      {"new row takes the defaults", kNewNamed, 1, "146.5", newRow("146.50000", 0), false},
      {"new row out of band", kNewNamed, 1, "200", newRow("176.00000", 0), true},
      {"new row in Chinese", kNewNamed, 1, "150", newRow("150.00000", 1), false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RowTexts r = c.before;
    // The result is true only when the typed value fell outside 134..176 and was clamped to the
    // edge. Examples: 176.004 becomes 176.00000 and still counts as out of range. "146.5.3" uses
    // its leading number, 146.5. On the 5 kHz raster 147.003 goes to 147.005 (2 kHz away against
    // 3), while on the 6.25 kHz raster it goes to 147.000 (3 kHz against 3.25).
    EXPECT_EQ(hw::CommitCellText(r, c.col, c.text, 134, 176, c.lang), c.outOfRange);
    EXPECT_EQ(r, c.after);
  }
  // A column without a text editor changes nothing.
  RowTexts r = kFull;
  EXPECT_FALSE(hw::CommitCellText(r, 0, "1", 134, 176, 0));
  EXPECT_FALSE(hw::CommitCellText(r, 13, "1", 134, 176, 0));
  EXPECT_EQ(r, kFull);
}

TEST(ChannelEdit, EnterMovesAfterACommit) {
  using Cell = std::optional<GridCell>;
  // The text editor, in a grid of 128 rows.
  const std::vector<std::pair<GridCell, Cell>> text = {
      {{5, 1}, GridCell{5, 2}}, {{5, 2}, GridCell{5, 3}}, {{5, 12}, GridCell{6, 1}}, {{128, 12}, std::nullopt}};
  for (const auto& [at, to] : text) {
    SCOPED_TRACE("text at column " + std::to_string(at.col) + " of row " + std::to_string(at.row));
    EXPECT_EQ(hw::TextEnterTarget(at, 128), to);
  }
  // The lists, with Tx set and empty.
  struct Case {
    int col;
    int txSet, txEmpty;
  };
  // From a list, Enter moves to the next column. When Tx is empty, list 3 skips the encode column
  // 4 and goes to 5; the other lists move the same either way.
  const std::vector<Case> lists = {{3, 4, 5}, {4, 5, 5}, {8, 9, 9}, {11, 12, 12}};
  for (const Case& c : lists) {
    SCOPED_TRACE("list at column " + std::to_string(c.col));
    EXPECT_EQ(hw::ListEnterTarget(GridCell{7, c.col}, false), (GridCell{7, c.txSet}));
    EXPECT_EQ(hw::ListEnterTarget(GridCell{7, c.col}, true), (GridCell{7, c.txEmpty}));
  }
}

}  // namespace
