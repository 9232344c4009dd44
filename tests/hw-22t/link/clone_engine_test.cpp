// The clone engine against the in-process radio on the virtual clock.
#include <gtest/gtest.h>

#include <set>

#include "clone_rig.h"

namespace {

using hw::Bytes;
using hw22sim::Cmd;
using hw22sim::Fault;
using hwlinktest::CloneRig;

const Bytes kVoskel = {0x56, 0x4F, 0x53, 0x4B, 0x45, 0x4C};
const Bytes kDone = {0x44, 0x4F, 0x4E, 0x45};

// Mirrors the image bytes a read fills. Below 0xE00 these are the first 252 bytes of each even
// 256-byte page (0x000, 0x200 up to 0xC00), so 0x0FB is read but 0x0FC is not. The other ranges
// are 0xE00 to 0xE1B, 0xE90 to 0xE9F and 0xEB0 to 0xEDF.
bool isReadArea(int a) {
  if (a < 0xE00 && (a / 256) % 2 == 0) return (a % 512) < 252;
  if (a >= 0xE00 && a < 0xE1C) return true;
  return (a >= 0xE90 && a < 0xEA0) || (a >= 0xEB0 && a < 0xEE0);
}

// Builds a fault for command c. The address defaults to -1, as used for the entry faults and for
// the every-write fault below.
Fault at(Cmd c, int address = -1) {
  Fault f;
  f.command = c;
  f.address = address;
  return f;
}

TEST(CloneEngine, HappyReadFillsTheReadAreasOnly) {
  CloneRig rig;
  rig.open(hw::kCloneRead);
  EXPECT_EQ(rig.view.labels.back(), "Completion percentage:  0%");
  rig.engine->CmdBegin_Click();
  ASSERT_TRUE(rig.run());

  // The 133 writes are kVoskel, 131 read frames and kDone. Each read frame is 0x52, a length, then
  // the radio address high byte first. At 252 bytes a page in 14-byte rows there are 18 frames a
  // page, so w[1] to w[126] cover seven pages and w[19] opens the page at 0xA200.
  const auto w = rig.writes();
  ASSERT_EQ(w.size(), 133u);
  EXPECT_EQ(w[0], kVoskel);
  EXPECT_EQ(w[1], (Bytes{0x52, 0x0E, 0xA0, 0x00}));
  EXPECT_EQ(w[19], (Bytes{0x52, 0x0E, 0xA2, 0x00}));
  EXPECT_EQ(w[128], (Bytes{0x52, 0x0E, 0xAE, 0x0E}));
  EXPECT_EQ(w[131], (Bytes{0x52, 0x10, 0xAE, 0xD0}));
  EXPECT_EQ(w[132], kDone);
  // Every read-area byte must hold the simulator's patternByte for its offset. Every other byte
  // keeps the 0xAA the rig fills the image with.
  for (int a = 0; a < hw::kMemorySize; ++a) {
    const std::uint8_t want = isReadArea(a) ? hw22sim::RadioCore::patternByte(a) : 0xAA;
    ASSERT_EQ(rig.core.RadioMemory[static_cast<std::size_t>(a)], want) << std::hex << a;
  }
  EXPECT_EQ(rig.core.MemorySnapshot, rig.core.RadioMemory);
  EXPECT_TRUE(rig.view.snapshotAtReadBand);
  EXPECT_EQ(rig.view.log, (std::vector<std::string>{"readBand", "refresh", "box:Reading completed!", "close"}));
  // Percent labels round to the nearest whole number. labels[2] is step 1 of 131, 0.76 %, shown as
  // 1 %. labels[66] is step 65, 49.6 %, shown as 50 %.
  ASSERT_EQ(rig.view.labels.size(), 133u);  // opening, start, 131 data steps
  EXPECT_EQ(rig.view.labels[2], "Completion percentage:  1%");
  EXPECT_EQ(rig.view.labels[66], "Completion percentage:  50%");
  EXPECT_EQ(rig.view.labels.back(), "Completion percentage:  100%");
  EXPECT_EQ(rig.view.progressValue, 131);
  EXPECT_FALSE(rig.line.held());
  EXPECT_FALSE(rig.radio.cloneMode());
  // The floor set by the line and the timers, at zero radio latency.
  EXPECT_NEAR(rig.view.completedAtUs / 1000.0, 13937.2, 1.0);
  // Every port open uses 2400 baud, no parity, 8 data bits and 2 stop bits. One byte therefore
  // takes 11 bit times, about 4583 us, the figure subtracted in the late-byte faults below.
  for (const auto& e : rig.line.portEvents()) {
    if (e.open) {
      EXPECT_EQ(e.settings, "2400,N,8,2");
    }
  }
}

TEST(CloneEngine, HappyWriteSendsTheWriteSetOnly) {
  CloneRig rig;
  for (int a = 0; a < hw::kMemorySize; ++a)
    rig.core.RadioMemory[static_cast<std::size_t>(a)] = static_cast<std::uint8_t>(a * 3);
  rig.core.RadioMemory[0xED3] = 0x11;
  rig.core.MemorySnapshot = rig.core.RadioMemory;
  // Every one of the 128 rows gets a frequency in both columns. With these rows the write must
  // leave the image and the snapshot as they were.
  for (int n = 1; n <= 128; ++n) rig.grid.cells[{n, 1}] = rig.grid.cells[{n, 2}] = "146.52000";
  const hw::MemoryImage before = rig.core.RadioMemory;
  const auto radioBefore = rig.radio.image();
  rig.open(hw::kCloneWrite);
  rig.engine->CmdBegin_Click();
  ASSERT_TRUE(rig.run());

  EXPECT_EQ(rig.view.log, (std::vector<std::string>{"box:Writing completed!", "close"}));
  EXPECT_EQ(rig.core.RadioMemory, before);
  EXPECT_EQ(rig.core.MemorySnapshot, before);
  const auto w = rig.writes();
  // The 118 writes are kVoskel, 116 data frames and kDone. w[116], the last data frame, is 0x57
  // with length 3 at 0xAED3, and it carries 09 0A 1B instead of the image's 0x11.
  ASSERT_EQ(w.size(), 118u);
  EXPECT_EQ(w[116], (Bytes{0x57, 0x03, 0xAE, 0xD3, 0x09, 0x0A, 0x1B}));
  std::set<int> written;
  for (const auto& rec : rig.radio.writeLog()) {
    for (std::size_t i = 0; i < rec.data.size(); ++i) written.insert(rec.address + static_cast<int>(i));
  }
  // Unlike the read, the write covers whole 256-byte pages: seven of them from 0xA000 at 512-byte
  // steps. It also covers 0xAE00 to 0xAE1F, 0xAE90 to 0xAE9F and the three bytes from 0xAED3.
  std::set<int> want;
  for (int p = 0; p < 7; ++p)
    for (int i = 0; i < 256; ++i) want.insert(0xA000 + p * 512 + i);
  for (int i = 0; i < 0x20; ++i) want.insert(0xAE00 + i);
  for (int i = 0; i < 0x10; ++i) want.insert(0xAE90 + i);
  for (int i = 0; i < 3; ++i) want.insert(0xAED3 + i);
  EXPECT_EQ(written, want);
  // Written addresses must hold the image bytes, and all others keep what the radio had before.
  // 0xAED3 to 0xAED5 are skipped because their frame carries its own bytes, checked at w[116] and
  // below.
  for (int a = 0; a < hw::kMemorySize; ++a) {
    const int r = 0xA000 + a;
    const std::uint8_t expect =
        want.count(r) ? before[static_cast<std::size_t>(a)] : radioBefore[static_cast<std::size_t>(a)];
    if (r >= 0xAED3 && r <= 0xAED5) continue;
    ASSERT_EQ(rig.radio.memory(r), expect) << std::hex << r;
  }
  EXPECT_EQ(rig.radio.memory(0xAED3), 0x09);
  EXPECT_NEAR(rig.view.completedAtUs / 1000.0, 13765.5, 1.0);
}

// One fault at read step 1 (or the entry), answered with Cancel: the outcome
// and the image, snapshot and grid whole.
TEST(CloneEngine, ReadFaultTable) {
  // These are the 14 pattern bytes of the first row. withAck puts one leading byte before them,
  // making the 15-byte reply; with 0x06 in front it is the good reply.
  Bytes data(14);
  for (int i = 0; i < 14; ++i) data[static_cast<std::size_t>(i)] = hw22sim::RadioCore::patternByte(i);
  auto withAck = [&](std::uint8_t first) {
    Bytes b = {first};
    b.insert(b.end(), data.begin(), data.end());
    return b;
  };
  struct Case {
    const char* name;
    Fault fault;
    bool completes;
  };
  std::vector<Case> cases;
  {
    // A stray 0x33 in front of an otherwise good reply still lets the read complete.
    Fault f = at(Cmd::Read, 0xA000);
    const Bytes reply = withAck(0x06);
    f.replace = Bytes{0x33};
    f.replace->insert(f.replace->end(), reply.begin(), reply.end());
    cases.push_back({"prefix in front", f, true});
  }
  {
    Fault f = at(Cmd::Read, 0xA000);
    f.replace = withAck(0x15);
    cases.push_back({"wrong first byte", f, false});
  }
  {
    // A reply cut to 13 bytes makes the step fail.
    Fault f = at(Cmd::Read, 0xA000);
    f.truncate = 13;
    cases.push_back({"short", f, false});
  }
  {
    // The same reply split after 7 bytes completes with a 25 ms gap but fails with a 310 ms gap.
    Fault f = at(Cmd::Read, 0xA000);
    f.splitAt = 7;
    f.splitGapUs = 25000;
    cases.push_back({"split 25 ms", f, true});
  }
  {
    Fault f = at(Cmd::Read, 0xA000);
    f.splitAt = 7;
    f.splitGapUs = 310000;
    cases.push_back({"split 310 ms", f, false});
  }
  {
    Fault f = at(Cmd::Read, 0xA000);
    f.trickle = true;
    cases.push_back({"trickle", f, false});
  }
  {
    Fault f = at(Cmd::Read, 0xA000);
    f.silent = true;
    cases.push_back({"silence", f, false});
  }
  {
    Fault f = at(Cmd::Read, 0xA000);
    // Fifteen bytes, 0x40 to 0x4E, stand in place of the reply.
    f.replace = Bytes(15, 0x06);
    for (int i = 0; i < 15; ++i) (*f.replace)[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0x40 + i);
    cases.push_back({"garbage", f, false});
  }
  {
    // For the entry reply, 17 bytes fail, while 19 bytes, or 18 bytes of 0xFF, complete, since a
    // read takes any content there.
    Fault f = at(Cmd::Entry);
    f.truncate = 17;
    cases.push_back({"entry 17 bytes", f, false});
  }
  {
    Fault f = at(Cmd::Entry);
    f.replace = Bytes(19, 0x00);
    cases.push_back({"entry 19 bytes", f, true});
  }
  {
    Fault f = at(Cmd::Entry);
    f.replace = Bytes(18, 0xFF);
    cases.push_back({"entry FF (read takes any)", f, true});
  }
  {
    // Faults later in the run: clone mode lost at the second row, and a disconnect at 0xAE90.
    Fault f = at(Cmd::Read, 0xA00E);
    f.leaveClone = true;
    cases.push_back({"clone mode lost", f, false});
  }
  {
    Fault f = at(Cmd::Read, 0xAE90);
    f.disconnect = true;
    cases.push_back({"disconnect", f, false});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloneRig rig;
    rig.line.options.reopenFailures = 0;  // the Cancel's reopen works again
    rig.radio.addFault(c.fault);
    rig.open(hw::kCloneRead);
    rig.engine->CmdBegin_Click();
    ASSERT_TRUE(rig.run());
    // A completed read must hold 0x00D, the last byte of the first row. A failed one shows exactly
    // one prompt and never reaches readBand or refresh. It leaves image and snapshot all 0xAA,
    // ends its writes with kDone and closes 300 ms after hiding.
    if (c.completes) {
      EXPECT_EQ(rig.view.count("box:Reading completed!"), 1);
      EXPECT_EQ(rig.view.count("prompt"), 0);
      EXPECT_EQ(rig.core.RadioMemory[0x00D], hw22sim::RadioCore::patternByte(0x00D));
    } else {
      EXPECT_EQ(rig.view.count("prompt:Check Connection. Retry or Cancel?"), 1);
      EXPECT_EQ(rig.view.count("readBand"), 0);
      EXPECT_EQ(rig.view.count("refresh"), 0);
      hw::MemoryImage aa;
      aa.fill(0xAA);
      EXPECT_EQ(rig.core.RadioMemory, aa);
      EXPECT_EQ(rig.core.MemorySnapshot, aa);
      EXPECT_EQ(rig.writes().back(), kDone);
      EXPECT_EQ(rig.view.closedAtUs - rig.view.hiddenAtUs, 300000);
    }
  }
}

// The first read step gets no reply, and the prompt is answered with Retry.
TEST(CloneEngine, SilenceTimesOutAt800AndRetryRestartsWithTheEntryWord) {
  CloneRig rig;
  Fault f = at(Cmd::Read, 0xA000);
  f.silent = true;
  rig.radio.addFault(f);
  rig.view.answers = {true};
  rig.open(hw::kCloneRead);
  rig.engine->CmdBegin_Click();
  std::int64_t promptAt = -1;
  rig.view.duringPrompt = [&] { promptAt = rig.clock.nowUs(); };
  ASSERT_TRUE(rig.run());
  const auto w = rig.writes();
  const auto t = rig.line.programWriteTimes();
  // The two writes from the failed try (kVoskel and the first read frame) come first, then a full
  // 133-write read starting again from kVoskel.
  ASSERT_EQ(w.size(), 2u + 133u);
  EXPECT_EQ(w[1], (Bytes{0x52, 0x0E, 0xA0, 0x00}));
  EXPECT_EQ(promptAt - t[1], 800000);  // the reply time-out
  EXPECT_EQ(w[2], kVoskel);
  EXPECT_GE(t[2] - promptAt, 31000);  // 30 ms before the reopen, then tmrSend
  EXPECT_EQ(rig.view.count("box:Reading completed!"), 1);
}

// Six runs are compared with one reference run. Seeds 1 to 5 deliver the radio's bytes in random
// chunks and seed 6 delivers them whole. Image, frames and view log must all match the reference.
TEST(CloneEngine, ChunkingDoesNotChangeTheResult) {
  CloneRig reference;
  reference.open(hw::kCloneRead);
  reference.engine->CmdBegin_Click();
  ASSERT_TRUE(reference.run());
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    CloneRig rig;
    rig.line.options.chunking = seed == 6 ? hw22sim::Chunking::Whole : hw22sim::Chunking::Random;
    rig.line.options.seed = seed;
    rig.open(hw::kCloneRead);
    rig.engine->CmdBegin_Click();
    ASSERT_TRUE(rig.run());
    EXPECT_EQ(rig.core.RadioMemory, reference.core.RadioMemory) << seed;
    EXPECT_EQ(rig.writes(), reference.writes()) << seed;
    EXPECT_EQ(rig.view.log, reference.view.log) << seed;
  }
}

TEST(CloneEngine, WriteAcknowledgementFaults) {
  struct Case {
    const char* name;
    Fault fault;
    int prompts;
  };
  std::vector<Case> cases;
  {
    Fault f = at(Cmd::Write, 0xA010);
    f.replace = Bytes{0x15};
    cases.push_back({"NAK", f, 1});
  }
  {
    // A stray 0xAA before the 0x06 is accepted as an acknowledgement.
    Fault f = at(Cmd::Write, 0xA010);
    f.replace = Bytes{0xAA, 0x06};
    cases.push_back({"AA 06", f, 0});
  }
  {
    // times -1 puts the fault on every write frame, not on one address.
    Fault f = at(Cmd::Write);
    f.times = -1;
    f.late = Bytes{0x06};
    f.lateDelayUs = 20500 - 4583;  // a second 06 20.5 ms after the first
    cases.push_back({"duplicate ack", f, 0});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloneRig rig;
    rig.radio.addFault(c.fault);
    rig.open(hw::kCloneWrite);
    rig.engine->CmdBegin_Click();
    ASSERT_TRUE(rig.run());
    EXPECT_EQ(rig.view.count("prompt"), c.prompts);
    if (c.prompts == 0) {
      EXPECT_EQ(rig.view.count("box:Writing completed!"), 1);
      EXPECT_EQ(rig.radio.count(Cmd::Write), 116);  // every data frame exactly once
      std::set<int> addresses;
      for (const auto& w : rig.radio.writeLog()) addresses.insert(w.address);
      // 116 distinct addresses show that no frame was repeated after the extra byte.
      EXPECT_EQ(addresses.size(), 116u);
    }
  }
}

// The reply is delayed 850 ms, past the 800 ms time-out, so it arrives while the prompt is up. It
// must not push the write on: only one write frame reaches the radio, and kDone is the last thing
// sent.
TEST(CloneEngine, LateReplyWhilePromptIsOpenIsIgnored) {
  CloneRig rig;
  Fault f = at(Cmd::Write, 0xA000);
  f.delayUs = 850000;
  rig.radio.addFault(f);
  rig.open(hw::kCloneWrite);
  rig.engine->CmdBegin_Click();
  rig.view.duringPrompt = [&] { rig.runFor(200); };  // the late 06 arrives behind the prompt
  ASSERT_TRUE(rig.run());
  EXPECT_EQ(rig.view.count("prompt"), 1);
  EXPECT_EQ(rig.radio.count(Cmd::Write), 1);
  EXPECT_EQ(rig.writes().back(), kDone);
}

TEST(CloneEngine, WriteEntryWithoutUsableBandFailsAndErasesNothing) {
  // The four bytes after 14 zero bytes are the band limits, low then high, each 16 bits with the
  // high byte first; that is why 0x80 0x00 below reads back as band().low 0x8000. Zero, all 0xFF,
  // equal limits, and low above high (0x06CC over 0x0555) each bring one prompt and no write
  // frame.
  for (const Bytes& limits : {Bytes{0, 0, 0, 0}, Bytes{0xFF, 0xFF, 0xFF, 0xFF}, Bytes{0x05, 0x50, 0x05, 0x50},
                              Bytes{0x06, 0xCC, 0x05, 0x55}}) {
    CloneRig rig;
    rig.grid.cells[{1, 1}] = "146.52000";
    Bytes reply(14, 0x00);
    reply.insert(reply.end(), limits.begin(), limits.end());
    rig.radio.entryOverride = reply;
    rig.open(hw::kCloneWrite);
    rig.engine->CmdBegin_Click();
    ASSERT_TRUE(rig.run());
    EXPECT_EQ(rig.view.count("prompt"), 1);
    EXPECT_EQ(rig.radio.count(Cmd::Write), 0);
  }
  CloneRig big;  // limits from 0x8000 up are read unsigned
  Bytes reply(14, 0x00);
  reply.insert(reply.end(), {0x80, 0x00, 0x90, 0x00});
  big.radio.entryOverride = reply;
  big.open(hw::kCloneWrite);
  big.engine->CmdBegin_Click();
  ASSERT_TRUE(big.run());
  EXPECT_EQ(big.view.count("box:Writing completed!"), 1);
  EXPECT_EQ(big.engine->band().low, 0x8000);
}

TEST(CloneEngine, RetryRebuildsTheWriteCopyBeforeTheBandCheck) {
  CloneRig rig;
  const Bytes record = {0x05, 0xB9, 0xE4, 0x01, 0x26, 0x70, 1, 2, 3, 4, 5, 6, 7, 8};
  std::copy(record.begin(), record.end(), rig.core.RadioMemory.begin());
  rig.grid.cells[{1, 1}] = rig.grid.cells[{1, 2}] = "146.52000";
  Bytes first(14, 0x00), second(14, 0x00);
  first.insert(first.end(), {0x05, 0xDC, 0x06, 0xCC});    // 150-174 MHz erases 146.52
  second.insert(second.end(), {0x05, 0x50, 0x06, 0xCC});  // 136-174 MHz keeps it
  // The first entry gets the narrow reply, and the retry's entry gets entryOverride. The silent
  // first write forces the prompt, which is answered with Retry.
  Fault f1 = at(Cmd::Entry);
  f1.replace = first;
  Fault f2 = at(Cmd::Write, 0xA000);
  f2.silent = true;
  rig.radio.addFault(f1);
  rig.radio.addFault(f2);
  rig.radio.entryOverride = second;
  rig.view.answers = {true};
  rig.open(hw::kCloneWrite);
  rig.engine->CmdBegin_Click();
  ASSERT_TRUE(rig.run());
  EXPECT_EQ(rig.view.count("box:Writing completed!"), 1);
  const auto& log = rig.radio.writeLog();
  ASSERT_EQ(log.size(), 117u);  // the first attempt's row, then the whole write
  // The first try wrote row 1 as fourteen 0xFF bytes under the narrow band. The retry's first
  // frame carries the original record again, so the write copy was rebuilt from the image and not
  // reused.
  EXPECT_EQ(Bytes(log[0].data.begin(), log[0].data.begin() + 14), Bytes(14, 0xFF));
  EXPECT_EQ(log[1].address, 0xA000);
  EXPECT_EQ(Bytes(log[1].data.begin(), log[1].data.begin() + 14), record);
}

TEST(CloneEngine, CancelBeforeStartSendsOnlyDoneAndChangesNothing) {
  CloneRig rig;
  rig.core.RadioMemory[5] = 0x12;  // an unsaved change
  rig.open(hw::kCloneRead);
  // Cancel before Begin sends only kDone. It keeps the edit and leaves the snapshot at 0xAA, then
  // hides the window and closes it 300 ms later.
  rig.engine->CmdCancel_Click();
  ASSERT_TRUE(rig.run());
  EXPECT_EQ(rig.writes(), std::vector<Bytes>{kDone});
  EXPECT_EQ(rig.core.RadioMemory[5], 0x12);
  EXPECT_EQ(rig.core.MemorySnapshot[5], 0xAA);
  EXPECT_EQ(rig.view.log, (std::vector<std::string>{"hide", "close"}));
  EXPECT_EQ(rig.view.closedAtUs - rig.view.hiddenAtUs, 300000);
}

TEST(CloneEngine, CloseBoxMidReadSendsNothingAndStopsThePoll) {
  CloneRig rig;
  rig.open(hw::kCloneRead);
  rig.engine->CmdBegin_Click();
  rig.runFor(2000);
  const auto sent = rig.writes().size();
  // After Form_Unload mid-read no more frames go out, the port is released and the image is
  // untouched. Nothing is logged and the clock has nothing left to run.
  rig.engine->Form_Unload();
  rig.runFor(3000);
  EXPECT_EQ(rig.writes().size(), sent);
  EXPECT_FALSE(rig.line.held());
  hw::MemoryImage aa;
  aa.fill(0xAA);
  EXPECT_EQ(rig.core.RadioMemory, aa);
  EXPECT_TRUE(rig.view.log.empty());
  EXPECT_TRUE(rig.clock.idle());
}

TEST(CloneEngine, CancelDuringAPollStopsItAndKeepsTheImage) {
  CloneRig rig;
  rig.open(hw::kCloneRead);
  rig.engine->CmdBegin_Click();
  rig.runFor(40);  // inside the entry reply's polls
  // Cancel here sends kDone straight after kVoskel, and no refresh follows.
  rig.engine->CmdCancel_Click();
  ASSERT_TRUE(rig.run());
  EXPECT_EQ(rig.writes(), (std::vector<Bytes>{kVoskel, kDone}));
  EXPECT_EQ(rig.view.count("refresh"), 0);
}

TEST(CloneEngine, CancelAfterTheLastDataStepCommitsTheRead) {
  CloneRig rig;
  rig.open(hw::kCloneRead);
  rig.engine->CmdBegin_Click();
  // The clock runs until Finished, up to 60 s of virtual time. A Cancel after that still commits
  // the read with readBand and refresh, but shows no completion box.
  ASSERT_TRUE(rig.clock.runUntil([&] { return rig.engine->Finished(); }, 60'000'000));
  rig.engine->CmdCancel_Click();
  ASSERT_TRUE(rig.run());
  EXPECT_EQ(rig.view.log, (std::vector<std::string>{"readBand", "refresh", "hide", "close"}));
  EXPECT_EQ(rig.core.RadioMemory[0], hw22sim::RadioCore::patternByte(0));
}

TEST(CloneEngine, PortFailuresAtStartRetryAndCancel) {
  {  // the port does not exist at the start
    CloneRig rig;
    rig.core.ComPort = 7;
    rig.open(hw::kCloneRead);
    rig.engine->CmdBegin_Click();
    // Begin reports one error, stays enabled and leaves no timers running.
    EXPECT_EQ(rig.view.count("error:"), 1);
    EXPECT_TRUE(rig.view.beginEnabled);
    EXPECT_TRUE(rig.clock.idle());
  }
  {  // disconnect at step 40, Retry cannot reopen: the description, back to ready
    CloneRig rig;
    Fault f;
    // This fault matches on frame number 40 instead of a command or address.
    f.frame = 40;
    f.disconnect = true;
    rig.radio.addFault(f);
    rig.view.answers = {true};
    rig.open(hw::kCloneRead);
    rig.engine->CmdBegin_Click();
    rig.run(20000);
    EXPECT_EQ(rig.view.count("prompt"), 1);
    EXPECT_EQ(rig.view.count("error:"), 1);
    EXPECT_TRUE(rig.view.beginEnabled);
    EXPECT_FALSE(rig.view.closed);
    // Cancel now cannot reopen either: no DONE, the window still closes.
    const auto sent = rig.writes().size();
    rig.engine->CmdCancel_Click();
    ASSERT_TRUE(rig.run());
    EXPECT_EQ(rig.writes().size(), sent);
    hw::MemoryImage aa;
    aa.fill(0xAA);
    EXPECT_EQ(rig.core.RadioMemory, aa);
  }
}

TEST(CloneEngine, PortClosedBeforeTheNextFrameEndsTheStepAtOnce) {
  const struct {
    const char* name;
    int direction;
    int step;  // the port goes after this step's reply
  } cases[] = {{"read, step 5", hw::kCloneRead, 5},
               {"write, step 24", hw::kCloneWrite, 24},
               {"read, before DONE", hw::kCloneRead, 131}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CloneRig rig;
    for (int n = 1; n <= 128; ++n) rig.grid.cells[{n, 1}] = rig.grid.cells[{n, 2}] = "146.52000";
    rig.open(c.direction);
    rig.engine->CmdBegin_Click();
    // The opening and start labels, then one per data step.
    const auto labels = static_cast<std::size_t>(2 + c.step);
    ASSERT_TRUE(rig.clock.runUntil([&] { return rig.view.labels.size() == labels; }, 60'000'000));
    const auto sent = rig.writes().size();
    // Writes so far are kVoskel plus one frame per finished step, so step 5 means 6 writes.
    ASSERT_EQ(sent, static_cast<std::size_t>(c.step + 1));
    // The line goes right after the step's label. The prompt must follow within 5 ms with Begin
    // already enabled, and no frame may be sent after the disconnect.
    rig.line.disconnect();
    const std::int64_t closedAt = rig.clock.nowUs();
    std::int64_t promptAt = -1;
    bool beginAtPrompt = false;
    rig.view.duringPrompt = [&] {
      promptAt = rig.clock.nowUs();
      beginAtPrompt = rig.view.beginEnabled;
    };
    ASSERT_TRUE(rig.run());  // Cancel at the prompt; the port cannot reopen
    EXPECT_EQ(rig.view.count("prompt:"), 1);
    EXPECT_LE(promptAt - closedAt, 5000);
    EXPECT_TRUE(beginAtPrompt);
    EXPECT_EQ(rig.writes().size(), sent);
  }
}

// A second 06 some time after the last byte of a 15-byte read reply. The
// reply's polls stop at the second look that sees 15 bytes, 15.8 ms after
// its last byte on this line; the next frame follows 1 ms later and the
// input is emptied at once. A byte before that stop counts as part of the
// reply, whose last 15 bytes are then wrong: the step fails (5 and 12 ms). A
// byte after it lands in the next step in front of that reply and is
// dropped (20.5 and 30 ms). This holds when every look at the port takes
// 2 ms: the polls keep their 10 ms grid instead of slipping by the looks.
TEST(CloneEngine, LateAcknowledgementAfterAReadReply) {
  const struct {
    double ms;
    bool completes;
  } cases[] = {{5, false}, {12, false}, {20.5, true}, {30, true}};
  // Each case runs twice, once with free looks at the port and once with looks costing 2 ms.
  for (std::int64_t cost : {0, 2000}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.ms << " ms, looks of " << cost << " us");
      CloneRig rig;
      rig.lookCostUs = cost;
      Fault f = at(Cmd::Read, 0xA00E);
      f.late = Bytes{0x06};
      f.lateDelayUs = static_cast<std::int64_t>(c.ms * 1000) - 4583;  // the byte's own time on the line
      rig.radio.addFault(f);
      rig.open(hw::kCloneRead);
      rig.engine->CmdBegin_Click();
      ASSERT_TRUE(rig.run());
      EXPECT_EQ(rig.view.count("box:Reading completed!"), c.completes ? 1 : 0);
      EXPECT_EQ(rig.view.count("prompt"), c.completes ? 0 : 1);
      if (!c.completes) continue;
      EXPECT_EQ(rig.core.RadioMemory[0x00E], hw22sim::RadioCore::patternByte(0x00E));
      // The faulty step: its frame, the last byte of its reply (the late byte
      // comes after the next frame), the looks of its polls, the next frame.
      std::int64_t frameAt = -1;
      std::int64_t lastByte = -1;
      std::int64_t nextFrame = -1;
      // The scan finds the faulty frame, the read of row 0x00E at 0xA00E. It notes each radio byte
      // after that frame and stops at the next frame sent to the radio.
      for (const auto& r : rig.line.transcript()) {
        if (frameAt < 0) {
          if (r.toRadio && r.bytes == Bytes{0x52, 0x0E, 0xA0, 0x0E}) frameAt = r.atUs;
        } else if (r.toRadio) {
          nextFrame = r.atUs;
          break;
        } else {
          lastByte = r.atUs;
        }
      }
      ASSERT_GT(nextFrame, lastByte);
      std::vector<std::int64_t> looks;
      // Only looks between the faulty frame and the next frame are kept.
      for (std::int64_t when : rig.looks->lookTimesUs) {
        if (when > frameAt && when < nextFrame) looks.push_back(when);
      }
      ASSERT_GE(looks.size(), 4u);  // the receive event's, then the polls
      // From the third look on, consecutive looks are exactly 10 ms apart, whatever the look cost.
      for (std::size_t k = 2; k < looks.size(); ++k) EXPECT_EQ(looks[k] - looks[k - 1], 10000) << k;
      // The next frame follows the last reply byte by less than 20 ms of polls, plus the 1 ms gap
      // and two look costs.
      EXPECT_LT(nextFrame - lastByte, 20000 + 1000 + 2 * cost);
    }
  }
}

// Both link windows talk through a LinkSession: its port holds at most the
// 1024 bytes of its input buffer, however much arrives.
TEST(LinkSession, PortInputIsBoundedTo1024Bytes) {
  CloneRig rig;
  hw::LinkSession session(rig.line.makePort(), rig.clock);
  EXPECT_EQ(session.port().inputBufferSize(), hw::kLinkInputBuffer);
  ASSERT_TRUE(session.openPort(1));
  auto* port = dynamic_cast<simcommon::FakePort*>(&session.port());
  ASSERT_NE(port, nullptr);
  // 5000 bytes arrive at once, but only 1024 wait. After clearInput, new bytes are read alone,
  // with nothing left over from the flood.
  port->deliver(Bytes(5000, 0x55));
  EXPECT_EQ(session.waiting(), 1024u);
  session.clearInput();
  port->deliver(Bytes{1, 2});
  EXPECT_EQ(session.read(10), (Bytes{1, 2}));
}

}  // namespace
