// Under a window manager that frames a window only after it shows (openbox
// does), the main window still comes out three quarters of the screen high
// outside and centred on it, and the channel window fits the client area
// that is left.
#include <QApplication>
#include <QExposeEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QWindow>
#include <cmath>
#include <gtest/gtest.h>

#include "hw-22t/editors/editor_windows.h"
#include "hw-22t/ui/ini_settings.h"
#include "hw-22t/ui/mdi_form.h"
#include "platform/message_box.h"
#include "platform/window_frame.h"
#include "tests/support/screen_reach.h"

namespace {

TEST(LateFrame, TheMainWindowKeepsItsOuterSizeAndPlaceAndTheChannelWindowFitsWhatIsLeft) {
  const QSize screen = testsupport::requestedScreen();
  ASSERT_FALSE(screen.isEmpty()) << "run through CTest, which sets the screen size";
  const QMargins frame(1, 22, 1, 5);
  bool framed = false;
  const platform::ScopedWindowFrame windowManager([&](const QWidget*) { return framed ? frame : QMargins(); });
  QTemporaryDir dir;
  platform::RecordingMessages messages;
  hw::MDIForm1 main(std::make_unique<hw::IniSettingsStore>(dir.filePath(QStringLiteral("settings.ini"))));
  hw::registerEditorWindows(main);
  main.windows().registerModal(hw::kinds::Clone, [](hw::HwApp&) {});
  main.windows().registerModal(hw::kinds::TestMode, [](hw::HwApp&) {});
  main.startUp();
  QApplication::processEvents();
  QMdiArea* area = main.mdiArea();
  const QMdiSubWindow* channel = main.channelWindow().frame();
  ASSERT_NE(channel, nullptr);
  // Three quarters of the screen high, half as wide again or as much wider
  // as the channel window needs, centred; the channel window stands whole in
  // the client area, 95 % of its height.
  const auto expectPlaced = [&](const QRect& outer) {
    const int height = static_cast<int>(screen.height() * 0.75);
    EXPECT_EQ(outer.height(), height);
    EXPECT_EQ(outer.y(), (screen.height() - height) / 2);
    EXPECT_LE(std::abs(outer.center().x() - (screen.width() - 1) / 2), 1) << outer.x() << " " << outer.width();
    EXPECT_GE(outer.width(), height / 2 * 3);
    if (outer.width() > height / 2 * 3) {
      EXPECT_EQ(channel->width(), area->viewport()->width());
    }
    EXPECT_TRUE(area->viewport()->rect().contains(channel->geometry()));
    EXPECT_LE(std::abs(channel->height() - 0.95 * area->height()), 1.0)
        << channel->height() << " of " << area->height();
  };
  // Until the frame is known, the client part stands where the window goes.
  {
    SCOPED_TRACE("before the frame");
    expectPlaced(main.geometry());
  }

  // The window manager frames the window and shows it: the first expose.
  framed = true;
  QExposeEvent expose(QRegion(QRect(QPoint(), main.size())));
  QApplication::sendEvent(main.windowHandle(), &expose);
  QApplication::processEvents();
  SCOPED_TRACE("framed");
  expectPlaced(main.geometry().marginsAdded(frame));
}

}  // namespace
