// The HW-22T engines through the real QSerialPort against the simulated radio
// on a pseudo-terminal: line settings, a tuning Run, draining before a close,
// and a vanished device.
#include <QCoreApplication>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

#include "hw-22t/link/clone_engine.h"
#include "hw-22t/link/link_session.h"
#include "hw-22t/link/tuning_engine.h"
#include "platform/qt_serial_port.h"
#include "tests/support/live_line.h"
#include "tools/hw22_sim/pty_radio.h"

namespace {

// A view that reports item 4, variant 0 and a slider range up to 511, and keeps only the slider
// value and tuning face for the checks.
struct TuneView : hw::TestModeView {
  int slider = 0;
  bool tuning = false;
  int item() const override { return 4; }
  int variant() const override { return 0; }
  std::string valueText() const override { return std::to_string(slider); }
  int sliderMax() const override { return 511; }
  int sliderValue() const override { return slider; }
  void setSliderValue(int v) override { slider = v; }
  void setTuningFace(bool on) override { tuning = on; }
  void portError(const std::string&) override {}
  void closeWindow() override {}
};

// A clone view that declines every retry and records only that the window was closed.
struct CloneView : hw::CloneView {
  bool closed = false;
  void setProgress(int) override {}
  void setLabel(const std::string&) override {}
  void setBeginEnabled(bool) override {}
  void portError(const std::string&) override {}
  bool askRetry(const std::string&) override { return false; }
  void completed(const std::string&) override {}
  void hideWindow() override {}
  void closeWindow() override { closed = true; }
  void readBand() override {}
  void refreshChannel() override {}
};

struct PtyLine {
  hw22sim::RadioCore radio;
  std::unique_ptr<hw22sim::PtyRadio> pty;
  testsupport::ServingThread server;
  explicit PtyLine(std::function<void(hw22sim::RadioCore&)> setup = {}) {
    // The setup runs before the pseudo-terminal is made, so faults are in place before the first
    // byte.
    if (setup) setup(radio);
    pty = std::make_unique<hw22sim::PtyRadio>(radio);
    // The slave path is put in SERIAL_PORT_COM1 before any port opens; the destructor removes it
    // so later tests do not see it.
    setenv("SERIAL_PORT_COM1", pty->slavePath().c_str(), 1);
    server.start(*pty);
  }
  void finish() { server.stop(); }
  ~PtyLine() {
    finish();
    unsetenv("SERIAL_PORT_COM1");
  }
};

using testsupport::waitUntil;

TEST(Hw22PtyLine, RunReadsTheValueOn2400Baud8N2) {
  PtyLine line;
  ASSERT_TRUE(line.pty->ok()) << line.pty->error();
  platform::QtTimerService timers;
  hw::HwCore core;
  TuneView view;
  hw::LinkSession session(std::make_unique<platform::QtSerialPort>(), timers);
  hw::TuningEngine engine(core, session, view);
  // The session's events are passed straight to the engine, as the window would pass them.
  session.setHandlers({.onReceive = [&] { engine.OnReceive(); },
                       .onError = [&](platform::SerialError) { engine.OnPortError(); },
                       .onTick = [&](hw::LinkTimer t) { engine.Tick(t); },
                       .onLineState = [&] { engine.OnLineState(); }});
  line.radio.setLiveValue(3, 0x1A, 0x60);
  engine.CmdDev0_Click();
  ASSERT_TRUE(session.isPortOpen());
  // The line settings are read from the pseudo-terminal's side, so they show what the port really
  // set.
  const hw22sim::PtySettings s = line.pty->settings();
  EXPECT_EQ(s.baud, 2400);
  EXPECT_EQ(s.dataBits, 8);
  EXPECT_FALSE(s.parity);
  EXPECT_EQ(s.stopBits, 2);
  // The Run is done when the engine is back in state 1 with the port closed; 3000 ms bounds the
  // wait.
  ASSERT_TRUE(waitUntil([&] { return engine.TestState() == 1 && !session.isPortOpen(); }, 3000));
  EXPECT_EQ(view.slider, 300);
}

TEST(Hw22PtyLine, CancelDrainsDoneBeforeTheClose) {
  PtyLine line;
  platform::QtTimerService timers;
  hw::HwCore core;
  CloneView view;
  hw::LinkSession session(std::make_unique<platform::QtSerialPort>(), timers);
  hw::CloneEngine engine(core, nullptr, session, view);
  // Positional handlers: receive and tick only, no error or line-state handler.
  session.setHandlers({[&] { engine.OnReceive(); }, {}, [&](hw::LinkTimer t) { engine.Tick(t); }, {}});
  engine.Form_Load();
  engine.CmdCancel_Click();
  ASSERT_TRUE(waitUntil([&] { return view.closed; }, 3000));
  // A short wait lets the bytes written before the close reach the pseudo-terminal before the
  // server stops.
  QTest::qWait(100);
  line.finish();
  const hw::Bytes noise(line.radio.noise().begin(), line.radio.noise().end());
  EXPECT_EQ(noise, (hw::Bytes{'D', 'O', 'N', 'E'}));  // not in clone mode: taken as noise, but it arrived
}

TEST(Hw22PtyLine, VanishedDeviceEndsTheConnection) {
  PtyLine line([](hw22sim::RadioCore& r) {
    hw22sim::Fault f;
    // The simulated device disconnects on the entry command, so the engine sees the port vanish at
    // its first step.
    f.command = hw22sim::Cmd::Entry;
    f.disconnect = true;
    r.addFault(f);
  });
  platform::QtTimerService timers;
  hw::HwCore core;
  TuneView view;
  hw::LinkSession session(std::make_unique<platform::QtSerialPort>(), timers);
  hw::TuningEngine engine(core, session, view);
  session.setHandlers({.onReceive = [&] { engine.OnReceive(); },
                       .onError = [&](platform::SerialError) { engine.OnPortError(); },
                       .onTick = [&](hw::LinkTimer t) { engine.Tick(t); },
                       .onLineState = [&] { engine.OnLineState(); }});
  engine.CmdDev0_Click();
  // The engine must fall back to state 0 and close the port, leaving the tuning face off.
  ASSERT_TRUE(waitUntil([&] { return engine.TestState() == 0 && !session.isPortOpen(); }, 3000));
  EXPECT_FALSE(view.tuning);
}

}  // namespace
