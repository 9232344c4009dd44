// Every window can be reached on common screens: the child windows lie in
// the client area or the area scrolls to each of their controls; the modal
// windows lie on the screen.
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "hw-22t/core/ui/ini_settings.h"
#include "hw-22t/core/ui/mdi_form.h"
#include "hw-22t/editors/channel_form.h"
#include "hw-22t/editors/editor_windows.h"
#include "hw-22t/link/frm_clone.h"
#include "hw-22t/link/frm_test_mode.h"
#include "platform/message_box.h"
#include "tests/support/screen_reach.h"
#include "tools/hw22_sim/sim_line.h"
#include "ui/ui_fixture.h"

namespace {

TEST(Screens, EveryWindowIsWithinReach) {
  const QSize screen = testsupport::requestedScreen();
  ASSERT_FALSE(screen.isEmpty()) << "run through CTest, which sets the screen size";
  ASSERT_EQ(QGuiApplication::primaryScreen()->size(), screen);

  QTemporaryDir dir;
  platform::RecordingMessages messages;
  platform::VirtualClock clock;
  hw22sim::RadioCore radio;
  hw22sim::SimLine line{clock, radio};
  hw::LinkServices services{[&line] { return line.makePort(); }, &clock};
  hw::WindowFactories windows = hw::editorWindows();
  windows.clone = hw::cloneRunner(services);
  windows.testMode = hw::testModeRunner(services);
  hw::MDIForm1 main(windows, std::make_unique<hw::IniSettingsStore>(dir.filePath(QStringLiteral("settings.ini"))));
  main.startUp();
  QApplication::processEvents();
  QMdiArea* area = main.mdiArea();

  // The child windows, all open at once as the user may have them.
  auto& grid = static_cast<hw::ChannelForm&>(main.channelWindow());
  main.ToolClick(QStringLiteral("miFunctionSet"));
  main.ToolClick(QStringLiteral("miBatchEdit"));
  QTest::mousePress(grid.Command1, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  QApplication::processEvents();
  const struct {
    const char* name;
    QMdiSubWindow* frame;
  } children[] = {
      {"channel", grid.frame()},
      {"function settings", main.host().window(hw::kinds::FunctionSet)->frame()},
      {"batch", main.host().window(hw::kinds::Batch)->frame()},
      {"memory map", main.host().window(QStringLiteral("frmMemoryMap"))->frame()},
  };
  for (const auto& c : children) {
    ASSERT_NE(c.frame, nullptr) << c.name;
    EXPECT_EQ(testsupport::outOfReach(area, c.frame), "") << c.name;
  }

  // The modal windows, each closed by its close box once it is shown.
  const QRect desktop = QGuiApplication::primaryScreen()->geometry();
  const std::function<void()> opens[] = {
      [&] { main.ToolClick(QStringLiteral("miRead")); },
      [&] { main.ToolClick(QStringLiteral("miTestMode")); },
      [&] { main.ToolClick(QStringLiteral("miCommunicationPort")); },
      [&] { main.ToolClick(QStringLiteral("miModel")); },
      [&] { main.ToolClick(QStringLiteral("miAbout")); },
      [&] { main.LoginGesture(); },
  };
  for (const auto& open : opens) {
    QString seen;
    hwtest::whenModal([&](QWidget* w) {
      seen = w->metaObject()->className();
      EXPECT_TRUE(desktop.contains(w->frameGeometry())) << seen.toStdString();
      w->close();
    });
    open();
    EXPECT_FALSE(seen.isEmpty());
  }
  hwtest::cancelModalWatchers();
}

}  // namespace
