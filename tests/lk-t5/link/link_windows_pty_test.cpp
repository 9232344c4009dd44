// The program as shipped (every window registered with the real serial port
// and Qt timers) against the simulated radio on a pseudo-terminal: read the
// radio, edit a channel, write it back, run the test mode.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

#include "lk-t5/app_windows.h"
#include "lk-t5/link/form_adjust_txp.h"
#include "lk-t5/link/form_comm.h"
#include "lk-t5/ui/mdi_main.h"
#include "platform/message_box.h"
#include "tests/support/live_line.h"
#include "tools/lk5_sim/pty_radio.h"
#include "tools/lk5_sim/radio_core.h"

namespace {

namespace kinds = lk5::kinds;

using testsupport::waitUntil;

TEST(LinkWindowsOverPty, TheProgramReadsWritesAndTestsTheRadio) {
  lk5sim::RadioCore radio;
  lk5sim::PtyRadio pty(radio);
  ASSERT_TRUE(pty.ok()) << pty.error();
  ::setenv("SERIAL_PORT_COM1", pty.slavePath().c_str(), 1);
  testsupport::ServingThread server(pty);

  platform::RecordingMessages messages;
  {
    lk5::MDImain main;
    lk5::registerAllWindows(main);
    main.startUp();

    main.command(QStringLiteral("Prog_read"));
    auto* r = dynamic_cast<lk5::FormCommRead*>(main.host().window(kinds::Read));
    ASSERT_NE(r, nullptr);
    QTest::mouseClick(r->Command_read, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return !main.host().isOpen(kinds::Read) || !messages.shown.empty(); }, 10000));
    EXPECT_TRUE(messages.shown.empty());
    for (int b = 0; b < 64; ++b) ASSERT_EQ(main.core.Radio_Data.block(b), radio.block(b)) << b;

    for (int i = 0; i < 16; ++i) main.core.Radio_Data.set(2, i, static_cast<std::uint8_t>(0x30 + i));
    main.command(QStringLiteral("Prog_write"));
    auto* w = dynamic_cast<lk5::FormCommWrite*>(main.host().window(kinds::Write));
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->Command_Write, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return !main.host().isOpen(kinds::Write) || !messages.shown.empty(); }, 10000));
    EXPECT_TRUE(messages.shown.empty());
    for (int b = 0; b < 63; ++b) ASSERT_EQ(radio.block(b), main.core.Radio_Data.block(b)) << b;
    EXPECT_EQ(radio.count(lk5sim::TokenKind::End), 1);

    main.command(QStringLiteral("Prog_test"));
    auto* t = dynamic_cast<lk5::FormAdjustTxp*>(main.host().window(kinds::Txp));
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(waitUntil([&] { return t->engine()->linked() && !t->engine()->busy(); }, 3000));
    t->HScroll_H->setValue(100);
    // Sent 15 ms later, then acknowledged: the sender and the reply time-out stop.
    EXPECT_TRUE(t->engine()->timerRunning(lk::LinkTimer::Timer1));
    EXPECT_TRUE(waitUntil(
        [&] {
          return !t->engine()->timerRunning(lk::LinkTimer::Timer1) && !t->engine()->timerRunning(lk::LinkTimer::Timer2);
        },
        3000));
    QTest::mouseClick(t->Command_Close, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return !main.host().isOpen(kinds::Txp); }, 3000));
    waitUntil([] { return false; }, 50);  // the 62 crosses the line
  }
  server.stop();
  EXPECT_EQ(radio.memory(0x3F1), 100);
  EXPECT_FALSE(radio.programming());  // left the test mode on the 62
  EXPECT_TRUE(radio.violations().empty());
  ::unsetenv("SERIAL_PORT_COM1");
}

}  // namespace
