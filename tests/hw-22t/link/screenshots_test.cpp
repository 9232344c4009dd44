// With RADIO_SCREENSHOTS set to a folder, saves pictures of the clone and
// tuning windows in both languages.
#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>

#include "../ui/ui_fixture.h"
#include "hw-22t/link/frm_clone.h"
#include "hw-22t/link/frm_test_mode.h"
#include "tools/hw22_sim/sim_line.h"

namespace {

using hwtest::MainFixture;

// Skipped unless RADIO_SCREENSHOTS names a folder. The radio, line and clock are local, so every
// window built here opens its ports on the in-process radio and runs on the virtual clock.
TEST_F(MainFixture, LinkScreenshots) {
  const QString folder = qEnvironmentVariable("RADIO_SCREENSHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "RADIO_SCREENSHOTS not set";
  platform::VirtualClock clock;
  hw22sim::RadioCore radio;
  hw22sim::SimLine line{clock, radio};
  hw::LinkServices services{[&line] { return line.makePort(); }, &clock};
  // Pending events are processed before the grab so the picture shows the window after its layout
  // and paint have been applied.
  auto save = [&folder](QWidget* w, const QString& name) {
    QApplication::processEvents();
    w->grab().save(QStringLiteral("%1/hw22t-%2.png").arg(folder, name));
  };
  for (const char* lang : {"miEnglish", "miChinese"}) {
    // Skipping two characters drops the "mi" prefix, so "miEnglish" gives the tag "english" and
    // "miChinese" gives "chinese".
    const QString tag = QString::fromLatin1(lang + 2).toLower();
    main->ToolClick(QString::fromLatin1(lang));
    for (int mode : {0, 1}) {
      core().CloneDirection = mode;
      hw::frmClone clone(*main, services, main.get());
      clone.show();
      // Only the read direction is started. The virtual clock then runs until progress reaches 65
      // or 60 seconds of virtual time pass, so the picture shows a clone part way through.
      if (mode == 0) {
        clone.CmdBegin->click();
        clock.runUntil([&clone] { return clone.engine().progress() >= 65; }, clock.nowUs() + 60'000'000);
      }
      save(&clone, QStringLiteral("clone-%1-%2").arg(mode ? QStringLiteral("write") : QStringLiteral("read"), tag));
      clone.close();
    }
    hw::frmTestMode test(*main, services, main.get());
    test.show();
    // The tree is expanded so every tuning item shows in the picture.
    test.TreeTest->expandAll();
    save(&test, QStringLiteral("testmode-") + tag);
  }
}

}  // namespace
