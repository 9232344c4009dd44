// The grid's cells, editors and commit rules, without widgets.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "lk-t5/channels/channel_grid_model.h"
#include "tests/lk-t5/channels/records.h"

namespace {

using lk::GridCell;
using lk::GridPrompt;
using Editor = lk::ChannelGridModel::Editor;
using testrec::hex;
using testrec::kEmpty;
using testrec::kNoTx;
using testrec::kProgrammed;
using testrec::rec;

// Each test starts from an initialised image shown in English with a 400 to 470 range; fillNumbers
// and showAllRows draw the number column and every row before any editor opens, and prompts
// collects the grid's messages in order.
struct GridModel : ::testing::Test {
  lk::LkCore core;
  std::vector<GridPrompt> prompts;
  lk::ChannelGridModel grid{core, [this](GridPrompt p) { prompts.push_back(p); }};

  void SetUp() override {
    lk::Init_Memory_Image(core);
    core.Lang_Chn = 0;
    setRange(400, 470);
    grid.fillNumbers();
    grid.showAllRows();
  }
  void setRange(double low, double high) {
    core.Range_Low = low;
    core.Range_High = high;
  }
  // All rows are redrawn after the record is replaced, so the cells match the image; showing can
  // itself rewrite a record, as the empty-record test below shows.
  void put(int ch, const lk::Block& b) {
    core.Radio_Data.setBlock(ch, b);
    grid.showAllRows();
  }
  std::string bytes(int ch) const { return hex(core.Radio_Data.block(ch)); }
  // Columns 1 to 8 only; column 0 holds the channel number.
  std::vector<std::string> row(int r) const {
    std::vector<std::string> cells;
    for (int c = 1; c <= 8; ++c) cells.push_back(grid.cell(r, c));
    return cells;
  }
  // Opens the text box over (r, c) and replaces its text, as typing does.
  void type(int r, int c, const std::string& text) {
    // Fails the test at once if the cell opens a list or no editor instead of the text box.
    ASSERT_EQ(grid.Show_Cell_Editor({r, c}), Editor::Text);
    grid.setTextBoxText(text);
  }
  // Enter, then the move it makes: the leave step of the cell it leaves and
  // the editor of the cell it reaches.
  std::optional<GridCell> enter() {
    // The cell being left is read before Enter, so its leave step can still run after the move.
    const GridCell from = grid.editorCell();
    const std::optional<GridCell> target = grid.textBoxEnter();
    // A nullopt target means Enter made no move, and then nothing is left and no editor is opened.
    if (target) {
      grid.leaveCell(from);
      grid.Show_Cell_Editor(*target);
    }
    return target;
  }
};

// clang-format off
TEST_F(GridModel, FrequencyCommitsByEnterAndByLeaving) {
  // Each case types into row 3's receive (1) or transmit (2) column and commits by Enter or by
  // leaving; low and high let a case use another band than 400 to 470.
  struct Case {
    const char* name;
    lk::Block before;
    int col;
    const char* text;  // nullptr: the cell's own text (a visit)
    bool byEnter;
    lk::Block after;
    std::vector<GridPrompt> prompts;
    std::optional<GridCell> target = std::nullopt;
    double low = 400, high = 470;
  };
  // Frequencies are packed decimal, last byte first: 0x25 0x06 0x60 0x44 reads 44 60 06 25, that
  // is 446.00625. This is what Enter writes for a new channel: the same frequency on both sides,
  // tones off, byte 12 0x60.
  const lk::Block defaults = rec({0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44, 0, 0, 0, 0, 0x60});
  // Both sides at the lower limit 400.00000, the result of a refused entry on a new channel.
  const lk::Block clampBoth = rec({0, 0, 0, 0x40, 0, 0, 0, 0x40, 0, 0, 0, 0, 0x60});
  const lk::Block rx446 = rec({0x00, 0x00, 0x60, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0x60});
  // A new channel committed by leaving: receive only, transmit bytes erased to 0xFF.
  auto newRx = [](int b0, int b1, int b2, int b3) { return rec({b0, b1, b2, b3, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0x60}); };
  // Receive 512.03500 and transmit 512.01875; a visit that commits the cell's own text must leave
  // these bytes exactly as they are.
  const lk::Block at512 = rec({0x00, 0x35, 0x20, 0x51, 0x75, 0x18, 0x20, 0x51, 0, 0, 0, 0, 0x60});
  const GridPrompt Rx = GridPrompt::RxOutOfRange;
  const GridPrompt Tx = GridPrompt::TxOutOfRange;
  // Worked cases: 146.523 is written as 146.52000 (0x00 0x20 0x65 0x14); 146.5313 as 146.53125
  // (0x25 0x31 0x65 0x14); 146.527 as 146.52500, which both rasters hold; "146,525" as 146.00000
  // because the comma ends the number; 469.99375 as 0x75 0x93 0x99 0x46. "abc" reads as 0 and so
  // clamps both sides to 400.
  const Case cases[] = {
      // Receive column.
      {"new channel, Enter: simplex with defaults", kEmpty, 1, "446.00625", true, defaults, {}, GridCell{3, 2}},
      {"new channel, leave: no transmit side", kEmpty, 1, "446.00625", false,
       rec({0x25, 0x06, 0x60, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0x60}), {}},
      {"refused on a new channel, Enter", kEmpty, 1, "470", true, clampBoth, {Rx}, GridCell{3, 2}},
      {"refused on a new channel, leave: clamp both ways", kEmpty, 1, "470", false, clampBoth, {Rx}},
      {"refused on a programmed channel, Enter", kProgrammed, 1, "470", true,
       rec({0, 0, 0, 0x40, 0x00, 0x00, 0x60, 0x44, 0, 0, 0, 5, 0x60}), {Rx}, GridCell{3, 2}},
      {"refused on a programmed channel, leave", kProgrammed, 1, "470", false,
       rec({0, 0, 0, 0x40, 0x00, 0x00, 0x60, 0x44, 0, 0, 0, 5, 0x60}), {Rx}},
      {"empty text deletes, Enter", kProgrammed, 1, "  ", true, kEmpty, {}, GridCell{3, 2}},
      {"empty text deletes, leave", kProgrammed, 1, "", false, kEmpty, {}},
      {"Enter copies into an empty transmit side", kNoTx, 1, "446.5", true,
       rec({0x00, 0x00, 0x65, 0x44, 0x00, 0x00, 0x65, 0x44, 0, 0, 0, 5, 0x60}), {}, GridCell{3, 2}},
      {"leaving does not", kNoTx, 1, "446.5", false,
       rec({0x00, 0x00, 0x65, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 5, 0x60}), {}},
      {"letters read as 0", kEmpty, 1, "abc", true, clampBoth, {Rx}, GridCell{3, 2}},
      {"just below the range", kEmpty, 1, "399.99999", false, clampBoth, {Rx}},
      {"the lower limit itself", kEmpty, 1, "400", false, newRx(0, 0, 0, 0x40), {}},
      {"just below the upper limit", kEmpty, 1, "469.99375", false, newRx(0x75, 0x93, 0x99, 0x46), {}},
      {"a leading blank", kEmpty, 1, " 446", true,
       rec({0x00, 0x00, 0x60, 0x44, 0x00, 0x00, 0x60, 0x44, 0, 0, 0, 0, 0x60}), {}, GridCell{3, 2}},
      {"an inner blank", kEmpty, 1, "44 6", false, rx446, {}},
      {"a leading zero", kEmpty, 1, "0446", false, rx446, {}},
      {"a comma ends the number", kEmpty, 1, "146,525", false, newRx(0x00, 0x00, 0x60, 0x14), {}, {}, 136, 175},
      {"rounded down to 5 kHz", kEmpty, 1, "146.523", false, newRx(0x00, 0x20, 0x65, 0x14), {}, {}, 136, 175},
      {"a point of both rasters", kEmpty, 1, "146.527", false, newRx(0x00, 0x25, 0x65, 0x14), {}, {}, 136, 175},
      {"rounded down to 6.25 kHz", kEmpty, 1, "146.5313", false, newRx(0x25, 0x31, 0x65, 0x14), {}, {}, 136, 175},
      {"146.0062", kEmpty, 1, "146.0062", false, newRx(0x00, 0x05, 0x60, 0x14), {}, {}, 136, 175},
      {"174.99999", kEmpty, 1, "174.99999", false, newRx(0x00, 0x95, 0x49, 0x17), {}, {}, 136, 175},
      {"a whole MHz", kEmpty, 1, "146", false, newRx(0x00, 0x00, 0x60, 0x14), {}, {}, 136, 175},
      {"ten characters by their value", kEmpty, 1, "146.525001", false, newRx(0x00, 0x25, 0x65, 0x14), {}, {}, 136,
       175},
      {"visiting 512.03500 / 512.01875 keeps the receive bytes", at512, 1, nullptr, false, at512, {}, {}, 465, 521},
      {"visiting 512.01875 on the transmit side keeps its bytes", at512, 2, nullptr, false, at512, {}, {}, 465, 521},
      // Transmit column.
      {"empty transmit text, Enter: removed", kProgrammed, 2, "", true,
       rec({0x00, 0x00, 0x60, 0x44, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0x60}), {}, GridCell{3, 3}},
      {"empty transmit text, leave: nothing", kProgrammed, 2, "", false, kProgrammed, {}},
      {"refused transmit, Enter: encode tone off", kProgrammed, 2, "500", true,
       rec({0x00, 0x00, 0x60, 0x44, 0, 0, 0, 0x40, 0, 0, 0, 0, 0x60}), {Tx}, GridCell{3, 3}},
      {"refused transmit, leave: encode tone kept", kProgrammed, 2, "500", false,
       rec({0x00, 0x00, 0x60, 0x44, 0, 0, 0, 0x40, 0, 0, 0, 5, 0x60}), {Tx}},
      {"transmit in range", kProgrammed, 2, "446.0125", true,
       rec({0x00, 0x00, 0x60, 0x44, 0x50, 0x12, 0x60, 0x44, 0, 0, 0, 5, 0x60}), {}, GridCell{3, 3}},
      {"transmit before receive, Enter", kEmpty, 2, "446", true, kEmpty, {GridPrompt::RxFirst}, GridCell{4, 1}},
      {"transmit before receive, leave", kEmpty, 2, "446", false, kEmpty, {GridPrompt::RxFirst}},
      {"nothing typed on an empty channel, Enter", kEmpty, 2, "", true, kEmpty, {}, GridCell{4, 1}},
      // A clamp the codec refuses (the limits of an erased range block):
      // nothing is written, one message only.
      {"refused clamp on a new channel", kEmpty, 1, "446", true, kEmpty, {Rx}, GridCell{3, 2}, 1665, 1665},
      {"refused clamp, no copy to the transmit side", kNoTx, 1, "446", true, kNoTx, {Rx}, GridCell{3, 2}, 1665,
       1665},
      {"refused clamp on leaving", kNoTx, 1, "446", false, kNoTx, {Rx}, {}, 1665, 1665},
      {"refused transmit clamp", kProgrammed, 2, "446", true, kProgrammed, {Tx}, GridCell{3, 3}, 1665, 1665},
  };
  // Every case reuses row 3: put rewrites it under the case's limits and prompts is cleared, so
  // each case sees only its own messages.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setRange(c.low, c.high);
    put(3, c.before);
    prompts.clear();
    // A nullptr text retypes the cell's shown text, which makes a visit with no change.
    type(3, c.col, c.text ? std::string(c.text) : grid.cell(3, c.col));
    if (c.byEnter) {
      EXPECT_EQ(enter(), c.target);
    } else {
      // Leaving closes the editor whether or not the commit wrote anything.
      grid.leaveCell({3, c.col});
      EXPECT_EQ(grid.editor(), Editor::None);
    }
    EXPECT_EQ(bytes(3), hex(c.after));
    EXPECT_EQ(prompts, c.prompts);
    // Every row shows what its record holds afterwards.
    const std::array<std::string, 8> shown = lk::rowTexts(core.Radio_Data.block(3), false);
    EXPECT_EQ(row(3), std::vector<std::string>(shown.begin(), shown.end()));
  }
}
// clang-format on

TEST_F(GridModel, NewChannelByEnterShowsTheDefaultsAndOpensTheTransmitCell) {
  // Row 5 holds no channel in the initialised image, so this entry creates channel 5.
  type(5, 1, "446.00625");
  EXPECT_EQ(enter(), (GridCell{5, 2}));
  // Enter on a new channel fills both frequencies and every default: decode and encode OFF, busy
  // lock Off, High, Wide, scan Yes.
  EXPECT_EQ(row(5), (std::vector<std::string>{"446.00625", "446.00625", "OFF", "OFF", "Off", "High", "Wide", "Yes"}));
  EXPECT_EQ(grid.editor(), Editor::Text);
  EXPECT_EQ(grid.editorCell(), (GridCell{5, 2}));
  EXPECT_EQ(grid.textBoxText(), "446.00625");
  // Enter again keeps the transmit side and goes on to the decode list.
  EXPECT_EQ(enter(), (GridCell{5, 3}));
  EXPECT_EQ(grid.editor(), Editor::Combo);
  // The decode list holds 261 items and opens on OFF, since the record has no decode tone.
  EXPECT_EQ(grid.listItems().size(), 261u);
  EXPECT_EQ(grid.comboText(), "OFF");
}

// Ten characters is the most the box takes; at ten only Backspace (true) passes, and Enter on such
// text neither moves nor writes.
TEST_F(GridModel, TenCharactersTakeOnlyBackspace) {
  setRange(136, 174);
  type(1, 1, "146.52500");
  EXPECT_TRUE(grid.textKeyPasses(false));  // a tenth character still fits
  grid.setTextBoxText("146.525001");
  EXPECT_FALSE(grid.textKeyPasses(false));
  EXPECT_TRUE(grid.textKeyPasses(true));
  EXPECT_EQ(grid.textBoxEnter(), std::nullopt);
  EXPECT_EQ(bytes(1), hex(kEmpty));
  grid.setTextBoxText("  146.5250  ");  // outer blanks do not count
  EXPECT_TRUE(grid.textKeyPasses(false));
}

// Column 0 never opens an editor, and a tone column opens only when its side has a frequency,
// while the transmit text box opens even on an empty record.
TEST_F(GridModel, EditorsByColumn) {
  put(2, kNoTx);
  EXPECT_EQ(grid.Show_Cell_Editor({1, 0}), Editor::None);
  EXPECT_EQ(grid.Show_Cell_Editor({1, 3}), Editor::None);  // no receive frequency
  EXPECT_EQ(grid.Show_Cell_Editor({1, 2}), Editor::Text);  // the text box opens even so
  EXPECT_EQ(grid.textBoxText(), "");
  grid.leaveCell({1, 2});
  EXPECT_EQ(grid.Show_Cell_Editor({2, 4}), Editor::None);  // no transmit frequency, no encode tone
  EXPECT_EQ(grid.Show_Cell_Editor({2, 5}), Editor::Combo);
  EXPECT_EQ(grid.listItems(), (std::vector<std::string>{"OFF", "Carrier", "QT/DQT"}));
  EXPECT_EQ(grid.comboText(), "Off");  // the cell's text, not an item
  grid.comboTyped();                   // typing goes back to the text the list opened on
  EXPECT_EQ(grid.comboText(), "Off");
  grid.leaveCell({2, 5});
  EXPECT_EQ(grid.Show_Cell_Editor({2, 3}), Editor::Combo);
  EXPECT_EQ(grid.comboText(), "OFF");
}

TEST_F(GridModel, ListChoicesAndTheMovesOfEnter) {
  put(2, kProgrammed);
  put(16, kNoTx);
  grid.Show_Cell_Editor({2, 3});
  // Position 156 writes decode kind 1, index 51 into bytes 8 and 9 and shows D023I.
  grid.chooseItem(156);
  EXPECT_EQ(core.Radio_Data.get(2, 8), 1);
  EXPECT_EQ(core.Radio_Data.get(2, 9), 51);
  EXPECT_EQ(grid.comboText(), "D023I");
  grid.comboTyped();  // typing goes back to the last accepted text
  EXPECT_EQ(grid.comboText(), "D023I");
  EXPECT_EQ(grid.comboEnterTarget(), (GridCell{2, 4}));
  grid.leaveCell({2, 3});
  EXPECT_EQ(grid.cell(2, 3), "D023I");

  grid.Show_Cell_Editor({2, 5});
  grid.chooseItem(0);
  grid.leaveCell({2, 5});
  EXPECT_EQ(grid.cell(2, 5), "OFF");  // the list's text until the next redraw
  grid.showAllRows();
  EXPECT_EQ(grid.cell(2, 5), "Off");

  // Enter in a list moves one column right, with these exceptions: from the decode column of row
  // 16, which has no transmit side, it skips the encode column to column 5; from column 8 it goes
  // to column 1 of the next row, and on row 16 it stays on that row.
  const std::pair<GridCell, GridCell> moves[] = {
      {{2, 3}, {2, 4}}, {{16, 3}, {16, 5}}, {{2, 4}, {2, 5}}, {{2, 5}, {2, 6}},
      {{2, 6}, {2, 7}}, {{2, 7}, {2, 8}},   {{2, 8}, {3, 1}}, {{16, 8}, {16, 1}},
  };
  for (const auto& [from, to] : moves) {
    ASSERT_EQ(grid.Show_Cell_Editor(from), Editor::Combo);
    EXPECT_EQ(grid.comboEnterTarget(), to) << from.row << "," << from.col;
    grid.leaveCell(from);
  }
  // Enter in the transmit cell of an empty last row stays on row 16.
  put(16, kEmpty);
  type(16, 2, "");
  EXPECT_EQ(enter(), (GridCell{16, 1}));
}

// Showing a record that starts with 0xFF erases all of it and blanks its row.
TEST_F(GridModel, ShowingAnEmptyRecordErasesItAndClearAsksNothing) {
  put(7, rec({0xFF, 0x11, 0x22, 0x33, 0x44}));
  EXPECT_EQ(bytes(7), hex(kEmpty));
  EXPECT_EQ(row(7), std::vector<std::string>(8));
  // Busy-lock code 10 shows nothing, not the text the row had before.
  put(8, kProgrammed);
  EXPECT_EQ(grid.cell(8, 5), "Off");
  lk::Block odd = kProgrammed;
  // 0x70 in byte 12 holds a busy-lock code the list has no text for.
  odd[12] = 0x70;
  put(8, odd);
  EXPECT_EQ(grid.cell(8, 5), "");
  // Unlike an empty record, a record with an unknown code is not rewritten; only its cell is
  // blank.
  EXPECT_EQ(bytes(8), hex(odd));

  for (int ch = 1; ch <= 16; ++ch) put(ch, kProgrammed);
  type(4, 1, "450");
  // clearAll empties all 16 records, closes the open editor and drops its text without a prompt;
  // the number column stays.
  grid.clearAll();
  EXPECT_EQ(grid.editor(), Editor::None);
  EXPECT_EQ(grid.textBoxText(), "");
  for (int ch = 1; ch <= 16; ++ch) {
    EXPECT_EQ(bytes(ch), hex(kEmpty)) << ch;
    EXPECT_EQ(grid.cell(ch, 0), std::to_string(ch));
    EXPECT_EQ(grid.cell(ch, 1), "");
  }
  grid.leaveCell({4, 1});  // the typed text was dropped, not committed
  EXPECT_EQ(bytes(4), hex(kEmpty));
  EXPECT_TRUE(prompts.empty());
}

TEST_F(GridModel, AListStartsOnTheItemItsTrimmedTextNames) {
  struct Case {
    int kind, index, col;
    bool chinese;
    const char* text;  // the cell's text, which the list keeps
    int current;
  };
  // kind and index go into bytes 8 and 9, or 10 and 11 for column 4; current is the item made
  // current, -1 for none. For example, (0, 200) names no item, yet its OFF text selects item 0 in
  // English, but in Chinese, where that item reads 关, nothing matches.
  const Case cases[] = {
      {0, 8, 3, false, "   85.4    ", 8},
      {0, 0, 3, false, "OFF", 0},
      {0, 0, 3, true, "关", 0},
      {1, 51, 3, false, "D023I", 156},
      {0, 8, 4, false, "   85.4    ", 8},  // the encode list alike
      // Texts that name no item keep the list without a current item.
      {0, 200, 3, false, "   OFF      ", 0},
      {0, 200, 3, true, "   OFF      ", -1},
      // Letters match in either case: the busy-lock cell writes "Off" and
      // the scan cell "NO" where their lists hold "OFF" and "No".
      {0, 0, 5, false, "Off", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " col " + std::to_string(c.col));
    core.Lang_Chn = c.chinese ? -1 : 0;
    lk::Block b = kProgrammed;
    // Column 4 (encode) keeps its tone in bytes 10 and 11; the other list columns here read bytes
    // 8 and 9.
    const int first = c.col == 4 ? 10 : 8;
    b[static_cast<std::size_t>(first)] = static_cast<std::uint8_t>(c.kind);
    b[static_cast<std::size_t>(first + 1)] = static_cast<std::uint8_t>(c.index);
    put(1, b);
    ASSERT_EQ(grid.Show_Cell_Editor({1, c.col}), Editor::Combo);
    EXPECT_EQ(grid.comboText(), c.text);
    EXPECT_EQ(grid.comboCurrentItem(), c.current);
    grid.leaveCell({1, c.col});
  }
  lk::Block unscanned = kProgrammed;
  // Clearing the scan-add bit makes the scan cell read NO, which selects item 1, No, because
  // letters match in either case.
  unscanned[lk::kFlags] &= static_cast<std::uint8_t>(~lk::kScanAddBit);
  put(1, unscanned);
  ASSERT_EQ(grid.Show_Cell_Editor({1, 8}), Editor::Combo);
  EXPECT_EQ(grid.comboText(), "NO");
  EXPECT_EQ(grid.comboCurrentItem(), 1);
  grid.leaveCell({1, 8});
  EXPECT_EQ(grid.comboCurrentItem(), -1);  // no list open
}

// By every route shown, activation, leaving or Enter, an editor opened before the image was
// replaced closes without writing its old or typed text into the new image.
TEST_F(GridModel, AnEditorOverAReplacedImageClosesWithoutACommit) {
  const lk::Block loaded = rec({0x25, 0x06, 0x60, 0x44, 0x25, 0x06, 0x60, 0x44, 0, 8, 0, 0, 0x60});
  // Replaces the image as a load or a read does.
  auto replace = [&] {
    core.Radio_Data.setBlock(1, loaded);
    core.imageReplaced();
  };
  struct Route {
    const char* name;
    int col;
    const char* typed;  // nullptr: the cell's own text
    std::function<void()> after;
  };
  const Route routes[] = {
      {"text box, then activation", 1, nullptr, [&] { EXPECT_TRUE(grid.activate()); }},
      {"typed text, then activation", 1, "447", [&] { EXPECT_TRUE(grid.activate()); }},
      {"text box, then leaving it", 1, "447",
       [&] {
         grid.leaveCell({1, 1});
       }},
      {"text box, then Enter", 2, "447", [&] { EXPECT_EQ(grid.textBoxEnter(), std::nullopt); }},
      {"list, then activation", 3, nullptr, [&] { EXPECT_TRUE(grid.activate()); }},
      {"list, then leaving it", 3, nullptr,
       [&] {
         grid.leaveCell({1, 3});
       }},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    // 400.51250 on both sides differs from the loaded 446.00625, so a commit of the old or typed
    // text would show in the bytes.
    put(1, rec({0x50, 0x12, 0x05, 0x40, 0x50, 0x12, 0x05, 0x40, 0, 0, 0, 0, 0x60}));  // 400.51250
    grid.Show_Cell_Editor({1, route.col});
    if (route.typed) grid.setTextBoxText(route.typed);
    replace();
    route.after();
    // Each route leaves no editor open; the following leave and redraw then show the loaded record
    // unchanged.
    EXPECT_EQ(grid.editor(), Editor::None);
    grid.leaveCell({1, route.col});  // the click elsewhere that follows
    grid.showAllRows();
    EXPECT_EQ(bytes(1), hex(loaded));
    EXPECT_EQ(grid.cell(1, 1), "446.00625");
    EXPECT_EQ(grid.cell(1, 3), "   85.4    ");
  }
  EXPECT_TRUE(prompts.empty());

  // Activation over the same image keeps the editor and what was typed.
  type(2, 1, "44");
  // activate returns false when the image is unchanged and keeps the editor; over a replaced image
  // it returned true and closed the editor.
  EXPECT_FALSE(grid.activate());
  EXPECT_EQ(grid.editor(), Editor::Text);
  EXPECT_EQ(grid.textBoxText(), "44");
  // An editor opened after the replacement commits as usual.
  replace();
  // The replacement has already been handled, so this editor's text commits normally and row 1
  // shows 446.50000.
  type(1, 1, "446.5");
  grid.leaveCell({1, 1});
  EXPECT_EQ(grid.cell(1, 1), "446.50000");
}

}  // namespace
