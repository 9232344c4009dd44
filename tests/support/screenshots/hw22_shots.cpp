// HW-22T's pictures: the main window, its menus and dialogs, the editor
// windows, and the clone and tuning windows, in both languages.
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <cstdint>
#include <vector>

#include "hw-22t/app_windows.h"
#include "hw-22t/link/frm_clone.h"
#include "hw-22t/link/frm_test_mode.h"
#include "tests/hw-22t/editors/editors_fixture.h"
#include "tests/hw-22t/ui/ui_fixture.h"
#include "tests/support/screenshots/shots.h"
#include "tools/hw22_sim/sim_line.h"

namespace {

using edtest::EditorsFixture;
using hwtest::MainFixture;

// The "hw22t-" prefix keeps these pictures apart from the other program's pictures in the same
// folder.
void shoot(QWidget* w, const QString& name) { shots::save(w, QStringLiteral("hw22t-") + name); }
// Drops the two-letter prefix and lowercases the rest: "miEnglish" gives "english", "miChinese"
// gives "chinese".
QString language(const char* command) { return QString::fromLatin1(command + 2).toLower(); }  // "english", ...

TEST_F(MainFixture, Hw22MainWindowMenusAndDialogs) {
  // The fixture's main window is destroyed before the new one is built on the fixture's settings
  // file, so the two never exist at the same time.
  main.reset();
  main = std::make_unique<hw::MDIForm1>(std::make_unique<hw::IniSettingsStore>(settingsPath()));
  hw::registerAllWindows(*main);
  main->startUp();
  // The port factory returns an empty pointer and the wait callback returns at once, so no serial
  // port is opened and no time is spent waiting.
  main->setProbePorts([] { return std::unique_ptr<hw::ProbeSerialPort>(); }, [](std::chrono::milliseconds) {});
  core().RadioMemory[0] = 0x05;
  core().RadioMemory[1] = 0xB9;
  core().RadioMemory[2] = 0x05;
  core().RadioMemory[5] = 0xC0;
  core().RadioMemory[9] = 0x60;
  // The channel window refreshes after the radio-memory bytes above are written, so its picture
  // shows them.
  main->channelWindow().RefreshChannel();

  for (const char* lang : {"miEnglish", "miChinese"}) {
    const QString tag = language(lang);
    main->ToolClick(QString::fromLatin1(lang));
    QTest::mousePress(main->statusBarWidget(), Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, QPoint(4, 4));
    main->ToolClick(QStringLiteral("miFunctionSet"));
    shoot(main.get(), QStringLiteral("main-") + tag);
    main->ToolClick(QStringLiteral("miFunctionSet"));
    for (const char* band : {"miFile", "miProgram", "miSetup"}) {
      QMenu* menu = tools().menu(QString::fromLatin1(band));
      // Each menu pops up at the screen's origin and is hidden after its picture, so the next menu
      // is taken alone.
      menu->popup(QPoint(0, 0));
      shoot(menu, QStringLiteral("menu-%1-%2").arg(QString::fromLatin1(band), tag));
      menu->hide();
    }
    QTest::mousePress(main->statusBarWidget(), Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, QPoint(4, 4));
    for (const char* key : {"miAbout", "miCommunicationPort", "miModel", "miRead", "miTestMode", "miPrintPreview"}) {
      // The handler is set up before the command that opens the dialog; when the dialog comes up
      // modal, it saves the dialog's picture and closes it.
      hwtest::whenModal([key, tag](QWidget* w) {
        shoot(w, QStringLiteral("%1-%2").arg(QString::fromLatin1(key), tag));
        w->close();
      });
      main->ToolClick(QString::fromLatin1(key));
    }
    hwtest::whenModal([tag](QWidget* w) {
      shoot(w, QStringLiteral("login-") + tag);
      w->close();
    });
    main->LoginGesture();
  }
}

TEST_F(EditorsFixture, Hw22EditorWindows) {
  main->resize(1280, 900);
  // Two 14-byte records are written to radio memory, the first at offset 0 and the second straight
  // after it at offset 14.
  const std::vector<int> worked = {0x05, 0xB9, 0xE4, 0x00, 0x06, 0x60, 0x00, 0x01, 0xFE, 0x6D, 0x2C, 0xCF, 0xFF, 0xFC};
  const std::vector<int> other = {0x05, 0xB9, 0x01, 0x00, 0x0A, 0xE0, 0x00, 0x00, 0xA4, 0x4E, 0x2C, 0xA0, 0x68, 0x94};
  for (size_t k = 0; k < worked.size(); ++k) {
    core().RadioMemory[k] = static_cast<std::uint8_t>(worked[k]);
    core().RadioMemory[14 + k] = static_cast<std::uint8_t>(other[k]);
  }
  channel->RefreshChannel();
  for (const char* lang : {"miEnglish", "miChinese"}) {
    const QString tag = language(lang);
    main->ToolClick(QString::fromLatin1(lang));
    channel->showWindow();
    clickCell(2, 5);
    shoot(channel->frame(), QStringLiteral("channel-") + tag);
    key(Qt::Key_Escape);
    channel->TransferFocus();
    main->ToolClick(QStringLiteral("miFunctionSet"));
    shoot(main->host().window(QStringLiteral("frmSet"))->frame(), QStringLiteral("frmSet-") + tag);
    main->ToolClick(QStringLiteral("miFunctionSet"));
    main->ToolClick(QStringLiteral("miBatchEdit"));
    // The batch window is looked up after its command; the assertion ends the test if it did not
    // open.
    platform::ChildWindow* batch = main->host().window(QStringLiteral("FrmBatch"));
    ASSERT_NE(batch, nullptr);
    shoot(batch->frame(), QStringLiteral("FrmBatch-") + tag);
    main->ToolClick(QStringLiteral("miBatchEdit"));
  }
  // A right-click with Shift, Ctrl and Alt held on Command1 is expected to open frmMemoryMap,
  // which the next lines look up and shoot.
  QTest::mousePress(channel->Command1, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  platform::ChildWindow* map = main->host().window(QStringLiteral("frmMemoryMap"));
  ASSERT_NE(map, nullptr);
  shoot(map->frame(), QStringLiteral("memory-map"));
  shoot(main.get(), QStringLiteral("editors-main"));
}

// A simulated radio on a virtual clock stands behind every port the link windows open, so a clone
// runs without hardware and without waiting in real time.
TEST_F(MainFixture, Hw22CloneAndTuningWindows) {
  platform::VirtualClock clock;
  hw22sim::RadioCore radio;
  hw22sim::SimLine line{clock, radio};
  hw::LinkServices services{[&line] { return line.makePort(); }, &clock};
  for (const char* lang : {"miEnglish", "miChinese"}) {
    const QString tag = language(lang);
    main->ToolClick(QString::fromLatin1(lang));
    for (int mode : {0, 1}) {
      // Direction 0 is named "read" in the picture and 1 "write".
      core().CloneDirection = mode;
      hw::frmClone clone(*main, services, main.get());
      clone.show();
      if (mode == 0) {
        clone.CmdBegin->click();
        // Only the read is started; the virtual clock runs until progress reaches 65 or the
        // deadline, 60,000,000 microseconds past the clock's current time, is reached.
        clock.runUntil([&clone] { return clone.engine().progress() >= 65; }, clock.nowUs() + 60'000'000);
      }
      shoot(&clone, QStringLiteral("clone-%1-%2").arg(mode ? QStringLiteral("write") : QStringLiteral("read"), tag));
      clone.close();
    }
    hw::frmTestMode test(*main, services, main.get());
    test.show();
    // Expanding every branch makes the picture show the whole tree.
    test.TreeTest->expandAll();
    shoot(&test, QStringLiteral("testmode-") + tag);
  }
}

}  // namespace
