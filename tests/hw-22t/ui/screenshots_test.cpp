// With RADIO_SCREENSHOTS set to a folder, saves pictures of the main window
// and of each of the core's windows in both languages.
#include <QApplication>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

#include "ui_fixture.h"

namespace {

using hwtest::MainFixture;

TEST_F(MainFixture, Screenshots) {
  const QString folder = qEnvironmentVariable("RADIO_SCREENSHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "RADIO_SCREENSHOTS not set";
  main.reset();
  main = std::make_unique<hw::MDIForm1>(hwtest::programWindows(),
                                        std::make_unique<hw::IniSettingsStore>(settingsPath()));
  main->startUp();
  main->setProbePorts([] { return std::unique_ptr<hw::ProbeSerialPort>(); }, [](std::chrono::milliseconds) {});
  core().RadioMemory[0] = 0x05;
  core().RadioMemory[1] = 0xB9;
  core().RadioMemory[2] = 0x05;
  core().RadioMemory[5] = 0xC0;
  core().RadioMemory[9] = 0x60;
  main->channelWindow().RefreshChannel();

  auto save = [&folder](QWidget* w, const QString& name) {
    QApplication::processEvents();
    w->grab().save(QStringLiteral("%1/hw22t-%2.png").arg(folder, name));
  };
  for (const char* lang : {"miEnglish", "miChinese"}) {
    const QString tag = QString::fromLatin1(lang + 2).toLower();
    main->ToolClick(QString::fromLatin1(lang));
    QTest::mousePress(main->statusBarWidget(), Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, QPoint(4, 4));
    main->ToolClick(QStringLiteral("miFunctionSet"));
    save(main.get(), QStringLiteral("main-") + tag);
    main->ToolClick(QStringLiteral("miFunctionSet"));
    for (const char* band : {"miFile", "miProgram", "miSetup"}) {
      QMenu* menu = tools().menu(QString::fromLatin1(band));
      menu->popup(QPoint(0, 0));
      save(menu, QStringLiteral("menu-%1-%2").arg(QString::fromLatin1(band), tag));
      menu->hide();
    }
    QTest::mousePress(main->statusBarWidget(), Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, QPoint(4, 4));
    for (const char* key : {"miAbout", "miCommunicationPort", "miModel", "miRead", "miTestMode", "miPrintPreview"}) {
      hwtest::whenModal([&save, key, tag](QWidget* w) {
        save(w, QStringLiteral("%1-%2").arg(QString::fromLatin1(key), tag));
        w->close();
      });
      main->ToolClick(QString::fromLatin1(key));
    }
    hwtest::whenModal([&save, tag](QWidget* w) {
      save(w, QStringLiteral("login-") + tag);
      w->close();
    });
    main->LoginGesture();
  }
}

}  // namespace
