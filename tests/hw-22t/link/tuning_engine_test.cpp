// The tuning connections against the in-process radio on the virtual clock.
#include <gtest/gtest.h>

#include "hw-22t/link/link_session.h"
#include "hw-22t/link/tuning_engine.h"
#include "tools/hw22_sim/sim_line.h"

namespace {

using hw::Bytes;
using hw22sim::Cmd;

// Pins fixed values for the frame coding, the read-back decoding, the parsing of typed text and
// the poll budgets. Frame kind 1 codes to no bytes. Kind 6 gives the lowercase end word for a
// second argument of 0 and the uppercase one for 2.
TEST(TuningFrames, CodingTable) {
  EXPECT_EQ(hw::TuningFrame(4, 0, 4, 0, 300).bytes, (Bytes{0x41, 0x03, 0x1A, 0x60}));
  EXPECT_EQ(hw::TuningFrame(4, 0, 4, 0, 0).bytes, (Bytes{0x41, 0x03, 0x3F, 0xE0}));
  EXPECT_EQ(hw::TuningFrame(4, 0, 4, 0, 511).bytes, (Bytes{0x41, 0x03, 0x00, 0x00}));
  EXPECT_EQ(hw::TuningReadValue(4, 0x1A, 0x60), 300);
  EXPECT_EQ(hw::TuningReadValue(4, 0xFF, 0xFF), -1536);
  EXPECT_EQ(hw::TuningFrame(5, 1, 1, 3, 200).bytes, (Bytes{0x57, 0x01, 0xAE, 0xE2, 0xC8, 0x00}));
  EXPECT_EQ(hw::TuningFrame(3, 0, 6, 3, 0).bytes, (Bytes{0x54, 0x0E, 0x02, 0x00}));
  EXPECT_EQ(hw::TuningFrame(5, 1, 6, 3, 7).bytes, (Bytes{0x57, 0x01, 0xAE, 0xF5, 0x07, 0x00}));
  EXPECT_EQ(hw::TuningFrame(5, 1, 4, 3, 300).bytes, (Bytes{0x57, 0x02, 0xAE, 0xEC, 0x1A, 0x60}));
  EXPECT_EQ(hw::TuningFrame(5, 1, 5, 2, 9).bytes, (Bytes{0x57, 0x01, 0xAE, 0xF0, 0x09, 0x00}));
  EXPECT_EQ(hw::TuningFrame(6, 0, 1, 0, 0).bytes, (Bytes{'d', 'o', 'n', 'e'}));
  EXPECT_EQ(hw::TuningFrame(6, 2, 1, 0, 0).bytes, (Bytes{'D', 'O', 'N', 'E'}));
  EXPECT_TRUE(hw::TuningFrame(1, 0, 1, 0, 0).bytes.empty());
  // TuningValue clamps to the given maximum ("999" with 255 gives 255) and to zero ("-4" gives 0).
  // It rounds a decimal ("12.6" gives 13) and reads empty text as 0.
  EXPECT_EQ(hw::TuningValue("999", 255), 255);
  EXPECT_EQ(hw::TuningValue("12.6", 255), 13);
  EXPECT_EQ(hw::TuningValue("-4", 511), 0);
  EXPECT_EQ(hw::TuningValue("", 255), 0);
  EXPECT_EQ(hw::TuningPollBudget(1), 11);
  EXPECT_EQ(hw::TuningPollBudget(3), 13);
  EXPECT_EQ(hw::TuningPollBudget(18), 27);
}

// A scripted view: item, variant, range and text are plain fields a test sets before it drives the
// engine, while tuning, errors and closed record what the engine asked the view to do.
struct View : hw::TestModeView {
  hw::TuningEngine* engine = nullptr;
  int itemValue = 1;
  int v = 0;
  int max = 255;
  int slider = 0;
  std::string text = "0";
  bool tuning = false;
  std::vector<std::string> errors;
  bool closed = false;
  int item() const override { return itemValue; }
  int variant() const override { return v; }
  std::string valueText() const override { return text; }
  int sliderMax() const override { return max; }
  int sliderValue() const override { return slider; }
  // An engine-set value goes through change, as a user's move does: a value equal to the current
  // slider notifies nothing, while a different one rewrites the text and calls SliderChanged.
  void setSliderValue(int value) override { change(value); }
  void setTuningFace(bool on) override { tuning = on; }
  void portError(const std::string& d) override { errors.push_back(d); }
  void closeWindow() override { closed = true; }
  // The slider's change handler: the text follows, an adjust starts in state 1.
  void change(int value) {
    if (value == slider) return;
    slider = value;
    text = std::to_string(value);
    engine->SliderChanged();
  }
};

// Member order matters: line must exist before session takes its port, and core, session and view
// must exist before engine binds to them. view.engine is set in the constructor, before any
// change() can call it.
struct TuningRig {
  platform::VirtualClock clock;
  hw22sim::RadioCore radio;
  hw22sim::SimLine line{clock, radio};
  hw::HwCore core;
  View view;
  hw::LinkSession session{line.makePort(), clock};
  hw::TuningEngine engine{core, session, view};
  TuningRig() {
    view.engine = &engine;
    // Without these handlers, replies, port errors, timer ticks and line-state events from the
    // session would never reach the engine.
    session.setHandlers({.onReceive = [this] { engine.OnReceive(); },
                         .onError = [this](platform::SerialError) { engine.OnPortError(); },
                         .onTick = [this](hw::LinkTimer t) { engine.Tick(t); },
                         .onLineState = [this] { engine.OnLineState(); }});
  }
  // Runs the virtual clock until the line is released and no connection is open, or until 5
  // seconds have passed.
  void settle() {
    clock.runUntil([this] { return !line.held() && !engine.connectionOpen(); }, clock.nowUs() + 5'000'000);
  }
  // Three virtual seconds are enough here for a whole Run, adjust, OK or Cancel connection, and
  // any retries, to finish.
  void idleRun() { clock.advanceBy(3'000'000); }
  std::vector<Bytes> writes() const { return line.programWrites(); }
};

// State 2 follows the Run click and state 1 is tuning. An adjust is state 4, and OK returns the
// engine to 0.
TEST(TuningEngine, RunAdjustOkStateTable) {
  TuningRig rig;
  rig.radio.setLiveValue(0, 0x80, 0x00);
  rig.engine.CmdDev0_Click();  // Run
  EXPECT_EQ(rig.engine.TestState(), 2);
  rig.idleRun();
  EXPECT_EQ(rig.engine.TestState(), 1);
  EXPECT_TRUE(rig.view.tuning);
  EXPECT_EQ(rig.view.slider, 0x80);
  EXPECT_EQ(rig.engine.ReadValue(), 0x80);
  EXPECT_EQ(rig.writes(), (std::vector<Bytes>{{'V', 'O', 'S', 'K', 'E', 'L'}, {0x54, 0x00, 0x02, 0x00}}));
  EXPECT_FALSE(rig.line.held());

  rig.view.change(200);  // adjust
  EXPECT_EQ(rig.engine.TestState(), 4);
  rig.idleRun();
  EXPECT_EQ(rig.engine.TestState(), 1);
  EXPECT_EQ(rig.writes().back(), (Bytes{0x41, 0x00, 0xC8, 0x00}));
  EXPECT_EQ(rig.radio.liveValue(0)[0], 200);

  // OK opens exactly one more port connection.
  const auto opens = rig.line.successfulOpens();
  rig.engine.CmdDev0_Click();  // OK
  rig.idleRun();
  EXPECT_EQ(rig.engine.TestState(), 0);
  EXPECT_FALSE(rig.view.tuning);
  const auto w = rig.writes();
  ASSERT_GE(w.size(), 3u);
  // OK sends the lowercase end word, then the store frame carrying the slider's 200 (0xC8), then
  // the uppercase one. The radio's memory at 0xAEE2 then holds 200.
  EXPECT_EQ(std::vector<Bytes>(w.end() - 3, w.end()),
            (std::vector<Bytes>{{'d', 'o', 'n', 'e'}, {0x57, 0x01, 0xAE, 0xE2, 0xC8, 0x00}, {'D', 'O', 'N', 'E'}}));
  EXPECT_EQ(rig.line.successfulOpens(), opens + 1);
  EXPECT_EQ(rig.radio.memory(0xAEE2), 200);
  const auto t = rig.line.programWriteTimes();
  EXPECT_EQ(rig.line.portEvents().back().atUs - t.back(), 100000);  // closed 100 ms after DONE
  EXPECT_EQ(rig.radio.noise(), Bytes{0x00});                        // the one-byte store frame's sixth byte
}

// Cancel sends both end words with no store frame between them. A second CmdDev1 click, now idle,
// closes the window instead.
TEST(TuningEngine, CancelAndFailures) {
  TuningRig rig;
  rig.engine.CmdDev0_Click();
  rig.idleRun();
  rig.engine.CmdDev1_Click();  // Cancel
  rig.idleRun();
  EXPECT_EQ(rig.engine.TestState(), 0);
  const auto w = rig.writes();
  EXPECT_EQ(std::vector<Bytes>(w.end() - 2, w.end()), (std::vector<Bytes>{{'d', 'o', 'n', 'e'}, {'D', 'O', 'N', 'E'}}));
  rig.engine.CmdDev1_Click();  // Close
  EXPECT_TRUE(rig.view.closed);

  // The store gets no answer, yet the engine goes idle, reports nothing and never sends the
  // uppercase end word.
  TuningRig silent;  // silence on the store: idle, no message
  hw22sim::Fault f;
  f.command = Cmd::Write;
  f.silent = true;
  silent.radio.addFault(f);
  silent.engine.CmdDev0_Click();
  silent.idleRun();
  silent.engine.CmdDev0_Click();
  silent.idleRun();
  EXPECT_EQ(silent.engine.TestState(), 0);
  EXPECT_TRUE(silent.view.errors.empty());
  EXPECT_NE(silent.writes().back(), (Bytes{'D', 'O', 'N', 'E'}));

  // With ComPort set to 4, Run fails at once with exactly one port error through the view, and the
  // engine stays idle.
  TuningRig noPort;
  noPort.core.ComPort = 4;
  noPort.engine.CmdDev0_Click();
  EXPECT_EQ(noPort.view.errors.size(), 1u);
  EXPECT_EQ(noPort.engine.TestState(), 0);
}

// The read reply is replaced by 00 FF FF, which TuningReadValue decodes to -1536. The engine
// clamps that to 0 for both the slider and ReadValue. The 5 ms latency paces the reply, and the
// Run must still reach tuning.
TEST(TuningEngine, PacedEntryReplyArrivesWholeAndOutOfRangeReadIsClamped) {
  TuningRig rig;
  rig.view.itemValue = 4;
  rig.view.max = 511;
  rig.radio.latencyUs = 5000;
  hw22sim::Fault f;
  f.command = Cmd::TuneRead;
  f.replace = Bytes{0x00, 0xFF, 0xFF};
  rig.radio.addFault(f);
  rig.engine.CmdDev0_Click();
  rig.idleRun();
  EXPECT_EQ(rig.engine.TestState(), 1);
  EXPECT_EQ(rig.view.slider, 0);
  EXPECT_EQ(rig.engine.ReadValue(), 0);
}

// One line-state event in place of the reply makes the engine send the read again, and the Run
// completes.
TEST(TuningEngine, LineStateResendsAndErrorsEndTheConnection) {
  TuningRig rig;
  hw22sim::Fault f;
  f.command = Cmd::TuneRead;
  f.lineState = true;
  rig.radio.addFault(f);
  rig.engine.CmdDev0_Click();
  rig.idleRun();
  EXPECT_EQ(rig.engine.TestState(), 1);
  EXPECT_EQ(rig.radio.count(Cmd::TuneRead), 2);  // sent again after the line-state event

  TuningRig many;
  // With times set to -1 the fault repeats on every read. The engine gives up after three re-sends
  // and goes idle.
  f.times = -1;
  many.radio.addFault(f);
  many.engine.CmdDev0_Click();
  many.idleRun();
  EXPECT_EQ(many.engine.TestState(), 0);
  EXPECT_EQ(many.radio.count(Cmd::TuneRead), 4);  // the frame and three re-sends

  TuningRig lost;
  hw22sim::Fault d;
  d.command = Cmd::TuneRead;
  d.disconnect = true;
  lost.radio.addFault(d);
  lost.engine.CmdDev0_Click();
  lost.idleRun();
  EXPECT_EQ(lost.engine.TestState(), 0);
  EXPECT_EQ(lost.radio.count(Cmd::TuneRead), 1);
  // A lost line ends the Run after a single read, and no timer is left pending on the clock.
  EXPECT_TRUE(lost.clock.idle());
}

// The port is lost at two points: during a Run, in state 3 substep 0, and during an OK, in state 5
// substep 1. In both cases the engine must go idle within 5 ms, send nothing more and leave no
// timer.
TEST(TuningEngine, PortClosedBeforeTheNextFrameFailsTheConnectionAtOnce) {
  // Run: after the entry reply; OK: after the reply to "done".
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Run");
    TuningRig rig;
    if (ok) {
      rig.engine.CmdDev0_Click();
      rig.idleRun();
      ASSERT_EQ(rig.engine.TestState(), 1);
    }
    rig.engine.CmdDev0_Click();
    const int state = ok ? 5 : 3;
    const int substep = ok ? 1 : 0;
    ASSERT_TRUE(rig.clock.runUntil(
        [&] { return rig.engine.TestState() == state && rig.engine.TestSubstep() == substep; }, 5'000'000));
    const auto sent = rig.writes().size();
    rig.line.disconnect();
    rig.clock.advanceBy(5000);
    EXPECT_EQ(rig.engine.TestState(), 0);
    EXPECT_FALSE(rig.view.tuning);
    EXPECT_EQ(rig.writes().size(), sent);
    EXPECT_TRUE(rig.clock.idle());
  }
}

// An OK click 50 ms into the Run connection is dropped rather than queued: no end word or store
// reaches the radio, and the Run still reaches tuning.
TEST(TuningEngine, OkDuringRunIsIgnoredAndChangesDuringAnAdjustFollow) {
  TuningRig rig;
  rig.engine.CmdDev0_Click();
  rig.clock.advanceBy(50'000);
  rig.engine.CmdDev0_Click();  // OK during the Run connection
  rig.idleRun();
  EXPECT_EQ(rig.engine.TestState(), 1);
  EXPECT_EQ(rig.radio.count(Cmd::TestDone), 0);
  EXPECT_EQ(rig.radio.count(Cmd::Write), 0);

  // A change made 3 ms into the adjust of 10 is not lost: the last frame and the radio's live
  // value both carry 11 (0x0B).
  rig.view.change(10);
  rig.clock.advanceBy(3'000);
  rig.view.change(11);  // while the adjust of 10 runs
  rig.idleRun();
  EXPECT_EQ(rig.engine.TestState(), 1);
  EXPECT_EQ(rig.writes().back(), (Bytes{0x41, 0x00, 0x0B, 0x00}));
  EXPECT_EQ(rig.radio.liveValue(0)[0], 11);
}

// An adjust the radio never answers must not block OK before its time-out: the store of 20 and the
// uppercase end word still go out.
TEST(TuningEngine, OkJustBeforeTheOldTimeOutStillCompletes) {
  TuningRig rig;
  rig.engine.CmdDev0_Click();
  rig.idleRun();
  hw22sim::Fault f;
  f.command = Cmd::Adjust;
  f.silent = true;
  rig.radio.addFault(f);
  rig.view.change(20);
  rig.clock.advanceBy(499'000);  // the adjust's time-out is 1 ms away
  rig.engine.CmdDev0_Click();
  rig.idleRun();
  EXPECT_EQ(rig.engine.TestState(), 0);
  EXPECT_EQ(rig.writes().back(), (Bytes{'D', 'O', 'N', 'E'}));
  EXPECT_EQ(rig.radio.memory(0xAEE2), 20);
}

// Found by the link fuzz target: the slider moves to 64 and, before the adjust
// frame leaves, "7" is typed into the text box without Enter. The adjust sends
// 7 (the text); one more adjust may follow, but never an endless chain of them.
TEST(LinkFuzzRegressions, TypedTextDuringAnAdjustGivesOneMoreAdjustAtMost) {
  // The text is set directly, bypassing change, so it disagrees with the slider. Over 3 s, at most
  // two adjust frames may reach the radio, the engine must stay tuning and no connection may
  // remain open.
  TuningRig rig;
  rig.engine.CmdDev0_Click();  // Run
  rig.clock.advanceBy(3'000'000);
  ASSERT_EQ(rig.engine.TestState(), 1);

  rig.view.change(64);
  rig.view.text = "7";
  rig.clock.advanceBy(3'000'000);
  EXPECT_LE(rig.radio.count(Cmd::Adjust), 2);
  EXPECT_EQ(rig.engine.TestState(), 1);
  EXPECT_FALSE(rig.engine.connectionOpen());
}

}  // namespace
