// The link engine against the simulated radio on the virtual clock: whole
// transfers, their faults, chunking, timings and the window events.
#include <gtest/gtest.h>

#include <functional>

#include "lk-t5/link/link_frames.h"
#include "lk-t5/link/link_texts.h"
#include "tests/lk-t5/link/link_rig.h"

namespace {

using lk::LinkKind;
using lk::LinkTimer;
using lk5sim::Bytes;
using lk5sim::Fault;
using lk5sim::Stage;
using lk5test::kMs;
using lk5test::Rig;
using lk5test::Window;

// Microseconds one byte takes on the line at 960 bytes per second, about 1041.7 µs; the timing
// floors below multiply byte counts by it.
constexpr double kByteUs = 1e6 / 960.0;

// The Entry_Frame bytes as a Bytes vector, so they compare directly with the writes the line
// records.
Bytes entry() { return Bytes(lk::Entry_Frame.begin(), lk::Entry_Frame.end()); }

// Copies block b out as Bytes so that blocks of the image and of the simulated radio compare with
// ==.
Bytes imageBlock(const lk::RadioImage& image, int b) {
  auto blk = image.block(b);
  return Bytes(blk.begin(), blk.end());
}

Bytes radioBlock(const lk5sim::RadioCore& radio, int b) {
  auto blk = radio.block(b);
  return Bytes(blk.begin(), blk.end());
}

// Takes a by value, appends b and returns it, so a block header and the block's data can form one
// expected write.
Bytes cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The exact writes of a clean read, in order: the entry frame, 06 03, the first block request led
// by 06 in the same write, then for blocks 1 to 63 a lone 06 followed by that block's request, and
// a final 06: 2 + 1 + 126 + 1 = 130 writes.
std::vector<Bytes> expectedReadWrites() {
  std::vector<Bytes> w{entry(), {0x06, 0x03}, {0x06, 0x52, 0x00, 0x00, 0x10}};
  for (int b = 1; b < 64; ++b) {
    // blockAddress gives the hi and lo bytes each request carries; block 0's are the 0x00 0x00
    // written out in the first request above.
    auto a = lk::blockAddress(b);
    w.push_back({0x06});
    w.push_back({0x52, a.hi, a.lo, 0x10});
  }
  w.push_back({0x06});
  return w;
}

// The exact writes of a clean write of the first `blocks` blocks: the entry frame, block 0's
// header and data led by 06 in one write, each further block's header and data in one write, then
// 0x45 alone. With 63 blocks, block 63 is not sent.
std::vector<Bytes> expectedWriteWrites(const lk::RadioImage& image, int blocks) {
  std::vector<Bytes> w{entry(), cat({0x06, 0x57, 0x00, 0x00, 0x10}, imageBlock(image, 0))};
  for (int b = 1; b < blocks; ++b) {
    auto a = lk::blockAddress(b);
    w.push_back(cat({0x57, a.hi, a.lo, 0x10}, imageBlock(image, b)));
  }
  w.push_back({0x45});
  return w;
}

// True when blocks first to last, both inclusive, match between the image and the radio's memory;
// it stops at the first block that differs.
bool imageHoldsRadio(const lk::RadioImage& image, const lk5sim::RadioCore& radio, int first, int last) {
  for (int b = first; b <= last; ++b) {
    if (imageBlock(image, b) != radioBlock(radio, b)) return false;
  }
  return true;
}

// An image distinct from the radio's memory in every block sent.
void fillImage(lk::RadioImage& image) {
  // The value (b * 16 + i) * 7 + 3 is cut to a byte: block 0 byte 0 gets 3, block 1 byte 0 gets
  // 115, block 2 byte 0 gets 227, block 3 byte 0 gets 339 - 256 = 83.
  for (int b = 0; b < 64; ++b)
    for (int i = 0; i < 16; ++i) image.set(b, i, static_cast<std::uint8_t>((b * 16 + i) * 7 + 3));
}

// The engine has stopped: window closed, or idle without a running attempt
// and without a pending close.
bool settled(Window& w) {
  auto& e = w.engine();
  return w.view.closed || (!e.busy() && !e.linkDone() && !e.timerRunning(LinkTimer::Timer1) &&
                           !e.timerRunning(LinkTimer::Timer2) && !e.timerRunning(LinkTimer::Timer3));
}

// ---- whole transfers ----------------------------------------------------------

TEST(LinkRead, ReadsTheRadioIntoBlocks0To63AndCloses) {
  Rig rig;
  // Bytes outside the read range, in blocks 253 and 64, are set so the loop below can show the
  // read leaves blocks 64 to 255 as they were.
  rig.core.Radio_Data.set(253, 0, 0x42);
  rig.core.Radio_Data.set(64, 5, 0x17);
  const lk::RadioImage before = rig.core.Radio_Data;
  auto w = rig.open(LinkKind::Read);
  w->engine().Command_Start();
  ASSERT_TRUE(rig.runUntil([&] { return w->view.closed; }));

  EXPECT_TRUE(imageHoldsRadio(rig.core.Radio_Data, rig.radio, 0, 63));
  for (int b = 64; b < 256; ++b) EXPECT_EQ(imageBlock(rig.core.Radio_Data, b), imageBlock(before, b)) << b;
  EXPECT_EQ(rig.line.programWrites(), expectedReadWrites());

  std::vector<int> progress{0};
  // The bar moves to (n + 1) * 100 / 65 after reply n, in integer division: n = 1 gives 200 / 65 =
  // 3 and n = 63 gives 6400 / 65 = 98; the 100 is pushed only on completion.
  for (int n = 1; n <= 63; ++n) progress.push_back((n + 1) * 100 / 65);
  progress.push_back(100);
  EXPECT_EQ(w->view.progress, progress);
  EXPECT_EQ(progress[1], 3);
  EXPECT_EQ(progress[63], 98);

  std::vector<std::string> labels{"Connecting with transceiver. "};
  // One label per reply after the first, numbered 2 to 64, between the connecting and the done
  // texts.
  for (int n = 2; n <= 64; ++n) labels.push_back("Reading " + std::to_string(n) + " Data Block");
  labels.push_back("Read Data in gear. ");
  EXPECT_EQ(w->view.labels, labels);

  EXPECT_TRUE(w->view.messages.empty());
  EXPECT_FALSE(rig.line.held());
  EXPECT_TRUE(rig.radio.violations().empty());
  const auto lastWrite = rig.line.transcript().back().atUs;
  // The window must close no later than 200 ms after the final write on the line.
  EXPECT_LE(w->view.closedAtUs - lastWrite, 200 * kMs);
}

TEST(LinkRead, ChineseTexts) {
  Rig rig;
  // Lang_Chn set to -1 switches the labels to the Chinese texts checked below.
  rig.core.Lang_Chn = -1;
  auto w = rig.open(LinkKind::Read);
  w->engine().Command_Start();
  ASSERT_TRUE(rig.runUntil([&] { return w->view.closed; }));
  EXPECT_EQ(w->view.labels.front(), "正在与对讲机联络 ！");
  EXPECT_EQ(w->view.labels[1], "正在读取 2 数据块");
  EXPECT_EQ(w->view.labels.back(), "数据读出正常 ！");
}

class LinkWrite : public ::testing::TestWithParam<int> {};

TEST_P(LinkWrite, WritesThePreparedImageAndEndsWith45) {
  // The number of blocks sent, 63 or 64 as instantiated below.
  const int blocks = GetParam();
  Rig rig;
  fillImage(rig.core.Radio_Data);
  // Channel 1: receive 404.00000 MHz, no transmit frequency: window flag 01.
  rig.core.Radio_Data.setBlock(1, {0x00, 0x00, 0x40, 0x40, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0x60, 0x77, 0xFF, 0xFF});
  rig.core.Band_Index = 3;
  // Only a tuning block marked as changed makes the write send block 63 as well, 64 blocks in all;
  // in both cases the flag reads 0 afterwards.
  rig.core.Txp_Block_Changed = blocks == 64 ? 1 : 0;
  // Kept so that the 63-block case can show block 63 in the radio was left alone.
  const auto radioBlock63 = radioBlock(rig.radio, 63);
  auto w = rig.open(LinkKind::Write);
  w->engine().Command_Start();
  ASSERT_TRUE(rig.runUntil([&] { return w->view.closed; }));

  // The preparation.
  const Bytes ident = imageBlock(rig.core.Radio_Data, 61);
  // The preparation puts the five identification bytes and 0x03 into the first six bytes of block
  // 61 before anything is sent; a password, if any, follows at bytes 6 to 11, as storePassword
  // writes it.
  EXPECT_EQ(Bytes(ident.begin(), ident.begin() + 6), (Bytes{0x4C, 0x4B, 0x35, 0x30, 0x38, 0x03}));
  // Byte 13 of block 1, set to 0x77 above, has been rewritten to 0x01 by the preparation.
  EXPECT_EQ(rig.core.Radio_Data.get(1, 13), 0x01);

  EXPECT_EQ(rig.line.programWrites(), expectedWriteWrites(rig.core.Radio_Data, blocks));
  EXPECT_TRUE(imageHoldsRadio(rig.core.Radio_Data, rig.radio, 0, blocks - 1));
  if (blocks == 63) {
    EXPECT_EQ(radioBlock(rig.radio, 63), radioBlock63);
  }
  EXPECT_EQ(rig.radio.count(lk5sim::TokenKind::End), 1);
  EXPECT_EQ(rig.core.Txp_Block_Changed, 0);

  std::vector<int> progress{0};
  // Progress after n blocks is n * 100 / blocks, with no 100 pushed at the end: with 63 blocks the
  // last step is 6200 / 63 = 98, with 64 it is 6300 / 64 = 98, as the next check requires.
  for (int n = 1; n < blocks; ++n) progress.push_back(n * 100 / blocks);
  EXPECT_EQ(w->view.progress, progress);
  EXPECT_EQ(w->view.progress.back(), 98);
  std::vector<std::string> labels{"Connecting with transceiver. "};
  // Labels number the blocks from 0 to blocks - 2, with two spaces on each side of the number,
  // then the completion text.
  for (int n = 1; n < blocks; ++n) labels.push_back("Writing  " + std::to_string(n - 1) + "  Data Block");
  labels.push_back("Complete writing Data ");
  EXPECT_EQ(w->view.labels, labels);

  EXPECT_FALSE(rig.line.held());
  EXPECT_TRUE(rig.radio.violations().empty());
  // Unlike the read's upper bound of 200 ms, a write closes exactly 500 ms after its final write.
  EXPECT_EQ(w->view.closedAtUs - rig.line.transcript().back().atUs, 500 * kMs);
}

INSTANTIATE_TEST_SUITE_P(Blocks, LinkWrite, ::testing::Values(63, 64));

TEST(LinkTxp, LinksTakesTheTuningAndSendsEveryBarChange) {
  Rig rig;
  // Block 63 starts with bytes 0 to 2 at 0xFF and bytes 3 to 15 at 0x33 to 0x3F, so the tail of
  // every power frame below is known in advance.
  for (int i = 0; i < 16; ++i) rig.core.Radio_Data.set(63, i, i < 3 ? 0xFF : static_cast<std::uint8_t>(0x30 + i));
  rig.core.Txp_Block_Changed = 1;
  auto w = rig.open(LinkKind::Txp);
  auto& e = w->engine();

  // Before any reply: both bars at 255, byte 2 set by the high bar.
  EXPECT_EQ(e.lowPower(), 255);
  EXPECT_EQ(e.highPower(), 255);
  EXPECT_EQ(rig.core.Radio_Data.get(63, 2), 1);

  // Waits up to 2000 ms of virtual time for the link and for the engine to be idle again.
  ASSERT_TRUE(rig.runUntil([&] { return e.linked() && !e.busy(); }, 2000 * kMs));
  // The tuning from the radio's reply lands in block 63 bytes 0 and 1 and on both bars; 80 and 154
  // are the 0x50 and 0x9A of the frame checked below.
  EXPECT_EQ(rig.core.Radio_Data.get(63, 0), 80);
  EXPECT_EQ(rig.core.Radio_Data.get(63, 1), 154);
  EXPECT_EQ(w->view.low.back(), 80);
  EXPECT_EQ(w->view.high.back(), 154);
  EXPECT_EQ(rig.core.Txp_Block_Changed, 0);
  // Appends block 63 bytes 3 to 15 to a frame head, since every power frame carries the rest of
  // the block unchanged.
  auto tail = [&](Bytes head) {
    for (int i = 3; i < 16; ++i) head.push_back(static_cast<std::uint8_t>(0x30 + i));
    return head;
  };
  // Two writes by then; the second is the power frame sent once the link is up.
  ASSERT_EQ(rig.line.programWrites().size(), 2u);
  // The frame head: 06, 0x67, 0x03, 0xF0, 0x10, then the low bar, the high bar and byte 2 of block
  // 63.
  EXPECT_EQ(rig.line.programWrites()[1], tail({0x06, 0x67, 0x03, 0xF0, 0x10, 0x50, 0x9A, 0x01}));

  // Moving the low bar to 81 sends 0x51 and turns the last head byte to 00; moving the high bar to
  // 100 (0x64) below turns it back to 01, so that byte follows the bar moved last.
  e.HScroll_L_Change(81);
  rig.runFor(100 * kMs);
  EXPECT_EQ(rig.line.programWrites().back(), tail({0x06, 0x67, 0x03, 0xF0, 0x10, 0x51, 0x9A, 0x00}));
  e.HScroll_H_Change(100);
  rig.runFor(100 * kMs);
  EXPECT_EQ(rig.line.programWrites().back(), tail({0x06, 0x67, 0x03, 0xF0, 0x10, 0x51, 0x64, 0x01}));
  // The image's block 63 and the radio's agree after both changes, so each frame reached the
  // radio.
  EXPECT_EQ(imageBlock(rig.core.Radio_Data, 63), radioBlock(rig.radio, 63));

  // Linked and acknowledged: the 500 ms checks keep the window open.
  rig.runFor(3000 * kMs);
  EXPECT_FALSE(w->view.closed);

  // Close sends 0x62 and releases the line before it returns, as the checks right after run no
  // clock; the radio only counts the Exit once the bytes arrive, hence the 100 ms run.
  e.Command_Close();
  EXPECT_TRUE(w->view.closed);
  EXPECT_EQ(rig.line.programWrites().back(), Bytes{0x62});
  EXPECT_FALSE(rig.line.held());
  rig.runFor(100 * kMs);
  EXPECT_EQ(rig.radio.count(lk5sim::TokenKind::Exit), 1);
  EXPECT_TRUE(rig.radio.violations().empty());
}

TEST(LinkTxp, ClosingByTheCloseBoxSendsNothing) {
  Rig rig;
  auto w = rig.open(LinkKind::Txp);
  ASSERT_TRUE(rig.runUntil([&] { return w->engine().linked() && !w->engine().busy(); }, 2000 * kMs));
  const auto writes = rig.line.programWrites().size();
  // The window is destroyed instead of closed by Command_Close: over the next 2000 ms nothing more
  // is written, not even 0x62, and the line is released.
  w.reset();  // the window is destroyed
  rig.runFor(2000 * kMs);
  EXPECT_EQ(rig.line.programWrites().size(), writes);
  EXPECT_FALSE(rig.line.held());
}

// ---- faults ---------------------------------------------------------------------

enum class Outcome {
  Completed,             // read or write done, window closed
  LinkFailure,           // four attempts, then the failure box
  PasswordRefused,       // "PassWord Error, Reading Stop", no retry
  PortError,             // a retry cannot open the port
  TxpClosedWithExit,     // test window closed with 62 sent
  TxpClosedWithoutExit,  // test window closed, no 62
  TxpLinked,             // test window linked and acknowledged
};

// One row of the fault table: the transfer kind, the faults given to the simulated radio, the
// expected end and, optionally, how many entry frames it takes.
struct FaultCase {
  const char* name;
  LinkKind kind;
  std::vector<Fault> faults;
  Outcome outcome;
  int entries = 0;  // Entry frames expected, 0: not checked
  // Runs on the fresh rig before the faults are added and before the image snapshot, so its
  // changes count as the starting state.
  std::function<void(Rig&)> setup = {};
};

// Sets times to -1; the rows use it where the fault must hold over every attempt, as in the link
// failures with four entry frames, and leave it out where a retry must get past the fault, as in
// the _once rows.
Fault always(Fault f) {
  f.times = -1;
  return f;
}

// A reply of `length` bytes of 0x11 with the five identification bytes starting at offset k, cut
// at the end: withIdentAt(3, 9) fills bytes 3 to 7 and leaves 0 to 2 and 8 at 0x11; withIdentAt(6,
// 12) fills 6 to 10.
Bytes withIdentAt(int k, std::size_t length) {
  Bytes b(length, 0x11);
  const Bytes ident{0x4C, 0x4B, 0x35, 0x30, 0x38};
  for (std::size_t i = 0; i < ident.size() && k + i < length; ++i) b[static_cast<std::size_t>(k) + i] = ident[i];
  return b;
}

// The image's password sits in bytes 6 to 11 of block 61, right after the six bytes the
// preparation writes.
void storePassword(Rig& rig, std::array<std::uint8_t, 6> p) {
  for (int i = 0; i < 6; ++i) rig.core.Radio_Data.set(61, 6 + i, p[static_cast<std::size_t>(i)]);
}

// Used only in failure messages; any kind other than Read and Write prints as test.
std::string toString(LinkKind k) { return k == LinkKind::Read ? "read" : k == LinkKind::Write ? "write" : "test"; }

class LinkFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(LinkFaults, EndsWithTheOutcomeOfItsRow) {
  const FaultCase& c = GetParam();
  Rig rig;
  // A write needs an image unlike the radio's memory, so that the imageHoldsRadio check shows the
  // bytes really arrived.
  if (c.kind == LinkKind::Write) fillImage(rig.core.Radio_Data);
  if (c.setup) c.setup(rig);
  for (const auto& f : c.faults) rig.radio.addFault(f);
  const lk::RadioImage before = rig.core.Radio_Data;

  auto w = rig.open(c.kind);
  auto& e = w->engine();
  // The test window links as soon as it opens, so only read and write windows are started.
  if (c.kind != LinkKind::Txp) e.Command_Start();
  // A linked test window is not expected to settle, so that row runs a fixed 3000 ms; every other
  // row waits until the engine stops, and a test window must also have closed.
  if (c.outcome == Outcome::TxpLinked) {
    rig.runFor(3000 * kMs);
  } else {
    ASSERT_TRUE(rig.runUntil([&] { return settled(*w) && (c.kind != LinkKind::Txp || w->view.closed); }));
  }
  const auto& m = w->view.messages;
  const auto entries = lk5test::entryTimes(rig.line);
  if (c.entries) {
    EXPECT_EQ(static_cast<int>(entries.size()), c.entries);
  }
  // Only a linked test window may still hold the line; every other end must have released it.
  EXPECT_EQ(rig.line.held(), c.outcome == Outcome::TxpLinked);

  switch (c.outcome) {
    case Outcome::Completed:
      EXPECT_TRUE(w->view.closed);
      EXPECT_TRUE(m.empty());
      if (c.kind == LinkKind::Read) {
        EXPECT_TRUE(imageHoldsRadio(rig.core.Radio_Data, rig.radio, 0, 63));
      } else {
        // Only blocks 0 to 62 are compared, matching the 63 written blocks checked below.
        EXPECT_TRUE(imageHoldsRadio(rig.core.Radio_Data, rig.radio, 0, 62));
        EXPECT_EQ(rig.radio.count(lk5sim::TokenKind::End), 1);
        // The successful attempt wrote every block once, in order.
        const auto& written = rig.radio.writtenBlocks();
        // Failed attempts may have written some blocks already; only the last 63 written blocks
        // must be 0 to 62 in order.
        ASSERT_GE(written.size(), 63u);
        std::vector<int> last(written.end() - 63, written.end());
        std::vector<int> all(63);
        for (int b = 0; b < 63; ++b) all[static_cast<std::size_t>(b)] = b;
        EXPECT_EQ(last, all);
      }
      break;
    case Outcome::LinkFailure:
      // A link failure leaves the window open with the bar back at 0 and the fault label, after
      // exactly four entry frames.
      EXPECT_FALSE(w->view.closed);
      ASSERT_EQ(m.size(), 1u);
      EXPECT_EQ(m[0].title, "Operate prompt");
      EXPECT_EQ(m[0].text, "Fail connect with transceiver.");
      EXPECT_EQ(w->view.progress.back(), 0);
      EXPECT_EQ(w->view.labels.back(), "Communication fault.");
      EXPECT_EQ(entries.size(), 4u);
      if (c.kind == LinkKind::Read) {
        EXPECT_EQ(rig.core.Radio_Data, before);
      }
      EXPECT_EQ(rig.radio.count(lk5sim::TokenKind::End), 0);
      break;
    case Outcome::PasswordRefused:
      ASSERT_EQ(m.size(), 1u);
      EXPECT_EQ(m[0].title, "Operate Prompt");
      EXPECT_EQ(m[0].text, "PassWord Error, Reading Stop");
      EXPECT_EQ(entries.size(), 1u);
      // The last write is the 06 03 sent after the handshake: a refused password ends the read
      // before any block request, with no retry.
      EXPECT_EQ(rig.line.programWrites().back(), (Bytes{0x06, 0x03}));
      EXPECT_EQ(rig.core.Radio_Data, before);
      EXPECT_FALSE(w->view.closed);
      break;
    case Outcome::PortError:
      ASSERT_EQ(m.size(), 1u);
      EXPECT_EQ(m[0].text, "Communication port is error, please setting right communication port . ！");
      // Port_Error reads -1 after a port error; the port test below shows it returns to 0 after a
      // good opening.
      EXPECT_EQ(rig.core.Port_Error, -1);
      EXPECT_FALSE(e.busy());
      EXPECT_FALSE(w->view.closed);
      if (c.kind == LinkKind::Read) {
        EXPECT_EQ(rig.core.Radio_Data, before);
      }
      EXPECT_EQ(rig.radio.count(lk5sim::TokenKind::End), 0);
      break;
    case Outcome::TxpClosedWithExit:
      EXPECT_TRUE(w->view.closed);
      EXPECT_TRUE(m.empty());
      EXPECT_EQ(rig.line.programWrites().back(), Bytes{0x62});
      break;
    case Outcome::TxpClosedWithoutExit:
      EXPECT_TRUE(w->view.closed);
      EXPECT_TRUE(m.empty());
      EXPECT_NE(rig.line.programWrites().back(), Bytes{0x62});
      break;
    case Outcome::TxpLinked:
      EXPECT_FALSE(w->view.closed);
      EXPECT_TRUE(e.linked());
      EXPECT_FALSE(e.busy());
      break;
  }
}

const Bytes kFF6{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, LinkFaults,
    ::testing::Values(
        // handshake
        FaultCase{"read_silent", LinkKind::Read, {always(Fault::silence(Stage::Handshake))}, Outcome::LinkFailure, 4},
        FaultCase{"write_silent", LinkKind::Write, {always(Fault::silence(Stage::Handshake))}, Outcome::LinkFailure, 4},
        FaultCase{"read_wrong_ident", LinkKind::Read,
                  {always(Fault::replaceWith(Stage::Handshake, {0x4C, 0x4B, 0x35, 0x30, 0x39, 3, 0x50, 0x9A, 0}))},
                  Outcome::LinkFailure, 4},
        FaultCase{"read_ident_cut_at_offset_5", LinkKind::Read,
                  {always(Fault::replaceWith(Stage::Handshake, withIdentAt(5, 10)))}, Outcome::LinkFailure, 4},
        FaultCase{"write_eight_bytes", LinkKind::Write, {always(Fault::shortReply(Stage::Handshake, 8))},
                  Outcome::LinkFailure, 4},
        FaultCase{"read_ident_at_3", LinkKind::Read, {always(Fault::replaceWith(Stage::Handshake, withIdentAt(3, 9)))},
                  Outcome::Completed, 1},
        FaultCase{"write_ident_at_4", LinkKind::Write, {always(Fault::replaceWith(Stage::Handshake, withIdentAt(4, 9)))},
                  Outcome::Completed, 1},
        FaultCase{"read_12_bytes_ident_at_6", LinkKind::Read,
                  {always(Fault::replaceWith(Stage::Handshake, withIdentAt(6, 12)))}, Outcome::LinkFailure, 4},
        // Six late FF bytes must not pass as "no password" for a radio whose
        // password differs from the image's.
        FaultCase{"read_late_handshake_bytes", LinkKind::Read,
                  {Fault::lateBytes(Stage::Handshake, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 2 * kMs)},
                  Outcome::PasswordRefused, 1,
                  [](Rig& r) {
                    // The image holds 9s while the radio's password is 1 to 6, so only the six
                    // late FF bytes after the handshake could let this read through.
                    storePassword(r, {9, 9, 9, 9, 9, 9});
                    r.radio.setPassword({1, 2, 3, 4, 5, 6});
                  }},
        FaultCase{"read_late_handshake_bytes_then_password", LinkKind::Read,
                  {Fault::lateBytes(Stage::Handshake, {0x00, 0x01}, 2 * kMs)}, Outcome::Completed, 1,
                  [](Rig& r) {
                    // Image and radio share the password, so the late 00 01 after the handshake
                    // must neither refuse the read nor cost a retry.
                    storePassword(r, {1, 2, 3, 4, 5, 6});
                    r.radio.setPassword({1, 2, 3, 4, 5, 6});
                  }},
        FaultCase{"write_late_ack_after_handshake", LinkKind::Write,
                  {Fault::lateBytes(Stage::Handshake, {0x06}, 2 * kMs)}, Outcome::Completed, 1},
        // password
        FaultCase{"password_none_at_0", LinkKind::Read,
                  {Fault::replaceWith(Stage::Password, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00})},
                  Outcome::Completed, 1, [](Rig& r) { storePassword(r, {1, 2, 3, 4, 5, 6}); }},
        FaultCase{"password_stored_at_0", LinkKind::Read, {Fault::replaceWith(Stage::Password, {1, 2, 3, 4, 5, 6, 0})},
                  Outcome::Completed, 1, [](Rig& r) { storePassword(r, {1, 2, 3, 4, 5, 6}); }},
        FaultCase{"password_stored_at_1", LinkKind::Read, {}, Outcome::Completed, 1,
                  [](Rig& r) {
                    // Both sides agree and no fault is added, so the read completes at its first
                    // entry frame.
                    storePassword(r, {1, 2, 3, 4, 5, 6});
                    r.radio.setPassword({1, 2, 3, 4, 5, 6});
                  }},
        FaultCase{"password_only_in_the_padding", LinkKind::Read,
                  {Fault::replaceWith(Stage::Password, {0, 0, 1, 2, 3, 4, 5})}, Outcome::PasswordRefused, 1,
                  [](Rig& r) { storePassword(r, {1, 2, 3, 4, 5, 0}); }},
        FaultCase{"password_radio_has_one_image_none", LinkKind::Read, {}, Outcome::PasswordRefused, 1,
                  [](Rig& r) { r.radio.setPassword({1, 2, 3, 4, 5, 6}); }},
        FaultCase{"password_short_once", LinkKind::Read, {Fault::shortReply(Stage::Password, 6)}, Outcome::Completed,
                  2},
        // block replies
        FaultCase{"read_short_block_40_once", LinkKind::Read, {Fault::shortReply(Stage::Read, 20, 40)},
                  Outcome::Completed, 2},
        FaultCase{"read_long_block_10_late_byte", LinkKind::Read, {Fault::lateBytes(Stage::Read, {0x77}, 3 * kMs, 10)},
                  Outcome::Completed, 1},
        FaultCase{"read_long_block_10_at_once", LinkKind::Read, {Fault::extra(Stage::Read, {0x77}, 10)},
                  Outcome::Completed, 1},
        FaultCase{"read_block_5_late_once", LinkKind::Read, {Fault::delayed(Stage::Read, 1100 * kMs, 5)},
                  Outcome::Completed, 2},
        FaultCase{"read_disconnect_at_block_30", LinkKind::Read, {Fault::cable(Stage::Read, 30)}, Outcome::PortError,
                  1},
        // write acknowledgements
        FaultCase{"write_ack_missing_at_10_once", LinkKind::Write, {Fault::silence(Stage::Write, 10)},
                  Outcome::Completed, 2},
        FaultCase{"write_nak_at_10_once", LinkKind::Write, {Fault::replaceWith(Stage::Write, {0x15}, 10)},
                  Outcome::Completed, 2},
        FaultCase{"write_garbage_for_last_ack_once", LinkKind::Write, {Fault::replaceWith(Stage::Write, {0x33}, 62)},
                  Outcome::Completed, 2},
        FaultCase{"write_garbage_before_each_ack", LinkKind::Write,
                  {always(Fault::replaceWith(Stage::Write, {0x15, 0x33, 0x06}))}, Outcome::Completed, 1},
        FaultCase{"write_duplicate_acks", LinkKind::Write, {always(Fault::extra(Stage::Write, {0x06}))},
                  Outcome::Completed, 1},
        FaultCase{"write_ack_late_once", LinkKind::Write, {Fault::delayed(Stage::Write, 1100 * kMs, 3)},
                  Outcome::Completed, 2},
        FaultCase{"write_disconnect_at_block_20", LinkKind::Write, {Fault::cable(Stage::Write, 20)},
                  Outcome::PortError, 1},
        // test mode
        FaultCase{"txp_silent", LinkKind::Txp, {always(Fault::silence(Stage::Handshake))}, Outcome::TxpClosedWithExit},
        FaultCase{"txp_ident_at_2", LinkKind::Txp, {always(Fault::replaceWith(Stage::Handshake, withIdentAt(2, 9)))},
                  Outcome::TxpClosedWithExit},
        FaultCase{"txp_ident_at_1", LinkKind::Txp, {always(Fault::replaceWith(Stage::Handshake, withIdentAt(1, 9)))},
                  Outcome::TxpLinked},
        FaultCase{"txp_power_not_acked", LinkKind::Txp, {always(Fault::silence(Stage::Power))},
                  Outcome::TxpClosedWithoutExit},
        FaultCase{"txp_power_nak", LinkKind::Txp, {always(Fault::replaceWith(Stage::Power, {0x15}))},
                  Outcome::TxpClosedWithoutExit},
        FaultCase{"txp_disconnect", LinkKind::Txp, {Fault::cable(Stage::Power)}, Outcome::TxpClosedWithoutExit},
        FaultCase{"txp_duplicate_ack", LinkKind::Txp, {always(Fault::extra(Stage::Power, {0x06}))},
                  Outcome::TxpLinked}),
    [](const ::testing::TestParamInfo<FaultCase>& param) { return std::string(param.param.name); });
// clang-format on

TEST(LinkTxp, IdentAtOffset1TakesTheTuningFromReplyBytes7And8) {
  Rig rig;
  // With the identification at offset 1 it takes bytes 1 to 5; bytes 7 and 8 carry the tuning, set
  // to 0x21 and 0x43 so they can be traced into block 63.
  Bytes reply = withIdentAt(1, 9);
  reply[7] = 0x21;
  reply[8] = 0x43;
  rig.radio.addFault(always(Fault::replaceWith(Stage::Handshake, reply)));
  auto w = rig.open(LinkKind::Txp);
  ASSERT_TRUE(rig.runUntil([&] { return w->engine().linked(); }, 2000 * kMs));
  EXPECT_EQ(rig.core.Radio_Data.get(63, 0), 0x21);
  EXPECT_EQ(rig.core.Radio_Data.get(63, 1), 0x43);
}

TEST(LinkTxp, SilentRadioClosesTheWindowAtTheFirstCheck) {
  Rig rig;
  rig.radio.addFault(always(Fault::silence(Stage::Handshake)));
  auto w = rig.open(LinkKind::Txp);
  ASSERT_TRUE(rig.runUntil([&] { return w->view.closed; }, 5000 * kMs));
  // A silent radio closes the window at the first check, 500 ms on the virtual clock, and 0x62 is
  // still sent.
  EXPECT_EQ(w->view.closedAtUs, 500 * kMs);
  EXPECT_EQ(rig.line.programWrites().back(), Bytes{0x62});
}

TEST(LinkTxp, UnacknowledgedFrameClosesAtTheNextCheckAfterTheTimeOut) {
  Rig rig;
  rig.radio.addFault(always(Fault::silence(Stage::Power)));
  auto w = rig.open(LinkKind::Txp);
  ASSERT_TRUE(rig.runUntil([&] { return w->view.closed; }, 5000 * kMs));
  // The power frame goes out about 48 ms after the load, its time-out ends
  // 1000 ms later, and the check at 1500 ms closes the window.
  EXPECT_EQ(w->view.closedAtUs, 1500 * kMs);
}

// ---- chunking ---------------------------------------------------------------------

struct Result {
  // Everything a transfer leaves behind that must not depend on how the line splits bytes; the
  // defaulted == compares all five fields.
  std::vector<Bytes> writes;
  lk::RadioImage image;
  std::vector<int> progress;
  std::vector<std::string> labels;
  // The radio's memory for addresses 0 to 1023, that is 64 blocks of 16 bytes.
  std::array<std::uint8_t, 1024> radio{};
  bool operator==(const Result&) const = default;
};

// Each call builds its own Rig, so runs share no state and compare only through the returned
// Result; EXPECT_TRUE stands where ASSERT_TRUE would need a void function.
Result runWith(LinkKind kind, const lk5sim::LineOptions& options, const std::vector<Fault>& faults) {
  Rig rig;
  rig.line.options = options;
  if (kind == LinkKind::Write) fillImage(rig.core.Radio_Data);
  for (const auto& f : faults) rig.radio.addFault(f);
  auto w = rig.open(kind);
  w->engine().Command_Start();
  EXPECT_TRUE(rig.runUntil([&] { return w->view.closed; }));
  Result r{rig.line.programWrites(), rig.core.Radio_Data, w->view.progress, w->view.labels, {}};
  for (int a = 0; a < 1024; ++a) r.radio[static_cast<std::size_t>(a)] = rig.radio.memory(a);
  return r;
}

TEST(LinkChunking, ResultDoesNotDependOnHowBytesAreSplit) {
  const std::vector<std::pair<LinkKind, std::vector<Fault>>> runs = {
      {LinkKind::Read, {}},
      {LinkKind::Write, {}},
      {LinkKind::Read, {always(Fault::extra(Stage::Read, {0x77}))}},
      {LinkKind::Read, {Fault::lateBytes(Stage::Handshake, {0x01, 0x02}, 1 * kMs)}},
      {LinkKind::Write, {always(Fault::extra(Stage::Write, {0x06}))}},
      {LinkKind::Write, {Fault::extra(Stage::Handshake, {0x06, 0x06})}},
      {LinkKind::Write, {always(Fault::replaceWith(Stage::Write, {0x15, 0x33, 0x06}))}},
  };
  for (const auto& [kind, faults] : runs) {
    // The default line options give the baseline that each variant must reproduce exactly.
    const Result base = runWith(kind, {}, faults);
    std::vector<lk5sim::LineOptions> variants;
    // Twelve variants per run: whole packets, splits at 1, 5, 8 and 20 bytes, random chunking with
    // seeds 1 to 6, and unpaced whole packets.
    lk5sim::LineOptions o;
    o.chunking = lk5sim::Chunking::Whole;
    variants.push_back(o);
    for (int cut : {1, 5, 8, 20}) {
      o.chunking = lk5sim::Chunking::SplitAt;
      o.splitAt = cut;
      variants.push_back(o);
    }
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
      o.chunking = lk5sim::Chunking::Random;
      o.seed = seed;
      variants.push_back(o);
    }
    // Reset so that the seed and split point left by the loops do not carry into the unpaced
    // variant.
    o = {};
    o.paced = false;
    o.chunking = lk5sim::Chunking::Whole;
    variants.push_back(o);
    for (std::size_t v = 0; v < variants.size(); ++v) {
      EXPECT_EQ(runWith(kind, variants[v], faults), base) << toString(kind) << " variant " << v;
    }
  }
}

// ---- timings ----------------------------------------------------------------------

TEST(LinkTimings, NoRadioRetriesThreeTimesThenReportsAt24060Ms) {
  Rig rig;
  rig.radio.addFault(always(Fault::silence(Stage::Handshake)));
  auto w = rig.open(LinkKind::Read);
  w->engine().Command_Start();
  ASSERT_TRUE(rig.runUntil([&] { return !w->view.messages.empty(); }));
  // The first entry frame goes out 15 ms after Start and each further one 6015 ms after the last;
  // the box comes 6000 ms after the fourth, at 18060 + 6000 = 24060 ms.
  EXPECT_EQ(lk5test::entryTimes(rig.line), (std::vector<std::int64_t>{15 * kMs, 6030 * kMs, 12045 * kMs, 18060 * kMs}));
  EXPECT_EQ(w->view.messages[0].atUs, 24060 * kMs);
  // The port is closed 1000 ms after each Entry_Frame.
  const auto& ev = rig.line.portEvents();
  std::vector<std::int64_t> closes;
  for (const auto& e : ev) {
    if (!e.open) closes.push_back(e.atUs);
  }
  // Each close is 1000 ms after its entry frame, 15 + 1000 = 1015 ms and so on, and the next entry
  // frame follows a close by 5015 ms.
  EXPECT_EQ(closes, (std::vector<std::int64_t>{1015 * kMs, 7030 * kMs, 13045 * kMs, 19060 * kMs}));
}

TEST(LinkTimings, StartDuringTheRetryPauseKeepsItsOwnTimeOut) {
  Rig rig;
  rig.radio.addFault(always(Fault::silence(Stage::Handshake)));
  auto w = rig.open(LinkKind::Read);
  w->engine().Command_Start();
  // Late in the pause after the first time-out, so that the new attempt
  // still waits for its reply when the old pause would have ended (6015 ms).
  rig.runFor(5500 * kMs);
  // The Start at 5500 ms begins a fresh count: entry frames at 5515, 11530, 17545 and 23560 ms,
  // four attempts of its own, and the box 6000 ms after the last, at 29560 ms.
  w->engine().Command_Start();
  EXPECT_TRUE(w->view.messages.empty());  // not busy: a new attempt
  ASSERT_TRUE(rig.runUntil([&] { return !w->view.messages.empty(); }));
  EXPECT_EQ(lk5test::entryTimes(rig.line),
            (std::vector<std::int64_t>{15 * kMs, 5515 * kMs, 11530 * kMs, 17545 * kMs, 23560 * kMs}));
  EXPECT_EQ(w->view.messages[0].text, "Fail connect with transceiver.");
  EXPECT_EQ(w->view.messages[0].atUs, 29560 * kMs);
  EXPECT_FALSE(w->engine().busy());

  // And with the radio back, a start during a pause completes the read.
  Rig rig2;
  // Without always the silence hits one reply only, so the attempt started at 5500 ms links and
  // the read completes with two entry frames in all.
  rig2.radio.addFault(Fault::silence(Stage::Handshake));
  auto w2 = rig2.open(LinkKind::Read);
  w2->engine().Command_Start();
  rig2.runFor(5500 * kMs);
  w2->engine().Command_Start();
  ASSERT_TRUE(rig2.runUntil([&] { return w2->view.closed; }));
  EXPECT_TRUE(imageHoldsRadio(rig2.core.Radio_Data, rig2.radio, 0, 63));
  EXPECT_EQ(lk5test::entryTimes(rig2.line).size(), 2u);
}

// At zero radio latency the transfers take exactly the sender waits plus the
// bytes on their critical path.
TEST(LinkTimings, TransfersRunAtTheFloorOfTheLineAndTheTimers) {
  {
    Rig rig;
    auto w = rig.open(LinkKind::Read);
    w->engine().Command_Start();
    ASSERT_TRUE(rig.runUntil([&] { return w->engine().linkDone(); }));
    // The read spends 990 ms in the sender's waits and 1628 bytes on its critical path: 990000 +
    // 1628 × 1041.67 ≈ 2685833 µs, checked to within 1 ms.
    const double floorUs = 990e3 + 1628 * kByteUs;  // 2685.8 ms
    EXPECT_NEAR(static_cast<double>(rig.line.lastProgramByteArrivalUs()), floorUs, 1000.0);
  }
  {
    Rig rig;
    auto w = rig.open(LinkKind::Write);
    w->engine().Command_Start();
    ASSERT_TRUE(rig.runUntil([&] { return w->engine().linkDone(); }));
    rig.runFor(10 * kMs);
    // For the write, 960000 + 1342 × 1041.67 ≈ 2357917 µs.
    const double floorUs = 960e3 + 1342 * kByteUs;  // 2357.9 ms
    EXPECT_NEAR(static_cast<double>(rig.line.lastProgramByteArrivalUs()), floorUs, 1000.0);
  }
}

// ---- window events ------------------------------------------------------------------

TEST(LinkWindow, StartAndCancelWhileBusyAreRefusedAndTheTransferGoesOn) {
  Rig rig;
  fillImage(rig.core.Radio_Data);
  auto w = rig.open(LinkKind::Write);
  auto& e = w->engine();
  e.Command_Start();
  // At 500 ms the write is under way, so both Start and Cancel meet a busy engine.
  rig.runFor(500 * kMs);
  e.Command_Start();
  e.Command_Cancel();
  ASSERT_EQ(w->view.messages.size(), 2u);
  EXPECT_EQ(w->view.messages[0].text, "Read-write operating with transceiver .");
  EXPECT_EQ(w->view.messages[1].text, "Read-write operating，don't close the window. ,");
  EXPECT_EQ(w->view.messages[1].title, "Operate prompt");
  EXPECT_FALSE(w->view.closed);
  ASSERT_TRUE(rig.runUntil([&] { return w->view.closed; }));
  // The refused Start began no second attempt: the radio saw one entry frame.
  EXPECT_EQ(rig.radio.count(lk5sim::TokenKind::Entry), 1);

  // Idle: Cancel closes the window.
  auto r = rig.open(LinkKind::Read);
  r->engine().Command_Cancel();
  EXPECT_TRUE(r->view.closed);
  EXPECT_TRUE(r->view.messages.empty());
}

TEST(LinkWindow, PortThatCannotBeOpenedGivesThePortErrorBox) {
  Rig rig;
  rig.core.Com_Port = 2;  // nothing there
  fillImage(rig.core.Radio_Data);
  auto w = rig.open(LinkKind::Write);
  w->engine().Command_Start();
  // The box comes straight from Command_Start, before any virtual time passes.
  ASSERT_EQ(w->view.messages.size(), 1u);
  EXPECT_EQ(w->view.messages[0].title, "Operate prompt");
  EXPECT_EQ(w->view.messages[0].text, "Communication port is error, please setting right communication port . ！");
  EXPECT_EQ(rig.core.Port_Error, -1);
  EXPECT_TRUE(w->view.progress.empty());
  EXPECT_TRUE(w->view.labels.empty());
  EXPECT_FALSE(w->engine().busy());
  // The preparation stays in the image.
  EXPECT_EQ(rig.core.Radio_Data.get(61, 0), 0x4C);
  // Ten seconds pass without a write, so a failed opening leaves no retry pending.
  rig.runFor(10'000 * kMs);
  EXPECT_TRUE(rig.line.programWrites().empty());

  // The port dialog's choice is taken at the next opening.
  rig.core.Com_Port = 1;
  // The same window starts again with the changed Com_Port, and the good opening sets Port_Error
  // back to 0.
  w->engine().Command_Start();
  ASSERT_TRUE(rig.runUntil([&] { return w->view.closed; }));
  EXPECT_EQ(rig.core.Port_Error, 0);
}

TEST(LinkWindow, TwoWindowsOnOnePort) {
  Rig rig;
  auto read = rig.open(LinkKind::Read);
  auto write = rig.open(LinkKind::Write);
  read->engine().Command_Start();
  rig.runFor(100 * kMs);
  // The write window, started 100 ms into the read, finds the port taken and gets the port box at
  // once while the read goes on.
  write->engine().Command_Start();
  ASSERT_EQ(write->view.messages.size(), 1u);
  EXPECT_EQ(write->view.messages[0].text, "Communication port is error, please setting right communication port . ！");
  EXPECT_EQ(rig.core.Port_Error, -1);
  ASSERT_TRUE(rig.runUntil([&] { return read->view.closed; }));
  EXPECT_TRUE(read->view.messages.empty());
  EXPECT_TRUE(imageHoldsRadio(rig.core.Radio_Data, rig.radio, 0, 63));
}

TEST(LinkWindow, ClosingTheWindowMidTransferSendsNothingMore) {
  for (LinkKind kind : {LinkKind::Read, LinkKind::Write}) {
    Rig rig;
    if (kind == LinkKind::Write) fillImage(rig.core.Radio_Data);
    const lk::RadioImage before = rig.core.Radio_Data;
    auto w = rig.open(kind);
    w->engine().Command_Start();
    rig.runFor(1000 * kMs);
    // At 1000 ms both kinds are still mid-transfer, which the rest of the loop depends on.
    ASSERT_TRUE(w->engine().busy());
    const auto writes = rig.line.programWrites().size();
    w.reset();
    rig.runFor(10'000 * kMs);
    EXPECT_EQ(rig.line.programWrites().size(), writes) << toString(kind);
    EXPECT_FALSE(rig.line.held());
    EXPECT_EQ(rig.radio.count(lk5sim::TokenKind::End), 0);
    if (kind == LinkKind::Read) {
      // An aborted read leaves the image untouched, since replies are applied only once all have
      // come, as the last test shows.
      EXPECT_EQ(rig.core.Radio_Data, before);
    }

    // A new window starts at once.
    auto again = rig.open(kind);
    // No box on Start shows the destroyed window released the port.
    again->engine().Command_Start();
    EXPECT_TRUE(again->view.messages.empty());
    ASSERT_TRUE(rig.runUntil([&] { return again->view.closed; }));
  }
}

TEST(LinkWindow, ReadReplacesTheImageOnlyAfterAllReplies) {
  Rig rig;
  // Block 40's reply comes back with only 20 bytes, once, so the first attempt fails and the
  // second completes.
  rig.radio.addFault(Fault::shortReply(Stage::Read, 20, 40));
  const lk::RadioImage before = rig.core.Radio_Data;
  auto w = rig.open(LinkKind::Read);
  w->engine().Command_Start();
  // Through the failed attempt and most of the retry pause.
  ASSERT_TRUE(rig.runUntil([&] { return lk5test::entryTimes(rig.line).size() == 2; }));
  EXPECT_EQ(rig.core.Radio_Data, before);
  ASSERT_TRUE(rig.runUntil([&] { return w->view.closed; }));
  EXPECT_TRUE(imageHoldsRadio(rig.core.Radio_Data, rig.radio, 0, 63));
}

}  // namespace
