// The clone window as a user drives it, over the in-process radio on the
// virtual clock; and the main window's Read and Write tools reaching it.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "../ui/ui_fixture.h"
#include "hw-22t/link/frm_clone.h"
#include "tests/support/user_input.h"
#include "tools/hw22_sim/sim_line.h"

namespace {

using hw22sim::Cmd;

// The services hand each session a port made by the simulated line, with the virtual clock driving
// its timers. All traffic therefore reaches the in-process radio and advances only when the test
// moves the clock.
struct CloneWindowTest : hwtest::MainFixture {
  platform::VirtualClock clock;
  hw22sim::RadioCore radio;
  hw22sim::SimLine line{clock, radio};
  hw::LinkServices services{[this] { return line.makePort(); }, &clock};

  std::unique_ptr<hw::frmClone> openClone(int direction) {
    // The direction must be set on the core before the window is built. The title, the start
    // button text and the progress maximum all follow it.
    core().CloneDirection = direction;
    auto w = std::make_unique<hw::frmClone>(*main, services, main.get());
    w->show();
    return w;
  }
  // The radio gives no answer to the next `times` reads.
  void leaveReadsUnanswered(int times) {
    // The fault makes the radio stay silent on the next `times` Read commands, so the engine's
    // wait for a reply runs out each time.
    hw22sim::Fault f;
    f.command = Cmd::Read;
    f.silent = true;
    f.times = times;
    radio.addFault(f);
  }
  bool runUntilClosed(hw::frmClone& w, std::int64_t limitMs = 60000) {
    // This returns the result of runUntil for the engine's closed flag, bounded by limitMs of
    // virtual time from now.
    return clock.runUntil([&] { return w.engine().closed(); }, clock.nowUs() + limitMs * 1000);
  }
};

TEST_F(CloneWindowTest, OpensReadyWithTheStartButtonFocused) {
  auto w = openClone(hw::kCloneRead);
  // The window is made active and events are processed so that the focus checks see real widget
  // focus.
  QApplication::setActiveWindow(w.get());
  QApplication::processEvents();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Read data from radio"));
  EXPECT_EQ(w->CmdBegin->text(), QStringLiteral("Read"));
  EXPECT_EQ(w->CmdCancel->text(), QStringLiteral("&Cancel"));
  EXPECT_EQ(w->lblPercent->text(), QStringLiteral("Completion percentage:  0%"));
  // The maximum of 131 equals the number of read steps, 1 to 131. Neither the entry word nor the
  // final frame counts.
  EXPECT_EQ(w->prgPercent->maximum(), 131);
  EXPECT_EQ(w->prgPercent->value(), 0);
  EXPECT_TRUE(w->CmdBegin->hasFocus());
  // Only the focused button is framed; neither is drawn as the default.
  for (int tab = 0; tab < 2; ++tab) {
    EXPECT_FALSE(w->CmdBegin->isDefault()) << tab;
    EXPECT_FALSE(w->CmdCancel->isDefault()) << tab;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_TRUE(w->CmdBegin->hasFocus());
  auto write = openClone(hw::kCloneWrite);
  EXPECT_EQ(write->windowTitle(), QStringLiteral("Write data to radio"));
  EXPECT_EQ(write->CmdBegin->text(), QStringLiteral("Write"));
  // The write maximum is 116, the number of write steps.
  EXPECT_EQ(write->prgPercent->maximum(), 116);
}

TEST_F(CloneWindowTest, ReadShowsProgressThenCompletesAndRefreshesTheGrid) {
  auto w = openClone(hw::kCloneRead);
  QTest::mouseClick(w->CmdBegin, Qt::LeftButton);
  // The start button stays disabled for the whole run, so a second click cannot start another
  // transfer.
  EXPECT_FALSE(w->CmdBegin->isEnabled());
  // Step 65 of 131 rounds to 50%, as ProgressText computes it.
  ASSERT_TRUE(clock.runUntil([&] { return w->prgPercent->value() == 65; }, 60'000'000));
  EXPECT_EQ(w->lblPercent->text(), QStringLiteral("Completion percentage:  50%"));
  ASSERT_TRUE(runUntilClosed(*w));
  EXPECT_EQ(w->lblPercent->text(), QStringLiteral("Completion percentage:  100%"));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, QStringLiteral("Reading completed!"));
  EXPECT_EQ(messages.shown[0].title, QStringLiteral("HW-22T"));
  EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Information);
  EXPECT_TRUE(log.contains(QStringLiteral("RefreshChannel")));
  // Byte 0 matching the simulator's pattern shows the radio's bytes replaced the 0xAA fill.
  EXPECT_EQ(core().RadioMemory[0], hw22sim::RadioCore::patternByte(0));
  // A completed read leaves the image unmodified, because the snapshot is taken to match it.
  EXPECT_FALSE(hw::IsModified(core()));
  EXPECT_FALSE(w->isVisible());
}

TEST_F(CloneWindowTest, FailurePromptRetryAndCancel) {
  // Both the first attempt and the Retry meet a silent read, so exactly two prompts appear.
  leaveReadsUnanswered(2);
  messages.answers = {platform::MsgResult::Retry, platform::MsgResult::Cancel};
  const hw::MemoryImage before = core().RadioMemory;
  auto w = openClone(hw::kCloneRead);
  QTest::mouseClick(w->CmdBegin, Qt::LeftButton);
  ASSERT_TRUE(runUntilClosed(*w));
  ASSERT_EQ(messages.shown.size(), 2u);
  for (const auto& m : messages.shown) {
    EXPECT_EQ(m.text, QStringLiteral("Check Connection. Retry or Cancel?"));
    EXPECT_EQ(m.title, QStringLiteral("Error"));
    EXPECT_EQ(m.icon, platform::MsgIcon::Critical);
    EXPECT_EQ(m.buttons, platform::MsgButtons::RetryCancel);
  }
  // There are two entries, one from the first attempt and one from the Retry. The single End comes
  // from the Cancel, which closes the radio's session.
  EXPECT_EQ(radio.count(Cmd::Entry), 2);
  EXPECT_EQ(radio.count(Cmd::End), 1);
  // A failed read stores nothing, so the image keeps every byte it had before.
  EXPECT_EQ(core().RadioMemory, before);
  EXPECT_FALSE(log.contains(QStringLiteral("RefreshChannel")));
}

TEST_F(CloneWindowTest, FailurePromptRetriesOnAltRAndCancelsOnEsc) {
  leaveReadsUnanswered(2);
  // Clearing the message service lets real message boxes appear. The key presses then answer them:
  // Alt+R picks Retry and Esc picks Cancel.
  platform::setMessageService(nullptr);
  auto w = openClone(hw::kCloneRead);
  {
    testsupport::MessageBoxKeys user{QKeyCombination(Qt::AltModifier, Qt::Key_R), QKeyCombination(Qt::Key_Escape)};
    QTest::mouseClick(w->CmdBegin, Qt::LeftButton);
    EXPECT_TRUE(runUntilClosed(*w));
    const QStringList prompt{"&Retry", "Cancel"};
    // Both prompts must offer exactly "&Retry" and "Cancel", in that order.
    EXPECT_EQ(user.buttons, (std::vector<QStringList>{prompt, prompt}));
  }
  // The recording service is put back so the rest of the fixture sees recorded boxes again.
  platform::setMessageService(&messages);
  EXPECT_EQ(radio.count(Cmd::Entry), 2);
  EXPECT_EQ(radio.count(Cmd::End), 1);
}

TEST_F(CloneWindowTest, PortErrorAtStartKeepsTheWindowReady) {
  // The port on ComPort 9 fails to open here. The error box is an exclamation, and the window
  // stays ready for another try.
  core().ComPort = 9;
  auto w = openClone(hw::kCloneRead);
  QTest::mouseClick(w->CmdBegin, Qt::LeftButton);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Exclamation);
  EXPECT_EQ(messages.shown[0].title, QStringLiteral("HW-22T"));
  EXPECT_FALSE(messages.shown[0].text.isEmpty());
  EXPECT_TRUE(w->CmdBegin->isEnabled());
  EXPECT_TRUE(w->isVisible());
}

TEST_F(CloneWindowTest, CloseBoxMidReadChangesNothing) {
  const hw::MemoryImage before = core().RadioMemory;
  auto w = openClone(hw::kCloneRead);
  QTest::mouseClick(w->CmdBegin, Qt::LeftButton);
  // After 3 s the read is mid-transfer; the close box then stops it.
  clock.advanceBy(3'000'000);
  w->close();
  // The further 3 s lets any pending timer fire, to show that none is left to act.
  clock.advanceBy(3'000'000);
  EXPECT_TRUE(w->engine().closed());
  // Closing mid-read sends no End and releases the line. It leaves the image untouched and leaves
  // no timer pending on the clock.
  EXPECT_EQ(radio.count(Cmd::End), 0);
  EXPECT_FALSE(line.held());
  EXPECT_EQ(core().RadioMemory, before);
  EXPECT_TRUE(clock.idle());
}

TEST_F(CloneWindowTest, EscNeitherClosesNorStopsTheWindowIdleOrWriting) {
  auto w = openClone(hw::kCloneWrite);
  QApplication::setActiveWindow(w.get());
  // Esc reaches both the button and the window while the write is idle. Neither closes the window
  // or starts a write.
  QTest::keyClick(w->CmdBegin, Qt::Key_Escape);
  QTest::keyClick(w.get(), Qt::Key_Escape);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(line.programWrites().empty());

  QTest::mouseClick(w->CmdBegin, Qt::LeftButton);
  // The test waits for at least 24 program writes, so Esc is pressed with the write well under
  // way.
  ASSERT_TRUE(clock.runUntil([&] { return line.programWrites().size() >= 24; }, 60'000'000));
  const auto sent = line.programWrites().size();
  QTest::keyClick(w->CmdCancel, Qt::Key_Escape);
  QTest::keyClick(w.get(), Qt::Key_Escape);
  EXPECT_TRUE(w->isVisible());
  // The clock is not advanced between the two counts. An unchanged count shows that Esc itself
  // sent nothing, not even an End.
  EXPECT_EQ(line.programWrites().size(), sent);
  EXPECT_EQ(radio.count(Cmd::End), 0);
  ASSERT_TRUE(runUntilClosed(*w));  // the write goes on to its end
  EXPECT_EQ(radio.count(Cmd::End), 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Information);
}

TEST_F(CloneWindowTest, ReadAndWriteToolsRunTheWindowModally) {
  main->close();
  // The main window is rebuilt with the clone window registered as a modal runner, so the Read and
  // Write tools open it modally.
  moreWindows = [this](hw::MDIForm1& m) { m.windows().registerModal(hw::kinds::Clone, hw::cloneRunner(services)); };
  start();
  // The hook runs once the modal window is up. It drives the clock itself because the tool call
  // does not return until the window closes.
  hwtest::whenModal([this](QWidget* w) {
    auto* clone = qobject_cast<hw::frmClone*>(w);
    ASSERT_NE(clone, nullptr);
    QTest::mouseClick(clone->CmdBegin, Qt::LeftButton);
    clock.runUntil([clone] { return clone->engine().closed(); }, clock.nowUs() + 60'000'000);
  });
  main->ToolClick(QStringLiteral("miRead"));
  EXPECT_EQ(core().RadioMemory[0x00D], hw22sim::RadioCore::patternByte(0x00D));
  // 131 Read commands reached the radio through the tool, matching the read steps.
  EXPECT_EQ(radio.count(Cmd::Read), 131);

  // Write back what was read, after a change to channel 1's first byte.
  core().RadioMemory[0x000] = 0x05;
  hwtest::whenModal([this](QWidget* w) {
    auto* clone = qobject_cast<hw::frmClone*>(w);
    ASSERT_NE(clone, nullptr);
    // Cancel is pressed before any write step, so the write never starts.
    QTest::mouseClick(clone->CmdCancel, Qt::LeftButton);
    clock.runUntil([clone] { return clone->engine().closed(); }, clock.nowUs() + 1'000'000);
  });
  main->ToolClick(QStringLiteral("miWrite"));
  // The radio left clone mode after the read, so it takes the Cancel's DONE as noise.
  EXPECT_EQ(line.programWrites().size(), 134u);
  EXPECT_EQ(line.programWrites().back(), (hw::Bytes{'D', 'O', 'N', 'E'}));
  // The radio records no Write command, so nothing in its memory changed.
  EXPECT_EQ(radio.count(Cmd::Write), 0);
}

}  // namespace
