// Every window the menus open can be reached on common screens under the
// fonts desktops hand the program: it lies in the client area, or the area
// scrolls to each of its controls; no text is cut and the designs' columns
// stay lined up.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <gtest/gtest.h>

#include "lk-t5/app_windows.h"
#include "lk-t5/link/link_windows.h"
#include "lk-t5/ui/frm_about.h"
#include "lk-t5/ui/mdi_main.h"
#include "platform/message_box.h"
#include "tests/support/focus_view.h"
#include "tests/support/screen_reach.h"
#include "tools/lk5_sim/sim_line.h"

namespace {

namespace kinds = lk5::kinds;

// LK-T5 as it starts, switched to `language` ("Language_chn" or
// "Language_eng"), with a simulated radio on its port.
struct Program {
  explicit Program(const char* language) {
    lk5::registerAllWindows(main);
    lk5::registerLinkWindows(main, {[this] { return line.makePort(); }, &clock});
    main.startUp();
    main.command(QString::fromLatin1(language));
  }
  platform::RecordingMessages messages;
  platform::VirtualClock clock;
  lk5sim::RadioCore radio;
  lk5sim::SimLine line{clock, radio, 1};
  lk5::MDImain main;
};

class Screens : public ::testing::TestWithParam<testsupport::DesktopFont> {};

TEST_P(Screens, EveryMenuWindowIsWithinReachAndShowsItsTexts) {
  const QSize screen = testsupport::requestedScreen();
  ASSERT_FALSE(screen.isEmpty()) << "run through CTest, which sets the screen size";
  ASSERT_EQ(QGuiApplication::primaryScreen()->size(), screen);
  const testsupport::ScopedDesktopFont font(GetParam());
  ASSERT_EQ(font.missing(), "");

  const struct {
    const char* command;
    const QString& kind;
  } cases[] = {
      {"Channel_edit", kinds::Chann},   {"File_Open", kinds::OpenChann}, {"File_save", kinds::SaveChann},
      {"proc_type", kinds::Type},       {"proc_setup", kinds::Setup},    {"Menu_About", kinds::About},
      {"Prog_read", kinds::Read},       {"Prog_write", kinds::Write},    {"Prog_test", kinds::Txp},
      {"Optional_edit", kinds::Option}, {"Dtmf_edit", kinds::Dtmf},      {"key_edit", kinds::Key},
      {"Message_edit", kinds::Message}, {"Scan_edit", kinds::Scan},      {"Test_edit", kinds::EditTest},
  };
  for (const char* language : {"Language_chn", "Language_eng"}) {
    Program p(language);
    lk5::MDImain& main = p.main;
    EXPECT_EQ(testsupport::cutText(main.statusBar()), "") << language;
    EXPECT_EQ(testsupport::cutMenuEntry(&main), "") << language;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(language) + " " + c.command);
      main.command(QString::fromLatin1(c.command));
      platform::ChildWindow* window = main.host().window(c.kind);
      ASSERT_NE(window, nullptr);
      EXPECT_EQ(testsupport::outOfReach(main.findChild<QMdiArea*>(), window->frame()), "");
      EXPECT_EQ(testsupport::formFaults(window), "");
      // Every frame carries the program's icon, not the toolkit's.
      EXPECT_TRUE(window->frame()->testAttribute(Qt::WA_SetWindowIcon));
    }
    // The About box's message where no system information tool is found,
    // then every message the run showed, each in the box the program shows
    // it in.
    main.command(QStringLiteral("Menu_About"));
    auto* about = dynamic_cast<lk5::FrmAbout*>(main.host().window(kinds::About));
    ASSERT_NE(about, nullptr);
    about->cmdSysInfo->click();
    ASSERT_FALSE(p.messages.shown.empty());
    for (const platform::Message& m : p.messages.shown) {
      SCOPED_TRACE(std::string(language) + " " + m.text.toStdString());
      const std::unique_ptr<QMessageBox> box = platform::messageBox(&main, m);
      box->show();
      EXPECT_EQ(testsupport::cutMessageBox(box.get()), "");
    }
  }
}

// In a child window larger than the client area, which then scrolls, the
// keys never leave the focus or a grid's current cell out of sight: Tab from
// control to control, and the keys that move through a grid.
TEST_P(Screens, KeysNeverLeaveTheFocusOutOfSight) {
  ASSERT_FALSE(testsupport::requestedScreen().isEmpty()) << "run through CTest, which sets the screen size";
  const testsupport::ScopedDesktopFont font(GetParam());
  ASSERT_EQ(font.missing(), "");
  const char* commands[] = {"Channel_edit", "File_Open",  "File_save", "proc_type",     "proc_setup", "Menu_About",
                            "Prog_read",    "Prog_write", "Prog_test", "Optional_edit", "Dtmf_edit",  "key_edit"};
  for (const char* language : {"Language_chn", "Language_eng"}) {
    Program p(language);
    lk5::MDImain& main = p.main;
    for (const char* command : commands) {
      SCOPED_TRACE(std::string(language) + " " + command);
      main.command(QString::fromLatin1(command));
      QMdiSubWindow* frame = main.mdiArea()->activeSubWindow();
      ASSERT_NE(frame, nullptr);
      EXPECT_EQ(testsupport::gridKeysOutOfView(main.mdiArea(), frame), "");
      EXPECT_EQ(testsupport::tabOutOfView(main.mdiArea(), frame), "");
      main.host().closeAll();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DesktopFonts, Screens, ::testing::ValuesIn(testsupport::desktopFonts()),
                         [](const auto& p) { return testsupport::testName(p.param); });

}  // namespace
