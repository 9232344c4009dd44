// The channel grid's commit rules: what a typed frequency does to its record
// and row, by Enter and by leaving the cell, and where Enter moves next.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lk-t5/channels/grid_commit.h"
#include "tests/lk-t5/channels/records.h"

namespace {

using lk::CommitBy;
using lk::GridCell;
using lk::GridPrompt;
using lk::RowCells;
using testrec::hex;
using testrec::kEmpty;
using testrec::kNoTx;
using testrec::kProgrammed;
using testrec::rec;

// The channel every test writes; Row sets its channel cell to the matching "2", which the table
// test checks is kept.
constexpr int kChannel = 2;

// Channel 2 and its row as the grid shows it.
struct Row {
  // The image holds only what a test writes to it; Row stores the given record at kChannel and
  // nothing else.
  lk::RadioImage image;
  RowCells cells;
  explicit Row(const lk::Block& record) {
    image.setBlock(kChannel, record);
    cells[lk::kColChannel] = "2";
    // The cells start as Show_Chann_Row draws them from the record, so any later difference in the
    // row comes from the commit.
    lk::Show_Chann_Row(image, kChannel, cells, false);
  }
  std::string bytes() const { return hex(image.block(kChannel)); }
  // The row drawn again from the record.
  RowCells redrawn() const {
    // Redrawing works on copies, so comparing against redrawn() never changes the row under test.
    lk::RadioImage copy = image;
    RowCells again = cells;
    lk::Show_Chann_Row(copy, kChannel, again, false);
    return again;
  }
};

struct Commit {
  std::vector<GridPrompt> prompts;
  // Frequencies from 400 to 470 are accepted; the prompt callback captures this, so a Commit must
  // stay where it was built while commits run, or the prompts go to a moved-from vector.
  lk::CommitContext ctx{
      .rangeLow = 400, .rangeHigh = 470, .chinese = false, .prompt = [this](GridPrompt p) { prompts.push_back(p); }};
  void operator()(Row& row, int col, const std::string& text, CommitBy by) {
    lk::commitFrequency(row.image, kChannel, row.cells, col, text, by, ctx);
  }
};

// Each case holds one typed text and its two expected records, and runs once by Enter and once by
// leaving; the prompts expected are the same both ways.
TEST(GridCommit, EnterAndLeavingCommitTheSameEntry) {
  const GridPrompt Rx = GridPrompt::RxOutOfRange;
  const GridPrompt Tx = GridPrompt::TxOutOfRange;
  struct Case {
    const char* name;
    lk::Block before;
    int col;
    const char* text;
    lk::Block byEnter;
    lk::Block byLeaving;
    std::vector<GridPrompt> prompts;
  };
  // clang-format off
  const lk::Block clampBoth = rec({0, 0, 0, 0x40, 0, 0, 0, 0x40, 0, 0, 0, 0, 0x60});
  const Case cases[] = {
      {"a new channel: Enter makes it simplex", kEmpty, lk::kColRxFreq, "446",
       rec({0, 0, 0x60, 0x44, 0, 0, 0x60, 0x44, 0, 0, 0, 0, 0x60}),
       rec({0, 0, 0x60, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0x60}), {}},
      {"a refused text on a new channel: the limit both ways", kEmpty, lk::kColRxFreq, "470", clampBoth, clampBoth,
       {Rx}},
      {"a refused text without transmit frequency: only Enter copies", kNoTx, lk::kColRxFreq, "399.99999",
       rec({0, 0, 0, 0x40, 0, 0, 0, 0x40, 0, 0, 0, 5, 0x60}),
       rec({0, 0, 0, 0x40, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 5, 0x60}), {Rx}},
      {"an empty receive text deletes", kProgrammed, lk::kColRxFreq, " ", kEmpty, kEmpty, {}},
      {"an empty transmit text: Enter removes it", kProgrammed, lk::kColTxFreq, "",
       rec({0, 0, 0x60, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0x60}), kProgrammed, {}},
      {"a refused transmit text: Enter turns the encode tone off", kProgrammed, lk::kColTxFreq, "300",
       rec({0, 0, 0x60, 0x44, 0, 0, 0, 0x40, 0, 0, 0, 0, 0x60}),
       rec({0, 0, 0x60, 0x44, 0, 0, 0, 0x40, 0, 0, 0, 5, 0x60}), {Tx}},
      {"a transmit text in range", kProgrammed, lk::kColTxFreq, "446.0125",
       rec({0, 0, 0x60, 0x44, 0x50, 0x12, 0x60, 0x44, 0, 0, 0, 5, 0x60}),
       rec({0, 0, 0x60, 0x44, 0x50, 0x12, 0x60, 0x44, 0, 0, 0, 5, 0x60}), {}},
      {"a transmit text before a receive one", kEmpty, lk::kColTxFreq, "446", kEmpty, kEmpty,
       {GridPrompt::RxFirst}},
      {"nothing typed for transmit on an empty channel", kEmpty, lk::kColTxFreq, "", kEmpty, kEmpty, {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Each pass builds a fresh Row and Commit, so neither the record nor the prompt list carries
    // over from the Enter pass into the leaving pass.
    for (const CommitBy by : {CommitBy::Enter, CommitBy::Leaving}) {
      SCOPED_TRACE(std::string(c.name) + (by == CommitBy::Enter ? ", by Enter" : ", by leaving"));
      Row row(c.before);
      Commit commit;
      commit(row, c.col, c.text, by);
      EXPECT_EQ(row.bytes(), hex(by == CommitBy::Enter ? c.byEnter : c.byLeaving));
      EXPECT_EQ(commit.prompts, c.prompts);
      // The row shows what its record holds, and keeps its number.
      EXPECT_EQ(row.cells, row.redrawn());
      EXPECT_EQ(row.cells[lk::kColChannel], "2");
    }
  }
}

TEST(GridCommit, OnlyTheFrequencyCellsOfAChannelCommit) {
  // The first three columns are grid columns that are not frequencies; -1 and kGridColumns lie
  // outside the grid. "450" is in range, so only the column keeps the record and cells unchanged.
  for (const int col : {int{lk::kColChannel}, int{lk::kColDec}, int{lk::kColScanAdd}, -1, lk::kGridColumns}) {
    SCOPED_TRACE(col);
    Row row(kProgrammed);
    const RowCells before = row.cells;
    Commit commit;
    commit(row, col, "450", CommitBy::Enter);
    EXPECT_EQ(row.bytes(), hex(kProgrammed));
    EXPECT_EQ(row.cells, before);
  }
  // Outside channels 1..16 nothing is written; without anyone to show its
  // message, a refused text still gets the limit.
  const lk::CommitContext silent{400, 470, false, nullptr};
  for (const int channel : {0, 17}) {
    lk::RadioImage image;
    RowCells cells;
    lk::commitFrequency(image, channel, cells, lk::kColRxFreq, "450", CommitBy::Enter, silent);
    // The block for channel 0 or 17 must still match that of a fresh image.
    EXPECT_EQ(hex(image.block(channel)), hex(lk::RadioImage{}.block(channel)));
  }
  Row row(kEmpty);
  lk::commitFrequency(row.image, kChannel, row.cells, lk::kColRxFreq, "500", CommitBy::Leaving, silent);
  // "500" is above 470, so even by leaving, an empty channel gets the same limit record as
  // clampBoth.
  EXPECT_EQ(row.bytes(), hex(rec({0, 0, 0, 0x40, 0, 0, 0, 0x40, 0, 0, 0, 0, 0x60})));
}

// textEnterTarget answers only for the two frequency columns and listEnterTarget only for the list
// columns; each gives nullopt elsewhere.
TEST(GridCommit, WhereEnterMovesAfterACommit) {
  RowCells both, rxOnly, none;
  both[lk::kColRxFreq] = both[lk::kColTxFreq] = rxOnly[lk::kColRxFreq] = "446.00000";
  none[lk::kColTxFreq] = "  ";  // blanks count as empty
  using Cell = std::optional<GridCell>;
  struct Case {
    GridCell at;
    // The reference binds the three local rows above, which outlive the table.
    const RowCells& row;
    Cell text;
    Cell list;
  };
  // An empty transmit cell makes Enter skip the encode column. From an empty row, or from the scan
  // column, Enter goes to the next row's receive cell, but on row 16 it stays on that row.
  const Case cases[] = {
      {{5, lk::kColRxFreq}, none, GridCell{5, lk::kColTxFreq}, std::nullopt},
      {{5, lk::kColTxFreq}, rxOnly, GridCell{5, lk::kColDec}, std::nullopt},
      {{5, lk::kColTxFreq}, none, GridCell{6, lk::kColRxFreq}, std::nullopt},
      {{16, lk::kColTxFreq}, none, GridCell{16, lk::kColRxFreq}, std::nullopt},
      {{5, lk::kColDec}, both, std::nullopt, GridCell{5, lk::kColEnc}},
      {{5, lk::kColDec}, rxOnly, std::nullopt, GridCell{5, lk::kColBusyLock}},
      {{5, lk::kColEnc}, both, std::nullopt, GridCell{5, lk::kColBusyLock}},
      {{5, lk::kColWideNarrow}, both, std::nullopt, GridCell{5, lk::kColScanAdd}},
      {{5, lk::kColScanAdd}, both, std::nullopt, GridCell{6, lk::kColRxFreq}},
      {{16, lk::kColScanAdd}, both, std::nullopt, GridCell{16, lk::kColRxFreq}},
      {{5, lk::kColChannel}, both, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.at.row) + ", column " + std::to_string(c.at.col));
    EXPECT_EQ(lk::textEnterTarget(c.at, c.row), c.text);
    EXPECT_EQ(lk::listEnterTarget(c.at, c.row), c.list);
  }
}

}  // namespace
