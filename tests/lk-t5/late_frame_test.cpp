// Under a window manager that frames a window only after it shows (openbox
// does), the main window still comes out two thirds of the screen's size
// outside, and the child windows take their sizes from that.
#include <QApplication>
#include <QExposeEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QWindow>
#include <gtest/gtest.h>

#include "lk-t5/app_windows.h"
#include "lk-t5/ui/mdi_main.h"
#include "platform/message_box.h"
#include "platform/window_frame.h"
#include "tests/support/screen_reach.h"

namespace {

// The window manager frames the window and shows it: the first expose.
void frameArrives(QWidget* window) {
  QExposeEvent expose(QRegion(QRect(QPoint(), window->size())));
  QApplication::sendEvent(window->windowHandle(), &expose);
  QApplication::processEvents();
}

TEST(LateFrame, TheMainWindowKeepsItsOuterSizeAndTheChildWindowsTakeTheirsFromIt) {
  const QSize screen = testsupport::requestedScreen();
  ASSERT_FALSE(screen.isEmpty()) << "run through CTest, which sets the screen size";
  const QMargins frame(1, 22, 1, 5);
  bool framed = false;
  const platform::ScopedWindowFrame windowManager([&](const QWidget*) { return framed ? frame : QMargins(); });
  platform::RecordingMessages messages;
  lk5::MDImain main;
  lk5::registerAllWindows(main);
  main.startUp();
  QApplication::processEvents();
  const QSize outer(static_cast<int>(screen.width() / 1.5), static_cast<int>(screen.height() / 1.5));
  // Until the frame is known, the client part stands where the window goes.
  EXPECT_EQ(main.geometry().size(), outer);

  framed = true;
  frameArrives(&main);
  EXPECT_EQ(main.geometry().size(), outer.shrunkBy(frame));
  EXPECT_EQ(main.outerSize(), outer);
  // The status panels share the narrower status bar.
  const QLabel* last = main.findChild<QLabel*>(QStringLiteral("panel8"));
  ASSERT_NE(last, nullptr);
  EXPECT_LE(last->geometry().right() + 1, last->parentWidget()->width());

  main.command(QStringLiteral("Channel_edit"));
  QMdiSubWindow* channel = main.host().window(lk5::kinds::Chann)->frame();
  EXPECT_EQ(channel->size(), QSize(static_cast<int>(outer.width() / 1.15), static_cast<int>(outer.height() / 1.3)));

  // From then on the window is the user's.
  main.resize(600, 400);
  frameArrives(&main);
  EXPECT_EQ(main.geometry().size(), QSize(600, 400));
}

}  // namespace
