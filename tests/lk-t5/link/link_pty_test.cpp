// Whole transfers through the real serial port and Qt timers, against the
// simulated radio on a pseudo-terminal paced as a 9600-baud line.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <cstdlib>

#include "lk-t5/link/link_session.h"
#include "platform/qt_serial_port.h"
#include "platform/timer_service.h"
#include "tests/support/live_line.h"
#include "tools/lk5_sim/pty_radio.h"

namespace {

using testsupport::ServingThread;
using testsupport::waitUntil;

struct View : lk::LinkView {
  void showMessage(const std::string&, const std::string& text) override { messages.push_back(text); }
  void setProgress(int) override {}
  void setLabel(const std::string&) override {}
  void closeWindow() override { closed = true; }
  std::vector<std::string> messages;
  bool closed = false;
};

// Runs one transfer; returns the milliseconds from the start to the window's
// close request.
qint64 transfer(lk::LinkKind kind, lk::LkCore& core, View& view) {
  platform::QtTimerService timers;
  auto session = std::make_unique<lk::LinkSession>(
      kind, core, view, [] { return std::make_unique<platform::QtSerialPort>(); }, timers);
  session->engine().Form_Load();
  QElapsedTimer clock;
  clock.start();
  session->engine().Command_Start();
  EXPECT_TRUE(waitUntil([&] { return view.closed || !view.messages.empty(); }, 15000));
  return clock.elapsed();
}

TEST(LinkOverPty, ReadsAndWritesTheRadio) {
  lk5sim::RadioCore radio;
  // The line settings while the program holds the port (closing restores the
  // ones it found), taken when the entry frame arrives.
  lk5sim::PtySettings atEntry;
  lk5sim::PtyRadio* self = nullptr;
  lk5sim::PtyOptions options;
  options.onFrame = [&](const lk5sim::Token& t) {
    if (t.kind == lk5sim::TokenKind::Entry && self) atEntry = self->settings();
  };
  lk5sim::PtyRadio pty(radio, options);
  self = &pty;
  ASSERT_TRUE(pty.ok()) << pty.error();
  ::setenv("SERIAL_PORT_COM7", pty.slavePath().c_str(), 1);

  lk::LkCore core;
  lk::Init_Memory_Image(core);
  core.Lang_Chn = 0;
  core.Com_Port = 7;

  {
    ServingThread server(pty);
    View view;
    const qint64 ms = transfer(lk::LinkKind::Read, core, view);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_GE(ms, 2685);  // never faster than the line and the sender waits allow
    RecordProperty("read_ms", static_cast<int>(ms));
  }
  for (int b = 0; b < 64; ++b)
    for (int i = 0; i < 16; ++i) ASSERT_EQ(core.Radio_Data.get(b, i), radio.memory(b * 16 + i)) << b << " " << i;
  EXPECT_EQ(atEntry.baud, 9600);
  EXPECT_EQ(atEntry.dataBits, 8);
  EXPECT_FALSE(atEntry.parity);
  EXPECT_EQ(atEntry.stopBits, 1);
  EXPECT_FALSE(atEntry.hardwareFlow);
  EXPECT_FALSE(atEntry.softwareFlow);

  // Edit the image and write it back.
  for (int i = 0; i < 16; ++i) core.Radio_Data.set(20, i, static_cast<std::uint8_t>(0xF0 - i));
  {
    ServingThread server(pty);
    View view;
    const qint64 ms = transfer(lk::LinkKind::Write, core, view);
    EXPECT_TRUE(view.messages.empty());
    RecordProperty("write_ms", static_cast<int>(ms));
    // The window closes 500 ms after the end byte; let the 45 arrive.
    waitUntil([] { return false; }, 50);
  }
  for (int b = 0; b < 63; ++b)
    for (int i = 0; i < 16; ++i) ASSERT_EQ(radio.memory(b * 16 + i), core.Radio_Data.get(b, i)) << b << " " << i;
  EXPECT_EQ(radio.count(lk5sim::TokenKind::End), 1);  // the last byte reached the line before the close
  EXPECT_TRUE(radio.violations().empty());
  ::unsetenv("SERIAL_PORT_COM7");
}

}  // namespace
