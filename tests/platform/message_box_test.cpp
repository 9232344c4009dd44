// The boxes the message service shows are wide enough for their titles at
// every desktop font, stand centred over their window, and carry the
// program's name where a message has no title of its own.
#include <QApplication>
#include <QMessageBox>
#include <gtest/gtest.h>

#include "platform/message_box.h"
#include "tests/support/screen_reach.h"

namespace {

using platform::Message;
using platform::MsgIcon;

class MessageBoxes : public ::testing::TestWithParam<testsupport::DesktopFont> {};

// Every title the two programs give their boxes, over the shortest texts.
TEST_P(MessageBoxes, EveryTitleShowsWholeOverAShortText) {
  const testsupport::ScopedDesktopFont font(GetParam());
  ASSERT_EQ(font.missing(), "");
  for (const QString& title : {QStringLiteral("HW-22T"), QStringLiteral("Alert!"), QStringLiteral("Error"),
                               QStringLiteral("Operate prompt"), QStringLiteral("操作提示"), QString()}) {
    for (const MsgIcon icon : {MsgIcon::None, MsgIcon::Exclamation}) {
      SCOPED_TRACE(title.toStdString());
      const std::unique_ptr<QMessageBox> box = platform::messageBox(nullptr, Message{icon, title, QStringLiteral("!")});
      box->show();
      EXPECT_EQ(testsupport::cutMessageBox(box.get()), "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DesktopFonts, MessageBoxes, ::testing::ValuesIn(testsupport::desktopFonts()),
                         [](const auto& p) { return testsupport::testName(p.param); });

TEST(MessageBox, AMessageWithoutATitleCarriesTheProgramsName) {
  const std::unique_ptr<QMessageBox> box =
      platform::messageBox(nullptr, Message{MsgIcon::None, {}, QStringLiteral("x")});
  EXPECT_EQ(box->windowTitle(), QGuiApplication::applicationDisplayName());
  EXPECT_FALSE(box->windowTitle().isEmpty());
}

TEST(MessageBox, ABoxWidenedForItsTitleStandsCentredOverItsWindow) {
  QWidget window;
  window.setGeometry(100, 100, 800, 500);
  window.show();
  const std::unique_ptr<QMessageBox> box = platform::messageBox(
      &window,
      Message{MsgIcon::None, QStringLiteral("A title much wider than the text beneath it"), QStringLiteral("!")});
  box->show();
  QApplication::processEvents();
  EXPECT_EQ(testsupport::cutMessageBox(box.get()), "");
  const QPoint off = box->frameGeometry().center() - window.frameGeometry().center();
  EXPECT_LE(std::abs(off.x()), 1) << off.x();
}

}  // namespace
