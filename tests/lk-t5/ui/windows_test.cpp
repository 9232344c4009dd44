// The main window and the core's own windows, driven as a user would.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "lk-t5/core/chann_file.h"
#include "lk-t5/ui/chann_file_dialog.h"
#include "lk-t5/ui/dialog_windows.h"
#include "lk-t5/ui/form_setup.h"
#include "lk-t5/ui/form_type.h"
#include "lk-t5/ui/frm_about.h"
#include "lk-t5/ui/mdi_main.h"
#include "platform/message_box.h"
#include "platform/twips.h"
#include "tests/support/file_faults.h"
#include "tests/support/hint_style.h"
#include "tests/support/screen_reach.h"

namespace {

using lk5::MDImain;
namespace kinds = lk5::kinds;

// Records every load with the language it saw.
class FakeWindow : public platform::ChildWindow {
 public:
  // Keeps references to the fixture's log and main window, so both must outlive every FakeWindow;
  // the fixture declares log before main for that reason.
  FakeWindow(QStringList& log, MDImain& m, const QString& k) : log_(log), main_(m), kind_(k) {}
  // Records the kind with ":zh" or ":en", read from core.chinese() at the moment of loading. A
  // reopen after a language switch therefore shows which language it loaded under.
  void load() override { log_ << kind_ + (main_.core.chinese() ? ":zh" : ":en"); }
  // Logging the unload lets tests check that each window is closed before it is loaded again, and
  // in which order.
  void unload() override { log_ << "unload " + kind_; }

 private:
  QStringList& log_;
  MDImain& main_;
  QString kind_;
};

// locate returns whatever path holds, and start records each path it is given and returns
// startResult. Tests set both before pressing System Info.
class FixedTool : public lk5::SystemInfoTool {
 public:
  // Empty by default, so locate finds nothing and the About box falls back to its message unless a
  // test sets a path.
  std::optional<QString> path;
  // start reports failure unless a test sets this to true.
  bool startResult = false;
  QStringList started;
  std::optional<QString> locate() override { return path; }
  bool start(const QString& p) override {
    started << p;
    return startResult;
  }
};

struct MainFixture : ::testing::Test {
  QStringList log;  // outlives the windows that write into it
  platform::RecordingMessages messages;
  // Kept as a raw pointer so tests can still reach the tool after main takes ownership. It is
  // declared above main because members are initialised in declaration order, and main's
  // initialiser reads it.
  FixedTool* tool = new FixedTool;
  // Owns the tool through the unique_ptr, so the tool is destroyed with main and must not be
  // deleted through tool.
  MDImain main{std::unique_ptr<lk5::SystemInfoTool>(tool)};

  // The dialog windows' kinds are registered before startUp, so every test starts from a started
  // main window whose real windows can open.
  void SetUp() override {
    lk5::registerDialogWindows(main);
    main.startUp();
  }
  // Registered after SetUp, so this factory takes the place of the kind's real window, as the
  // About entries in the logs show. The lambda copies kind and reaches log and main through this.
  void fake(const QString& kind) {
    main.host().registerKind(kind, [this, kind] { return new FakeWindow(log, main, kind); });
  }
  template <class W>
  W* open(const QString& kind) {
    // Yields nullptr both when openFresh opens nothing and when the window it opens is not a W, so
    // callers ASSERT_NE before use.
    return dynamic_cast<W*>(main.host().openFresh(kind));
  }
  // Looks the action up by object name; a missing name would dereference a null action here.
  QString text(const char* action) { return main.action(QString::fromLatin1(action))->text(); }
  // Returns block b of the core's radio image by value, so comparing it never changes the image.
  lk::Block block(int b) { return main.core.Radio_Data.block(b); }
};

// Builds a block of 0xFF bytes whose leading bytes are the given values, e.g. bytes({0x00, 0x40})
// gives 00 40 followed by 0xFF in every other byte.
lk::Block bytes(std::initializer_list<int> first) {
  lk::Block b;
  b.fill(0xFF);
  int i = 0;
  // The values are copied in order from index 0, and each int is narrowed to a byte.
  for (int v : first) b[static_cast<size_t>(i++)] = static_cast<std::uint8_t>(v);
  return b;
}

TEST_F(MainFixture, StartUpShowsChineseTextsPanelsAndTheImage) {
  EXPECT_EQ(main.windowTitle(), QStringLiteral("澜州岚拓电子有限公司  LK-T5 系列对讲机编程软件 "));
  const QStringList panels{"状态", "", "COM1", "软件版本", "Ver1.2", "频 段", " 400-- 470 MHZ", "澜州岚拓电子有限公司"};
  // Panels are numbered from 1, so panel(i + 1) is compared with panels[i]. The empty second entry
  // expects a blank panel.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(main.panel(i + 1), panels[i]) << "panel " << i + 1;
  EXPECT_EQ(text("proc_type"), QStringLiteral("机 型"));
  EXPECT_EQ(text("Channel_edit"), QStringLiteral("信道信息"));
  EXPECT_TRUE(main.action("Language_chn")->isChecked());
  EXPECT_FALSE(main.action("Language_eng")->isChecked());
  // Two thirds of the 800x800 offscreen screen.
  EXPECT_EQ(main.outerSize(), QSize(533, 533));
  // Startup chooses band 3 and sets its range without the Model window being opened.
  EXPECT_EQ(main.core.Band_Index, 3);
  EXPECT_EQ(main.core.Range_Low, 400);
  EXPECT_EQ(main.core.Range_High, 470);
  // Block 59 holds the bytes of the current band's range, here those of band 3.
  EXPECT_EQ(block(59), bytes({0x00, 0x40, 0x00, 0x47}));
  EXPECT_EQ(main.core.Txp_Low_Saved, 255);
}

// Each panel takes its share of the window's width at show time, or what its
// text needs where that is more; the last panel gives up the growth, so the
// row still ends within the status bar.
TEST_F(MainFixture, PanelWidthsAreFixedAtShowTime) {
  // The design shares add up to 100 percent of the window's width.
  const int percent[8] = {5, 15, 6, 8, 10, 5, 16, 35};
  // The panels are found by object name, panel1 to panel8.
  const auto label = [&](int i) { return main.findChild<QLabel*>(QStringLiteral("panel%1").arg(i + 1)); };
  auto widths = [&] {
    std::vector<int> w;
    for (int i = 0; i < 8; ++i) w.push_back(label(i)->width());
    return w;
  };
  // Widths are read once, right after startup has shown the window, and compared again after the
  // resize.
  const std::vector<int> before = widths();
  for (int i = 0; i < 7; ++i) {
    // Rounded share of the 533-pixel width, e.g. panel 2: 533 * 15 / 100 = 79.95, which rounds to
    // 80; panel 1: 26.65, which rounds to 27.
    const int share = static_cast<int>(std::lround(533 * percent[i] / 100.0));
    // An empty panel needs no width, so panel 2 must keep exactly its share whatever its size hint
    // says.
    const int text = label(i)->text().isEmpty() ? 0 : label(i)->sizeHint().width();
    EXPECT_EQ(before[static_cast<size_t>(i)], std::max(share, text)) << "panel " << i + 1;
  }
  // The last panel is only checked to be wide enough for its text, because it absorbs what the
  // others grew by.
  EXPECT_GE(before[7], label(7)->sizeHint().width());
  // The last panel ends exactly at the right edge of its parent, so the row neither overflows nor
  // leaves a gap.
  EXPECT_EQ(label(7)->geometry().right(), label(7)->parentWidget()->rect().right());
  main.resize(700, 600);
  // Processing events lets the layout react to the resize; identical widths afterwards show they
  // were fixed at show time.
  QApplication::processEvents();
  EXPECT_EQ(widths(), before);
}

TEST(PanelWidths, GrowForTheirTextsAndTakeTheGrowthFromTheSpareRoomOnTheRight) {
  // design is each panel's share, need is the width its text needs, room is the row's width and
  // widths is the expected result.
  const struct {
    const char* what;
    std::vector<int> design, need;
    int room;
    std::vector<int> widths;
  } cases[] = {
      {"all fit", {10, 20, 30}, {5, 0, 25}, 60, {10, 20, 30}},
      {"the last gives up the growth", {10, 20, 30}, {14, 0, 25}, 60, {14, 20, 26}},
      {"the row exceeds the room: the last shrinks to it", {10, 20, 30}, {5, 0, 25}, 55, {10, 20, 25}},
      {"then the one before it", {10, 20, 30}, {18, 0, 28}, 60, {18, 14, 28}},
      {"nothing left to give: the texts stay whole", {10, 20, 30}, {15, 20, 30}, 60, {15, 20, 30}},
  };
  // Trace of "then the one before it": 18 + 20 + 30 = 68 is 8 over 60. The last panel can give
  // only 30 - 28 = 2, and the middle gives the other 6, 20 to 14, since it needs 0. In the last
  // case nothing can shrink below its need, so the row stays 5 over.
  for (const auto& c : cases) EXPECT_EQ(lk5::fitPanelWidths(c.design, c.need, c.room), c.widths) << c.what;
}

TEST_F(MainFixture, MenusHaveTheirShortcutsAndHiddenItems) {
  EXPECT_EQ(main.action("File_New")->shortcut(), QKeySequence("Ctrl+N"));
  EXPECT_EQ(main.action("File_Open")->shortcut(), QKeySequence("Ctrl+O"));
  EXPECT_EQ(main.action("File_save")->shortcut(), QKeySequence("Ctrl+S"));
  EXPECT_EQ(main.action("Prog_read")->shortcut(), QKeySequence("Ctrl+R"));
  EXPECT_EQ(main.action("Prog_write")->shortcut(), QKeySequence("Ctrl+W"));
  EXPECT_EQ(main.action("Prog_test")->shortcut(), QKeySequence("Ctrl+T"));
  // Hidden items must also be disabled, so their shortcuts and triggers cannot fire while they are
  // invisible.
  for (const char* hidden : {"Scan_edit", "Fleetsync_edit", "Test_edit", "Message_edit", "Tools"}) {
    EXPECT_FALSE(main.action(hidden)->isVisible()) << hidden;
    EXPECT_FALSE(main.action(hidden)->isEnabled()) << hidden;
  }
  QStringList top;
  for (QAction* a : main.menuBar()->actions()) top << a->objectName();
  // The menu bar's top-level actions appear in exactly this order, Tools included although it is
  // hidden.
  EXPECT_EQ(top, (QStringList{"File", "proc_type", "Edit", "Program", "Tools", "proc_setup", "Language_Setup",
                              "Menu_About", "Menu_exit"}));
  // These commands exist as actions with no text and no tooltip. The command table further down
  // shows that each one opens the same window as its menu item.
  for (const char* key : {"open", "save", "edit_chann", "read", "write", "Exit"}) {
    ASSERT_NE(main.action(key), nullptr) << key;
    EXPECT_TRUE(main.action(key)->text().isEmpty());
    EXPECT_TRUE(main.action(key)->toolTip().isEmpty());
  }
}

TEST_F(MainFixture, LanguageSwitchRecaptionsAndKeepsPanelsFiveAndSeven) {
  // Panel 7 is set by hand first, so the checks after switching back show that no switch rewrites
  // it.
  main.setPanel(7, " 136-- 174 MHZ");
  main.command("Language_eng");
  EXPECT_EQ(main.core.Lang_Chn, 0);
  EXPECT_EQ(main.windowTitle(), QStringLiteral("Lumara DORVEX Electronic Co.,Ltd. LK-T5 series program software "));
  EXPECT_EQ(text("proc_type"), QStringLiteral("Model"));
  EXPECT_EQ(text("Channel_edit"), QStringLiteral("Channel Information "));
  EXPECT_EQ(text("Language_chn"), QStringLiteral("中文"));
  // The panel texts keep their leading spaces and trailing spaces as the English captions define
  // them.
  EXPECT_EQ(main.panel(4), QStringLiteral("  Version"));
  EXPECT_EQ(main.panel(6), QStringLiteral("Band"));
  EXPECT_EQ(main.panel(8), QStringLiteral("Lumara DORVEX Electronic Co.,Ltd. "));
  EXPECT_TRUE(main.action("Language_eng")->isChecked());
  // The About box's captions are kept on the main window and change with the language, even while
  // no About box is open.
  EXPECT_EQ(main.About_Texts[lk5::AboutOk], QStringLiteral("Confirm"));
  main.command("Language_chn");
  // After switching back the caption has no inner space, unlike the one startup sets.
  EXPECT_EQ(text("proc_type"), QStringLiteral("机型"));
  EXPECT_EQ(main.panel(6), QStringLiteral("频段"));
  // Panels 5 and 7 keep their contents through both switches; the other panels are recaptioned.
  EXPECT_EQ(main.panel(5), QStringLiteral("Ver1.2"));
  EXPECT_EQ(main.panel(7), QStringLiteral(" 136-- 174 MHZ"));
}

TEST_F(MainFixture, LanguageSwitchReopensOpenWindowsInFlagOrder) {
  // Every flagged kind and the unflagged scan editor get logging windows, so the log shows what
  // the switch closes and reopens.
  for (const QString& k : lk5::flaggedKinds()) fake(k);
  fake(kinds::Scan);
  // Opened in another order; the scan editor has no flag.
  for (const QString& k : {kinds::Txp, kinds::Chann, kinds::About, kinds::Read, kinds::Scan}) main.host().openFresh(k);
  log.clear();
  main.command("Language_eng");
  // The reopen follows the flagged kinds' order, not the opening order: each window is unloaded,
  // then loaded under English. The scan editor has no flag, so it is left alone.
  EXPECT_EQ(log,
            (QStringList{"unload frmAbout", "frmAbout:en", "unload frm_chann", "frm_chann:en", "unload Form_Comm_Read",
                         "Form_Comm_Read:en", "unload Form_Adjust_Txp", "Form_Adjust_Txp:en"}));
  log.clear();
  // The log is cleared first, so its leading "unload frm_chann" comes from this close. The switch
  // that follows does not bring that window back.
  main.host().closeIfOpen(kinds::Chann);
  main.command("Language_eng");  // the same language still reopens
  EXPECT_EQ(log, (QStringList{"unload frm_chann", "unload frmAbout", "frmAbout:en", "unload Form_Comm_Read",
                              "Form_Comm_Read:en", "unload Form_Adjust_Txp", "Form_Adjust_Txp:en"}));
  EXPECT_FALSE(main.host().isOpen(kinds::Chann));
}

TEST_F(MainFixture, CommandsAndToolKeysOpenTheirWindows) {
  // Both the menu command and its bare key name must open the same kind.
  const std::pair<const char*, QString> table[] = {
      {"File_Open", kinds::OpenChann},   {"open", kinds::OpenChann}, {"File_save", kinds::SaveChann},
      {"File_saveas", kinds::SaveChann}, {"save", kinds::SaveChann}, {"Channel_edit", kinds::Chann},
      {"edit_chann", kinds::Chann},      {"Prog_read", kinds::Read}, {"read", kinds::Read},
      {"Prog_write", kinds::Write},      {"write", kinds::Write},    {"Prog_test", kinds::Txp},
      {"Optional_edit", kinds::Option},  {"key_edit", kinds::Key},   {"Dtmf_edit", kinds::Dtmf},
  };
  // All kinds are faked before any command runs, and kinds listed twice are simply registered
  // again.
  for (const auto& [command, kind] : table) fake(kind);
  for (const auto& [command, kind] : table) {
    log.clear();
    main.action(command)->trigger();
    // The last entry must be the load of that kind under Chinese; earlier entries may be unloads.
    // QStringList::value returns an empty string for index -1, so an empty log fails the check
    // instead of crashing.
    EXPECT_EQ(log.value(log.size() - 1), kind + ":zh") << command;
    EXPECT_TRUE(main.host().isOpen(kind)) << command;
  }
  log.clear();
  // File_New opens no window at all.
  main.command("File_New");
  EXPECT_TRUE(log.isEmpty());
}

TEST_F(MainFixture, CtrlWReachesTheWriteCommandWithAChildFocused) {
  fake(kinds::Write);
  platform::ChildWindow* about = main.host().openFresh(kinds::About);
  ASSERT_NE(about, nullptr);
  // The main window is made active so its shortcuts can fire; the key itself goes to the focused
  // About child.
  QApplication::setActiveWindow(&main);
  about->setFocus();
  // Ctrl+W pressed inside a child still has to reach the main window's write command.
  QTest::keyClick(about, Qt::Key_W, Qt::ControlModifier);
  EXPECT_TRUE(main.host().isOpen(kinds::Write));
}

TEST_F(MainFixture, ExitClosesEveryWindowWithoutAsking) {
  fake(kinds::Read);
  main.host().openFresh(kinds::Read);
  main.host().openFresh(kinds::About);
  log.clear();
  main.command("Menu_exit");
  // Only the logging Read window writes to the log; the real About box is checked through isOpen.
  EXPECT_EQ(log, (QStringList{"unload Form_Comm_Read"}));
  EXPECT_FALSE(main.host().isOpen(kinds::About));
  // Exit closes without any message box.
  EXPECT_TRUE(messages.shown.empty());
}

// ---- Model window ----

TEST_F(MainFixture, ModelWindowAppliesTheCurrentBandOnceWhenItOpens) {
  // Block 59 is given other bytes first, so the check below shows that opening the window rewrites
  // it.
  main.core.Radio_Data.setBlock(59, bytes({0x00, 0x41, 0x00, 0x46}));
  auto* w = open<lk5::FormType>(kinds::Type);
  ASSERT_NE(w, nullptr);
  // The band is applied exactly once on opening, not again when the combo boxes are filled.
  EXPECT_EQ(w->bandsApplied(), 1);
  EXPECT_EQ(main.core.Band_Index, 3);
  EXPECT_EQ(block(59), bytes({0x00, 0x40, 0x00, 0x47}));
  EXPECT_EQ(main.core.Range_Low, 400);
  // Startup left 470 here, but opening the window gives 471, one above Band_Max_MHz, as in every
  // row of the table in the next test. Panel 7 still shows 470.
  EXPECT_EQ(main.core.Range_High, 471);
  EXPECT_EQ(main.panel(7), QStringLiteral(" 400-- 470 MHZ"));
  EXPECT_EQ(w->Combo_type->count(), 1);
  EXPECT_EQ(w->Combo_type->currentText(), QStringLiteral("LK-T5"));
  // Item 0 of the band box is band 0, whatever band is current.
  EXPECT_EQ(w->Combo_Band->itemText(0), QStringLiteral(" 136- 174"));
  EXPECT_EQ(w->frame()->windowTitle(), QStringLiteral("机型选择"));
}

TEST_F(MainFixture, ModelWindowChoosingEachBand) {
  struct Row {
    int band;
    lk::Block range;
    double low, high;
    int min, max;
    const char* panel;
  };
  const Row rows[] = {
      {0, bytes({0x60, 0x13, 0x40, 0x17}), 136, 175, 136, 174, " 136-- 174 MHZ"},
      {1, bytes({0x50, 0x24, 0x00, 0x25}), 245, 251, 245, 250, " 245-- 250 MHZ"},
      {2, bytes({0x00, 0x35, 0x00, 0x39}), 350, 391, 350, 390, " 350-- 390 MHZ"},
      {3, bytes({0x00, 0x40, 0x00, 0x47}), 400, 471, 400, 470, " 400-- 470 MHZ"},
      {4, bytes({0x50, 0x46, 0x00, 0x52}), 465, 521, 465, 520, " 465-- 520 MHZ"},
  };
  auto* w = open<lk5::FormType>(kinds::Type);
  for (const Row& r : rows) {
    // Moving to another index first makes the next setCurrentIndex a real change, since QComboBox
    // reports only changes. Band 3 steps away to 0, every other band steps away to 3.
    w->Combo_Band->setCurrentIndex(r.band == 3 ? 0 : 3);
    w->Combo_Band->setCurrentIndex(r.band);
    EXPECT_EQ(main.core.Band_Index, r.band);
    EXPECT_EQ(block(59), r.range) << r.band;
    // In each row Range_High is Band_Max_MHz plus one, e.g. band 1 gives 251 while its maximum is
    // 250.
    EXPECT_EQ(main.core.Range_Low, r.low);
    EXPECT_EQ(main.core.Range_High, r.high);
    EXPECT_EQ(main.core.Band_Min_MHz, r.min);
    EXPECT_EQ(main.core.Band_Max_MHz, r.max);
    EXPECT_EQ(main.panel(7), QString::fromLatin1(r.panel));
  }
  // Cancel keeps the chosen band.
  QTest::mouseClick(w->Command_Cancel, Qt::LeftButton);
  EXPECT_FALSE(main.host().isOpen(kinds::Type));
  // Band 4 was the last row chosen, and Cancel does not undo it.
  EXPECT_EQ(main.core.Band_Index, 4);
}

TEST_F(MainFixture, ModelWindowTypingInTheBandBoxChoosesBandZero) {
  auto* w = open<lk5::FormType>(kinds::Type);
  // Text typed into the editable band box selects band 0 and writes its range. The box then shows
  // the band-0 item instead of the typed text.
  QTest::keyClicks(w->Combo_Band->lineEdit(), "x");
  EXPECT_EQ(main.core.Band_Index, 0);
  EXPECT_EQ(block(59), bytes({0x60, 0x13, 0x40, 0x17}));
  EXPECT_EQ(w->Combo_Band->currentText(), QStringLiteral(" 136- 174"));
  // The model box keeps its single item's text whatever is typed into it.
  QTest::keyClicks(w->Combo_type->lineEdit(), "y");
  EXPECT_EQ(w->Combo_type->currentText(), QStringLiteral("LK-T5"));
}

TEST_F(MainFixture, ModelWindowGeometryFollowsTheClientArea) {
  auto* w = open<lk5::FormType>(kinds::Type);
  const QSize inner = main.innerSize();
  const QRect g = w->frame()->geometry();
  // The window is half the client area's width and about 1/1.8 of its height. The tolerance of 1
  // covers rounding.
  EXPECT_EQ(g.width(), inner.width() / 2);
  EXPECT_NEAR(g.height(), inner.height() / 1.8, 1);
  EXPECT_NEAR(g.x(), (inner.width() - g.width()) / 2, 1);
  // Worked example for a 500x400 client area: width 250, height 222, x = 125, y = (400 - 222) / 2
  // - 33 = 56.
  EXPECT_NEAR(g.y(), (inner.height() - g.height()) / 2 - 33, 1);
}

// ---- Port window ----

TEST_F(MainFixture, PortWindowConfirmAndCancel) {
  main.core.Com_Port = 3;
  auto* w = open<lk5::FormSetup>(kinds::Setup);
  // Buttons are indexed from zero, so port 3 is Option[2].
  EXPECT_TRUE(w->Option[2]->isChecked());
  EXPECT_EQ(w->frame()->windowTitle(), QStringLiteral("通讯端口设置"));
  QTest::mouseClick(w->Option[4], Qt::LeftButton);
  QTest::mouseClick(w->Command_ok, Qt::LeftButton);
  // Confirm stores the clicked button's port, Option[4] = port 5, and updates panel 3 to match.
  EXPECT_EQ(main.core.Com_Port, 5);
  EXPECT_EQ(main.panel(3), QStringLiteral("COM5"));
  EXPECT_FALSE(main.host().isOpen(kinds::Setup));

  w = open<lk5::FormSetup>(kinds::Setup);
  QTest::mouseClick(w->Option[0], Qt::LeftButton);
  // Command1 cancels: clicking port 1 first changes neither the port nor the panel.
  QTest::mouseClick(w->Command1, Qt::LeftButton);
  EXPECT_EQ(main.core.Com_Port, 5);
  EXPECT_EQ(main.panel(3), QStringLiteral("COM5"));
}

// In a small main window at a large font the port window still shows every
// port's caption whole: it is never squeezed below what its controls need.
TEST_F(MainFixture, PortWindowInASmallMainWindowAtALargeFontShowsEveryPort) {
  // The scoped font is set only for this test, and missing() names what could not be set up. The
  // ASSERT stops the test rather than checking layout at the wrong font.
  const testsupport::ScopedDesktopFont font({"KDE large", QStringLiteral("Noto Sans"), 14});
  ASSERT_EQ(font.missing(), "");
  main.resize(529, 529);
  // Events are processed so the resize and the new font reach the main window before the port
  // window opens.
  QApplication::processEvents();  // the main window takes the new font
  auto* w = open<lk5::FormSetup>(kinds::Setup);
  QApplication::processEvents();
  // cutText returns an empty string when no text in w is shown cut; each button is then also
  // checked against its own size hint.
  EXPECT_EQ(testsupport::cutText(w), "");
  for (QRadioButton* b : w->Option) EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
}

// The keyboard starts on the port that is set: the arrow keys step from it
// and Space keeps it.
TEST_F(MainFixture, PortWindowFocusIsOnTheSetPort) {
  QApplication::setActiveWindow(&main);
  struct Case {
    int port;
    Qt::Key key;
    int confirmed;
  };
  // Each case gives the port set beforehand, the key pressed and the port Confirm must then store.
  // Down from port 1 lands on port 5, and Space keeps the set port.
  const Case cases[] = {{3, Qt::Key_Right, 4}, {8, Qt::Key_Left, 7}, {6, Qt::Key_Space, 6}, {1, Qt::Key_Down, 5}};
  for (const Case& c : cases) {
    // Tags every failure inside the loop with the port of its case.
    SCOPED_TRACE(c.port);
    main.core.Com_Port = c.port;
    auto* w = open<lk5::FormSetup>(kinds::Setup);
    QRadioButton* set = w->Option[static_cast<size_t>(c.port - 1)];
    // Opening puts the keyboard focus on the set port's button, not on the first button.
    EXPECT_EQ(QApplication::focusWidget(), set);
    QTest::keyClick(QApplication::focusWidget(), c.key);
    EXPECT_TRUE(w->Option[static_cast<size_t>(c.confirmed - 1)]->isChecked());
    QTest::mouseClick(w->Command_ok, Qt::LeftButton);
    EXPECT_EQ(main.core.Com_Port, c.confirmed);
    EXPECT_FALSE(main.host().isOpen(kinds::Setup));
  }
}

TEST_F(MainFixture, PortWindowStaysOpenAfterAFailedPortOpening) {
  // A negative Port_Error makes the port opening fail when Confirm is pressed.
  main.core.Port_Error = -1;
  auto* w = open<lk5::FormSetup>(kinds::Setup);
  QTest::mouseClick(w->Option[1], Qt::LeftButton);
  QTest::mouseClick(w->Command_ok, Qt::LeftButton);
  // The failed opening still stores the chosen port and updates its panel, but the window stays
  // open.
  EXPECT_EQ(main.core.Com_Port, 2);
  EXPECT_EQ(main.panel(3), QStringLiteral("COM2"));
  EXPECT_TRUE(main.host().isOpen(kinds::Setup));
  QTest::mouseClick(w->Command1, Qt::LeftButton);
  EXPECT_FALSE(main.host().isOpen(kinds::Setup));
  // Cancel then closes the window and leaves the stored port 2 as it is.
  EXPECT_EQ(main.core.Com_Port, 2);
}

// ---- About box ----

TEST_F(MainFixture, AboutBoxWithoutASystemToolShowsTheMessage) {
  main.command("Language_eng");
  main.command("Menu_About");
  auto* w = dynamic_cast<lk5::FrmAbout*>(main.host().window(kinds::About));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->cmdOK->text(), QStringLiteral("Confirm"));
  // The English caption keeps its "&S" mnemonic, so Alt+S presses this button.
  EXPECT_EQ(w->cmdSysInfo->text(), QStringLiteral("System Information(&S)..."));
  // The About box's frame has a fixed size.
  EXPECT_EQ(w->frame()->size(), QSize(385, 266));
  QTest::mouseClick(w->cmdSysInfo, Qt::LeftButton);
  ASSERT_EQ(messages.shown.size(), 1u);
  // Even after the switch to English this message keeps its Chinese text, and it has no title.
  EXPECT_EQ(messages.shown[0].text, QStringLiteral("此时系统信息不可用"));
  EXPECT_TRUE(messages.shown[0].title.isEmpty());
  // The message does not close the box.
  EXPECT_TRUE(main.host().isOpen(kinds::About));
}

TEST_F(MainFixture, AboutBoxStartsAFoundToolOrReportsItsFailure) {
  tool->path = QStringLiteral("/opt/sysinfo");
  tool->startResult = true;
  auto* w = open<lk5::FrmAbout>(kinds::About);
  QTest::mouseClick(w->cmdSysInfo, Qt::LeftButton);
  // A found tool is started with the path locate returned, and no message is shown.
  EXPECT_EQ(tool->started, QStringList{"/opt/sysinfo"});
  EXPECT_TRUE(messages.shown.empty());
  tool->startResult = false;
  QTest::mouseClick(w->cmdSysInfo, Qt::LeftButton);
  // A start that fails is reported with a single message.
  EXPECT_EQ(messages.shown.size(), 1u);
}

// Keys go where the user's keyboard goes: to the focused widget.
void typeKey(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr);
  QTest::keyClick(target, key, mods);
}

TEST_F(MainFixture, AboutBoxTakesTheFocusAndClosesOnEnterAndEsc) {
  QApplication::setActiveWindow(&main);
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
  } closing[] = {
      {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Escape, Qt::NoModifier}};
  for (const auto& c : closing) {
    main.command("Menu_About");
    auto* w = dynamic_cast<lk5::FrmAbout*>(main.host().window(kinds::About));
    ASSERT_NE(w, nullptr);
    // Each fresh box starts with OK focused and marked as the default button.
    EXPECT_TRUE(w->cmdOK->hasFocus()) << c.key;
    EXPECT_TRUE(w->cmdOK->isDefault());
    typeKey(c.key, c.mods);
    EXPECT_FALSE(main.host().isOpen(kinds::About)) << c.key;
  }

  // Enter presses the button the user moved to; Esc still presses OK.
  main.command("Menu_About");
  auto* w = dynamic_cast<lk5::FrmAbout*>(main.host().window(kinds::About));
  // Tab moves the focus from OK to System Info.
  typeKey(Qt::Key_Tab);
  ASSERT_TRUE(w->cmdSysInfo->hasFocus());
  EXPECT_FALSE(w->cmdOK->isDefault());  // the focused button alone is framed
  typeKey(Qt::Key_Return);
  // Return pressed System Info, which shows its message because no tool is set, and the box stays
  // open.
  EXPECT_EQ(messages.shown.size(), 1u);  // no system tool here
  EXPECT_TRUE(main.host().isOpen(kinds::About));
  // Giving OK the focus back makes it the default again.
  w->cmdOK->setFocus(Qt::BacktabFocusReason);
  EXPECT_TRUE(w->cmdOK->isDefault());
  w->cmdSysInfo->setFocus(Qt::TabFocusReason);
  // Escape closes the box even while System Info has the focus.
  typeKey(Qt::Key_Escape);
  EXPECT_FALSE(main.host().isOpen(kinds::About));
}

// Alt+S presses System Info at once, in both languages; Ctrl+F4 closes the
// box as its close box does.
TEST_F(MainFixture, AboutBoxAnswersAltSAndCtrlF4) {
  QApplication::setActiveWindow(&main);
  for (const char* language : {"Language_chn", "Language_eng"}) {
    main.command(language);
    main.command("Menu_About");
    ASSERT_NE(main.host().window(kinds::About), nullptr);
    // Messages are cleared per language, so each pass counts only its own Alt+S.
    messages.shown.clear();
    typeKey(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(messages.shown.size(), 1u) << language;  // no system tool here
    // No popup is open afterwards, so Alt+S did not open a menu.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Ctrl+F4 closes the box in both languages.
    typeKey(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_FALSE(main.host().isOpen(kinds::About)) << language;
  }
}

TEST_F(MainFixture, AboutWhileOpenOnlyBringsTheBoxToTheFrontWithOKFocused) {
  QApplication::setActiveWindow(&main);
  main.command("Menu_About");
  platform::ChildWindow* first = main.host().window(kinds::About);
  // System Info gets the focus, and the port window opened next takes the focus into another
  // child.
  dynamic_cast<lk5::FrmAbout*>(first)->cmdSysInfo->setFocus();
  main.host().openFresh(kinds::Setup);  // the focus goes into another child
  // Lang_Chn is changed directly, not through the language command, so nothing reloads the texts.
  // The OK caption is then checked to show that a second About does not reload either.
  main.core.Lang_Chn = 0;               // texts are not reloaded by a second About
  main.command("Menu_About");
  // The second About reuses the open box instead of opening a new one.
  ASSERT_EQ(main.host().window(kinds::About), first);
  auto* about = dynamic_cast<lk5::FrmAbout*>(first);
  EXPECT_EQ(about->cmdOK->text(), QStringLiteral("确定"));
  // It becomes the active subwindow and puts the focus on OK, although System Info had the focus
  // before.
  EXPECT_EQ(main.findChild<QMdiArea*>()->activeSubWindow(), about->frame());
  EXPECT_TRUE(about->cmdOK->hasFocus());
  typeKey(Qt::Key_Return);
  EXPECT_FALSE(main.host().isOpen(kinds::About));
}

// ---- Channel-file dialogs ----

struct FileFixture : MainFixture {
  // The temporary folder is removed when the fixture is destroyed, after TearDown has restored the
  // working directory.
  QTemporaryDir dir;
  // The working directory is captured when the fixture is built, before SetUp changes it.
  QString old = QDir::currentPath();
  void SetUp() override {
    MainFixture::SetUp();
    // Relative names typed into the dialogs resolve inside the temporary folder.
    QDir::setCurrent(dir.path());
  }
  void TearDown() override { QDir::setCurrent(old); }
  lk5::ChannFileDialog* dialog(const QString& kind) { return open<lk5::ChannFileDialog>(kind); }
  // Types a name into the name box and clicks Confirm, as a user would.
  void confirmName(lk5::ChannFileDialog* d, const QString& name) {
    d->Text1->setText(name);
    QTest::mouseClick(d->Command_enter, Qt::LeftButton);
  }
  static QByteArray read(const QString& path) {
    QFile f(path);
    // Gives an empty array when the file cannot be opened, so a missing file differs from one
    // holding "old".
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The message of a failed save of `name` in the test's folder: its text,
  // the file and the system's reason beneath it.
  QString saveFailed(const QString& name, const QString& reason, bool chinese = true) const {
    // Three lines: the failure text in the chosen language, the file's full path in the test's
    // folder, and the system's reason.
    return (chinese ? QStringLiteral("信道参数保存失败 ！")
                    : QStringLiteral("Failed to store the channel parameter file.")) +
           '\n' + dir.filePath(name) + '\n' + reason;
  }
};

TEST_F(FileFixture, SaveThenOpenRestoresTheImage) {
  for (int b = 0; b < 256; ++b)
    for (int c = 0; c < 16; ++c) main.core.Radio_Data.set(b, c, static_cast<std::uint8_t>((b * 16 + c) & 0xFF));
  const lk::RadioImage saved = main.core.Radio_Data;

  auto* save = dialog(kinds::SaveChann);
  EXPECT_EQ(save->frame()->windowTitle(), QStringLiteral("保存信道参数文件"));
  EXPECT_EQ(save->Text1->text(), QStringLiteral("*.chann"));
  // The whole default name is selected, so typing replaces it.
  EXPECT_EQ(save->Text1->selectedText(), QStringLiteral("*.chann"));
  // The spaces around the name are dropped; the file lands as mine.chann.
  confirmName(save, "  mine.chann ");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, QStringLiteral("信道参数保存完毕 ！"));
  EXPECT_EQ(messages.shown[0].title, QStringLiteral("操作提示"));
  EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Exclamation);
  EXPECT_FALSE(main.host().isOpen(kinds::SaveChann));
  // Last_File holds the saved file's absolute path.
  EXPECT_EQ(QString::fromStdString(main.core.Last_File), dir.path() + "/mine.chann");
  // The file on disk is exactly what writeChannFile produces for the saved image.
  EXPECT_EQ(read(dir.filePath("mine.chann")).toStdString(), lk::writeChannFile(saved));

  main.core.Radio_Data.fill(0);
  // Set so the check after the load shows the load resets it.
  main.core.Txp_Block_Changed = 1;
  auto* load = dialog(kinds::OpenChann);
  ASSERT_EQ(load->File1->count(), 1);
  // A single click on the only file names it in the name box.
  QTest::mouseClick(load->File1->viewport(), Qt::LeftButton, {},
                    load->File1->visualItemRect(load->File1->item(0)).center());
  EXPECT_EQ(load->Text1->text(), QStringLiteral("mine.chann"));
  QTest::mouseClick(load->Command_enter, Qt::LeftButton);
  EXPECT_EQ(messages.shown.back().text, QStringLiteral("信道参数从文件调入成功 ！"));
  EXPECT_EQ(main.core.Radio_Data, saved);
  EXPECT_EQ(main.core.Txp_Block_Changed, 0);
  // After the load these equal the first two bytes of block 63 in the pattern: 63 * 16 = 1008, and
  // 1008 & 0xFF = 240; the next byte is 241.
  EXPECT_EQ(main.core.Txp_Low_Saved, (63 * 16) & 0xFF);
  EXPECT_EQ(main.core.Txp_High_Saved, (63 * 16 + 1) & 0xFF);
  EXPECT_FALSE(main.host().isOpen(kinds::OpenChann));
  // The band panel keeps its text through the load.
  EXPECT_EQ(main.panel(7), QStringLiteral(" 400-- 470 MHZ"));
}

// Moving through the file list with the keys names the highlighted file in
// the name box, so Confirm (or Enter in the name box) acts on that file.
TEST_F(FileFixture, TheFileListsKeysFillTheNameBox) {
  QApplication::setActiveWindow(&main);
  const char* names[] = {"a.chann", "b.chann", "c.chann"};
  for (int i = 0; i < 3; ++i) {
    lk::RadioImage image;
    // Block 1 byte 0 holds each file's index, so after a load it tells which file was read.
    image.set(1, 0, static_cast<std::uint8_t>(i));
    QFile f(dir.filePath(names[i]));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(lk::writeChannFile(image)));
  }
  // The bytes b.chann holds before the save, for the check that the save changed it.
  const QByteArray before = read(dir.filePath("b.chann"));

  // Open: from the name box back to the list, Down twice, Confirm.
  auto* d = dialog(kinds::OpenChann);
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), d->Text1);
  // Backtab moves the focus from the name box back to the file list.
  QTest::keyClick(d->Text1, Qt::Key_Backtab);
  ASSERT_EQ(QApplication::focusWidget(), d->File1);
  QTest::keyClick(d->File1, Qt::Key_Down);
  QTest::keyClick(d->File1, Qt::Key_Down);
  ASSERT_NE(d->File1->currentItem(), nullptr);
  // Where two Downs land depends on the list's starting item, so the test reads the highlighted
  // name instead of assuming it.
  const QString highlighted = d->File1->currentItem()->text();
  EXPECT_TRUE(d->File1->currentItem()->isSelected());
  EXPECT_EQ(d->Text1->text(), highlighted);
  QTest::mouseClick(d->Command_enter, Qt::LeftButton);
  EXPECT_FALSE(main.host().isOpen(kinds::OpenChann));
  // The index of the highlighted name within names, or 3 when it is none of them, which the
  // ASSERT_LT then rejects.
  const int number = static_cast<int>(std::find(std::begin(names), std::end(names), highlighted.toStdString()) - names);
  ASSERT_LT(number, 3);
  EXPECT_EQ(main.core.Radio_Data.get(1, 0), number);

  // A click, then Up: the name box follows again.
  d = dialog(kinds::OpenChann);
  // A click on item 2 followed by Up names item 1, so the name box follows clicks and keys alike.
  QTest::mouseClick(d->File1->viewport(), Qt::LeftButton, {}, d->File1->visualItemRect(d->File1->item(2)).center());
  EXPECT_EQ(d->Text1->text(), QStringLiteral("c.chann"));
  QTest::keyClick(d->File1, Qt::Key_Up);
  EXPECT_EQ(d->Text1->text(), QStringLiteral("b.chann"));
  main.host().closeIfOpen(kinds::OpenChann);

  // Save: a click on a.chann, Down to b.chann, Tab to the name box, Enter.
  main.core.Radio_Data.set(1, 0, 0x77);
  auto* s = dialog(kinds::SaveChann);
  QTest::mouseClick(s->File1->viewport(), Qt::LeftButton, {}, s->File1->visualItemRect(s->File1->item(0)).center());
  EXPECT_EQ(s->Text1->text(), QStringLiteral("a.chann"));
  QTest::keyClick(s->File1, Qt::Key_Down);
  EXPECT_EQ(s->Text1->text(), QStringLiteral("b.chann"));
  // Tab moves from the list to the name box, and Return there confirms like the button.
  QTest::keyClick(s->File1, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), s->Text1);
  QTest::keyClick(s->Text1, Qt::Key_Return);
  EXPECT_FALSE(main.host().isOpen(kinds::SaveChann));
  EXPECT_TRUE(read(dir.filePath("b.chann")).toStdString() == lk::writeChannFile(main.core.Radio_Data));
  EXPECT_TRUE(read(dir.filePath("b.chann")) != before);
  lk::RadioImage a;
  // This image matches the one written for a.chann with index 0, so an unchanged a.chann
  // serializes to it.
  a.set(1, 0, 0);
  EXPECT_TRUE(read(dir.filePath("a.chann")).toStdString() == lk::writeChannFile(a));  // untouched
}

// The folder list opens a folder on a double-click or on Enter and a click
// only picks one, whatever the desktop's click setting, so a save goes into
// the folder the user double-clicked and a load reads from it. On a
// single-click desktop the first click of the double-click would rebuild the
// list under the pointer, and the second would open another folder.
TEST_F(FileFixture, AFolderOpensOnADoubleClickOrEnterOnly) {
  ASSERT_TRUE(QDir(dir.path()).mkpath("files/inner"));
  ASSERT_TRUE(QDir(dir.path()).mkdir("a"));
  QApplication::setActiveWindow(&main);
  // The style reports the single-click hint as set. It is applied to the folder list only in the
  // second pass.
  testsupport::HintStyle singleClick(QStyle::SH_ItemView_ActivateItemOnSingleClick, 1);
  for (const bool oneClickOpens : {false, true}) {
    for (const QString& kind : {QString(kinds::SaveChann), QString(kinds::OpenChann)}) {
      const std::string trace =
          (oneClickOpens ? "single-click desktop, " : "double-click desktop, ") + kind.toStdString();
      // Removing the earlier save makes each save pass create files/o1.chann afresh.
      if (kind == kinds::SaveChann) QFile::remove(dir.filePath("files/o1.chann"));
      // Saved: 1 or 2; before the load: 0x55, so that only a load gives the file's image.
      main.core.Radio_Data.set(1, 0, kind == kinds::OpenChann ? 0x55 : oneClickOpens ? 1 : 2);
      auto* d = dialog(kind);
      QWidget* top = d->window();
      ASSERT_NE(top->windowHandle(), nullptr);
      if (oneClickOpens) d->Dir1->setStyle(&singleClick);
      // Checks that the folder list really reports the hint for this pass.
      ASSERT_EQ(d->Dir1->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, d->Dir1) != 0,
                oneClickOpens);
      const auto pointAt = [d, top](const char* name) {
        // Items are matched on the end of their text, since each folder item's text ends with "
        // files" after some prefix.
        const QList<QListWidgetItem*> found = d->Dir1->findItems(QString::fromLatin1(name), Qt::MatchEndsWith);
        EXPECT_EQ(found.size(), 1) << name;
        // A missing item has already failed the EXPECT; the null point only keeps the lambda
        // returning.
        if (found.isEmpty()) return QPoint();
        d->Dir1->scrollToItem(found.front());
        // Points are mapped into the top-level window, because the clicks go to its QWindow and
        // follow the path real pointer input takes.
        return d->Dir1->viewport()->mapTo(top, d->Dir1->visualItemRect(found.front()).center());
      };

      // A single click only picks the folder; the shown directory stays the test's folder.
      QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, pointAt("files"));
      EXPECT_EQ(d->directory().toStdString(), dir.path().toStdString()) << trace;
      ASSERT_NE(d->Dir1->currentItem(), nullptr);
      EXPECT_TRUE(d->Dir1->currentItem()->text().endsWith(QStringLiteral(" files"))) << trace;
      // The double-click opens the folder in both desktop settings.
      QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {}, pointAt("files"));
      EXPECT_EQ(d->directory().toStdString(), dir.filePath("files").toStdString()) << trace;

      // Enter opens the folder picked; the keys pick without opening.
      QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, pointAt("inner"));
      EXPECT_EQ(d->directory().toStdString(), dir.filePath("files").toStdString()) << trace;
      QTest::keyClick(d->Dir1, Qt::Key_Up);
      QTest::keyClick(d->Dir1, Qt::Key_Down);
      EXPECT_EQ(d->directory().toStdString(), dir.filePath("files").toStdString()) << trace;
      // Return opens the picked folder.
      QTest::keyClick(d->Dir1, Qt::Key_Return);
      EXPECT_EQ(d->directory().toStdString(), dir.filePath("files/inner").toStdString()) << trace;
      QTest::keyClick(d->Dir1, Qt::Key_Up);
      // Up picks the entry above, and keypad Enter opens it, which leads back to files as the
      // check after it shows.
      QTest::keyClick(d->Dir1, Qt::Key_Enter);
      EXPECT_EQ(d->directory().toStdString(), dir.filePath("files").toStdString()) << trace;

      // The save goes into that folder, and the load reads from it.
      messages.clear();
      confirmName(d, "o1.chann");
      ASSERT_EQ(messages.shown.size(), 1u) << trace;
      EXPECT_EQ(messages.shown[0].text, kind == kinds::SaveChann ? QStringLiteral("信道参数保存完毕 ！")
                                                                 : QStringLiteral("信道参数从文件调入成功 ！"))
          << trace;
      // For a save, the file matches the image just written; for a load, the image now matches the
      // file.
      EXPECT_EQ(read(dir.filePath("files/o1.chann")).toStdString(), lk::writeChannFile(main.core.Radio_Data)) << trace;
      EXPECT_FALSE(main.host().isOpen(kind)) << trace;
    }
  }
}

TEST_F(FileFixture, NameChecksKeepTheDialogOpen) {
  main.command("Language_eng");
  auto* d = dialog(kinds::OpenChann);
  // A name with a wildcard is refused when opening.
  confirmName(d, "*.chann");
  // The open dialog refuses "test.Chann", so its suffix check tells upper case from lower case.
  confirmName(d, "test.Chann");
  auto* s = dialog(kinds::SaveChann);
  // A save name with a slash is refused.
  confirmName(s, "a/b.chann");
  // A save with another suffix is only advised against, with a titled message, and nothing is
  // written, as the last check shows.
  confirmName(s, "a.ch");
  ASSERT_EQ(messages.shown.size(), 4u);
  EXPECT_EQ(messages.shown[0].text, QStringLiteral("Open the file name of channel parameter is nullity "));
  EXPECT_EQ(messages.shown[1].text, QStringLiteral("Nullity file suffix name of channel parameter."));
  EXPECT_EQ(messages.shown[2].text, QStringLiteral("Store the file name of channel parameter need is nullity. "));
  EXPECT_EQ(messages.shown[3].text, QStringLiteral("Advice don't modify file suffix name of system default ！"));
  EXPECT_EQ(messages.shown[3].title, QStringLiteral("Operate prompt"));
  EXPECT_TRUE(main.host().isOpen(kinds::OpenChann));
  EXPECT_TRUE(main.host().isOpen(kinds::SaveChann));
  EXPECT_FALSE(QFile::exists(dir.filePath("a.ch")));
}

TEST_F(FileFixture, AFileThatDoesNotLoadLeavesTheImageAndTheDialog) {
  QFile bad(dir.filePath("short.chann"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  // Three numbers are too short to load as a channel file.
  bad.write(" 1  2  3 \r\n");
  bad.close();
  const lk::RadioImage before = main.core.Radio_Data;
  main.core.Txp_Block_Changed = 7;
  // A file that does not load and a missing file each give one exclamation message, and neither
  // gives the success text.
  for (const char* name : {"short.chann", "missing.chann"}) {
    messages.clear();
    auto* d = dialog(kinds::OpenChann);
    confirmName(d, name);
    ASSERT_EQ(messages.shown.size(), 1u) << name;
    EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_NE(messages.shown[0].text, QStringLiteral("信道参数从文件调入成功 ！"));
    EXPECT_TRUE(main.host().isOpen(kinds::OpenChann));
  }
  // Neither failure changes the image or the changed flag.
  EXPECT_EQ(main.core.Radio_Data, before);
  EXPECT_EQ(main.core.Txp_Block_Changed, 7);
}

// Only regular files are opened. A pipe would block the open until a writer
// came; a guard opens it for writing if a reader ever waits on it, so a
// broken check fails here instead of hanging.
TEST_F(FileFixture, OnlyRegularFilesAreOpenedAndLinksToThemLoad) {
  const QString fifo = dir.filePath("pipe.chann");
  // A named pipe, a link to /dev/zero and a folder all carry the suffix, so only the type of the
  // file can exclude them.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero.chann")));
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.chann"));
  lk::RadioImage good = main.core.Radio_Data;
  // Block 1 differs from the current image, so a load through the link is seen in Radio_Data.
  good.setBlock(1, bytes({0, 0, 0x60, 0x44}));
  {
    QFile f(dir.filePath("good.data"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(lk::writeChannFile(good)));
  }
  ASSERT_TRUE(QFile::link(dir.filePath("good.data"), dir.filePath("link.chann")));

  std::atomic<bool> stop{false};
  std::atomic<bool> readerWaited{false};
  std::thread guard([&] {
    const QByteArray name = QFile::encodeName(fifo);
    while (!stop) {
      // Succeeds only while some reader has the pipe open.
      const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        readerWaited = true;
        ::close(fd);
      }
      // Polls every 5 ms until stop is set.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });

  // The lists offer only what they can act on: the folder among the
  // directories, the link to a regular file among the files.
  {
    auto* d = dialog(kinds::OpenChann);
    QStringList files;
    for (int i = 0; i < d->File1->count(); ++i) files << d->File1->item(i)->text();
    // Only link.chann is offered: the pipe, the device link and the folder are left out, and
    // good.data lacks the suffix.
    EXPECT_EQ(files.join(' ').toStdString(), "link.chann");
    QStringList subs;
    for (int i = 0; i < d->Dir1->count(); ++i) {
      // Folder items carry their full path as user data, and only direct children of the test's
      // folder are kept.
      const QString path = d->Dir1->item(i)->data(Qt::UserRole).toString();
      if (QFileInfo(path).dir() == QDir(dir.path())) subs << QFileInfo(path).fileName();
    }
    EXPECT_EQ(subs.join(' ').toStdString(), "folder.chann");
  }

  const lk::RadioImage before = main.core.Radio_Data;
  for (const char* name : {"pipe.chann", "zero.chann", "folder.chann"}) {
    messages.clear();
    auto* d = dialog(kinds::OpenChann);
    confirmName(d, name);
    ASSERT_EQ(messages.shown.size(), 1u) << name;
    // All three names give the read-failure text, not the parse or success text, and the image
    // stays unchanged.
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("信道参数文件读取失败 ！")) << name;
    EXPECT_TRUE(main.host().isOpen(kinds::OpenChann)) << name;
    EXPECT_EQ(main.core.Radio_Data, before) << name;
  }
  stop = true;
  // The thread must be joined before it goes out of scope, because destroying a joinable
  // std::thread calls std::terminate, and the lambda uses these locals by reference.
  guard.join();
  // No open ever waited on the pipe, so the check excluded it before opening.
  EXPECT_FALSE(readerWaited);

  messages.clear();
  confirmName(dialog(kinds::OpenChann), "link.chann");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, QStringLiteral("信道参数从文件调入成功 ！"));
  EXPECT_EQ(main.core.Radio_Data, good);
}

TEST_F(FileFixture, AFailedSaveIsReportedAndNothingIsWritten) {
  // The shown directory is replaced by a plain file: nothing can be created
  // below it, whatever the rights of the user.
  ASSERT_TRUE(QDir(dir.path()).mkdir("gone"));
  auto* d = dialog(kinds::SaveChann);
  // The dialog points at the folder while it still exists; then the folder is swapped for a plain
  // file.
  d->setDirectory(dir.filePath("gone"));
  ASSERT_TRUE(QDir(dir.path()).rmdir("gone"));
  QFile blocker(dir.filePath("gone"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.write("old");
  blocker.close();
  confirmName(d, "x.chann");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Exclamation);
  // Creating gone/x.chann fails with ENOTDIR, whose system text closes the message.
  EXPECT_EQ(messages.shown[0].text, saveFailed("gone/x.chann", qt_error_string(ENOTDIR)));
  EXPECT_TRUE(main.host().isOpen(kinds::SaveChann));
  // The plain file keeps its contents.
  EXPECT_EQ(read(dir.filePath("gone")), "old");
}

// Without the right to write, the message names the file and says why, in
// either language; nothing is written and the dialog stays.
TEST_F(FileFixture, ASaveWithoutTheRightToWriteSaysWhichFileAndWhy) {
  testsupport::giveToPlainUser(dir.path());
  ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
  testsupport::giveToPlainUser(dir.filePath("locked"));
  testsupport::writeAll(dir.filePath("kept.chann"), "old");
  testsupport::giveToPlainUser(dir.filePath("kept.chann"));
  // kept.chann becomes read-only and locked loses its write bit, so the plain user can neither
  // overwrite the file nor create inside the folder.
  ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("kept.chann")).constData(), 0444), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("locked")).constData(), 0555), 0);
  {
    // The switch to the plain user lasts only for this scope.
    const testsupport::AsPlainUser user;
    for (const bool chinese : {true, false}) {
      // The switch happens once, before the second pass; the language then stays English.
      if (!chinese) main.command("Language_eng");
      for (const char* folder : {"", "locked"}) {
        // The top folder overwrites the existing kept.chann, and the locked folder tries a new
        // file.
        const QString name = *folder ? QStringLiteral("new.chann") : QStringLiteral("kept.chann");
        messages.clear();
        auto* d = dialog(kinds::SaveChann);
        // dir.filePath("") is the test's folder itself.
        d->setDirectory(dir.filePath(folder));
        confirmName(d, name);
        ASSERT_EQ(messages.shown.size(), 1u) << folder;
        EXPECT_EQ(
            messages.shown[0].text.toStdString(),
            saveFailed(*folder ? QString::fromLatin1(folder) + "/" + name : name, qt_error_string(EACCES), chinese)
                .toStdString());
        EXPECT_TRUE(main.host().isOpen(kinds::SaveChann)) << folder;
      }
    }
  }
  // Write permission is given back after the plain-user scope ends.
  ASSERT_EQ(::chmod(QFile::encodeName(dir.filePath("locked")).constData(), 0755), 0);
  EXPECT_EQ(read(dir.filePath("kept.chann")), "old");
  EXPECT_TRUE(QDir(dir.filePath("locked")).isEmpty());
}

// The disk takes no more bytes. A channel file of zeros fits Qt's 16 KiB
// write buffer, the usual one of 255s does not; either way the save fails as
// such, the dialog stays, the old file is whole and a new name gets no file.
TEST_F(FileFixture, ASaveTheDiskCannotHoldKeepsTheOldFile) {
  const QByteArray oldBytes = "the old file";
  {
    QFile f(dir.filePath("old.chann"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(oldBytes);
  }
  for (const std::uint8_t fill : {std::uint8_t{0}, std::uint8_t{255}}) {
    main.core.Radio_Data.fill(fill);
    // Checks what the comment above states: the image of zeros serializes under 16 KiB, the image
    // of 255s does not.
    ASSERT_EQ(lk::writeChannFile(main.core.Radio_Data).size() < 16 * 1024, fill == 0);
    for (const char* name : {"old.chann", "new.chann"}) {
      messages.clear();
      auto* d = dialog(kinds::SaveChann);
      {
        // The cap holds only while Confirm runs, so later checks can read and list files normally.
        testsupport::FileSizeCap full(0);
        confirmName(d, name);
      }
      ASSERT_EQ(messages.shown.size(), 1u) << name;
      // Both images and both names fail with EFBIG.
      EXPECT_EQ(messages.shown[0].text, saveFailed(name, qt_error_string(EFBIG))) << int(fill) << name;
      EXPECT_TRUE(main.host().isOpen(kinds::SaveChann));
      // The dialog stays with its save title.
      EXPECT_EQ(d->frame()->windowTitle(), QStringLiteral("保存信道参数文件"));
    }
  }
  EXPECT_EQ(read(dir.filePath("old.chann")), oldBytes);
  // Hidden files are listed as well, so no leftover file and no new.chann exists beside old.chann.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString(), "old.chann");
}

// Every byte reaches the disk, which then fails to store them: the save
// is reported as failed, not as done, and the old file stays.
TEST_F(FileFixture, ASaveTheDiskFailsToStoreIsNotReportedAsSaved) {
  testsupport::writeAll(dir.filePath("old.chann"), "the old file");
  auto* d = dialog(kinds::SaveChann);
  {
    // The EIO failure is active only while the save runs.
    testsupport::FailingDiskFlush disk(EIO);
    confirmName(d, "old.chann");
  }
  ASSERT_EQ(messages.shown.size(), 1u);
  // The failure is reported with the EIO text, not as saved.
  EXPECT_EQ(messages.shown[0].text, saveFailed("old.chann", qt_error_string(EIO)));
  EXPECT_TRUE(main.host().isOpen(kinds::SaveChann));
  EXPECT_EQ(read(dir.filePath("old.chann")), "the old file");
  // No other file, hidden or not, is left beside old.chann.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString(), "old.chann");
}

// A pipe, a link to a device and a folder are refused before anything is
// written and stay what they were; a link to a regular file saves into it.
TEST_F(FileFixture, SavingOverWhatIsNotARegularFileIsRefused) {
  // A device in the test's folder, for the link below.
  const QString device = testsupport::nullDevice(dir.path());
  const QString fifo = dir.filePath("pipe.chann");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(device, dir.filePath("null.chann")));
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.chann"));
  // The link is made before real.data exists; the write below then gives it a target holding
  // "old".
  ASSERT_TRUE(QFile::link(dir.filePath("real.data"), dir.filePath("link.chann")));
  {
    QFile f(dir.filePath("real.data"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  const auto entries = [this] {
    // System is included so the pipe and the device link also appear in the listing.
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).join(' ').toStdString();
  };
  const std::string before = entries();
  {
    // touched() tells whether anything opened the pipe while the guard was in scope.
    testsupport::FifoGuard guard(fifo);
    for (const char* name : {"pipe.chann", "null.chann", "folder.chann"}) {
      messages.clear();
      auto* d = dialog(kinds::SaveChann);
      confirmName(d, name);
      ASSERT_EQ(messages.shown.size(), 1u) << name;
      // The reason here is the dialog's own text, not a system error string.
      EXPECT_EQ(messages.shown[0].text, saveFailed(name, QStringLiteral("Not a regular file"))) << name;
      EXPECT_TRUE(main.host().isOpen(kinds::SaveChann)) << name;
    }
    // In English the same refusal uses the English texts and title.
    main.command("Language_eng");
    messages.clear();
    confirmName(dialog(kinds::SaveChann), "pipe.chann");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, saveFailed("pipe.chann", QStringLiteral("Not a regular file"), false));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Operate prompt"));
    EXPECT_FALSE(guard.touched());
  }
  // Nothing in the folder was added, removed or replaced.
  EXPECT_EQ(entries(), before);
  EXPECT_TRUE(testsupport::isFifo(fifo));
  EXPECT_TRUE(testsupport::isCharDevice(device));
  EXPECT_TRUE(testsupport::isLinkTo(dir.filePath("null.chann"), device));
  EXPECT_TRUE(QDir(dir.filePath("folder.chann")).isEmpty());
  EXPECT_EQ(read(dir.filePath("real.data")), "old");

  messages.clear();
  confirmName(dialog(kinds::SaveChann), "link.chann");
  ASSERT_EQ(messages.shown.size(), 1u);
  // The language is still English, so success uses the English text.
  EXPECT_EQ(messages.shown[0].text, QStringLiteral("Complete storing channel parameter."));
  EXPECT_EQ(read(dir.filePath("real.data")).toStdString(), lk::writeChannFile(main.core.Radio_Data));
  // The save wrote through the link into real.data, and the link itself remains a link.
  EXPECT_TRUE(testsupport::isLinkTo(dir.filePath("link.chann"), dir.filePath("real.data")));
}

TEST_F(FileFixture, MenuFileDialogsOnlyCheckTheName) {
  auto* d = dialog(kinds::SaveMenu);
  // The menu dialog proposes its own suffix.
  EXPECT_EQ(d->Text1->text(), QStringLiteral("*.menu"));
  // A channel-file suffix is refused with one message.
  confirmName(d, "opt.chann");
  ASSERT_EQ(messages.shown.size(), 1u);
  confirmName(d, "opt.MENU");
  // The upper-case suffix is accepted. Last_File gets the name as typed, with no folder.
  EXPECT_EQ(main.core.Last_File, "opt.MENU");
  EXPECT_FALSE(main.host().isOpen(kinds::SaveMenu));
  // The menu dialog only checks the name: it closes without writing a file and without a further
  // message.
  EXPECT_FALSE(QFile::exists(dir.filePath("opt.MENU")));
  EXPECT_EQ(messages.shown.size(), 1u);
}

}  // namespace
