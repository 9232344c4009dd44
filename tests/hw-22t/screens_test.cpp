// Every window can be reached on common screens under the fonts desktops
// hand the program: the child windows lie in the client area or the area
// scrolls to each of their controls, the modal windows lie on the screen, no
// text is cut and the designs' columns stay lined up.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

#include "hw-22t/editors/channel_form.h"
#include "hw-22t/editors/editor_windows.h"
#include "hw-22t/editors/frm_memory_map.h"
#include "hw-22t/link/link_windows.h"
#include "hw-22t/ui/frm_show_hide.h"
#include "hw-22t/ui/ini_settings.h"
#include "hw-22t/ui/mdi_form.h"
#include "platform/message_box.h"
#include "tests/support/focus_view.h"
#include "tests/support/screen_reach.h"
#include "tests/support/user_input.h"
#include "tools/hw22_sim/sim_line.h"
#include "ui/ui_fixture.h"

namespace {

// HW-22T as it starts in `language` (0 English, 1 Chinese), with a
// simulated radio on its port.
struct Program {
  explicit Program(int language) {
    auto settings = std::make_unique<hw::IniSettingsStore>(dir.filePath(QStringLiteral("settings.ini")));
    settings->write("Language", std::to_string(language));
    main = std::make_unique<hw::MDIForm1>(std::move(settings));
    hw::registerEditorWindows(*main);
    hw::registerLinkWindows(*main, services);
    main->startUp();
    QApplication::processEvents();
  }
  hw::ChannelForm& grid() { return static_cast<hw::ChannelForm&>(main->channelWindow()); }
  // The child windows, all open at once as the user may have them.
  struct Child {
    const char* name;
    QMdiSubWindow* frame;
  };
  std::vector<Child> openChildWindows() {
    main->ToolClick(QStringLiteral("miFunctionSet"));
    main->ToolClick(QStringLiteral("miBatchEdit"));
    QTest::mousePress(grid().Command1, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    QApplication::processEvents();
    // The memory map opened afresh over a memory whose every column holds
    // every byte value (row r, column c holds 17 r + c), so that each column
    // must have room for the widest of them.
    for (std::size_t i = 0; i < main->core.RadioMemory.size(); ++i) {
      main->core.RadioMemory[i] = static_cast<std::uint8_t>(i + i / 16);
    }
    main->host().openFresh(QStringLiteral("frmMemoryMap"));
    QApplication::processEvents();
    return {
        {"channel", grid().frame()},
        {"function settings", main->host().window(hw::kinds::FunctionSet)->frame()},
        {"batch", main->host().window(hw::kinds::Batch)->frame()},
        {"memory map", main->host().window(QStringLiteral("frmMemoryMap"))->frame()},
    };
  }

  QTemporaryDir dir;
  platform::RecordingMessages messages;
  platform::VirtualClock clock;
  hw22sim::RadioCore radio;
  hw22sim::SimLine line{clock, radio};
  hw::LinkServices services{[this] { return line.makePort(); }, &clock};
  std::unique_ptr<hw::MDIForm1> main;
};

// The main window opens at its own size unless the channel window needs
// more; then it is just as wide as that needs, centred within the screen.
// The channel window stands whole in the client area, title-bar buttons and
// the grid's scroll bar with it; its height is 95 % of the client's. Where
// the grid is held narrower than its columns, it scrolls sideways: the arrow
// keys bring the last column into view. Answers whether the grid was held.
bool checkChannelWindow(Program& p) {
  const QSize screen = QGuiApplication::primaryScreen()->size();
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  hw::MDIForm1& main = *p.main;
  QMdiArea* area = main.mdiArea();
  hw::ChannelForm& grid = p.grid();
  QMdiSubWindow* channel = grid.frame();
  EXPECT_NE(channel, nullptr);
  if (!channel) return false;

  const int ownWidth = std::min(static_cast<int>(screen.height() * 0.75) / 2 * 3, available.width());
  const QRect outer = main.frameGeometry();
  const QRect view = area->viewport()->rect();
  EXPECT_GE(outer.width(), ownWidth);
  if (outer.width() > ownWidth) {
    EXPECT_EQ(channel->width(), view.width());
    EXPECT_TRUE(available.contains(outer));
    EXPECT_LE(std::abs(outer.x() + outer.width() / 2 - (available.x() + available.width() / 2)), 1);
  }
  EXPECT_TRUE(view.contains(channel->geometry()))
      << channel->width() << "x" << channel->height() << " in " << view.width() << "x" << view.height();
  EXPECT_LE(std::abs(channel->height() - 0.95 * area->height()), 1.0) << channel->height() << " of " << area->height();
  hw::ChannelTable* table = grid.ChannelGrid;
  EXPECT_TRUE(grid.rect().contains(table->geometry()));
  QScrollBar* bar = table->verticalScrollBar();
  EXPECT_TRUE(bar->isVisibleTo(&grid));
  EXPECT_TRUE(view.contains(QRect(bar->mapTo(area->viewport(), QPoint(0, 0)), bar->size())));
  for (int c = 0; c < table->columnCount(); ++c) {
    const QString title = table->model()->headerData(c, Qt::Horizontal).toString();
    // Column 0's title stands over the fixed column of channel numbers.
    const int width = c == 0 ? table->numberWidth() : table->columnWidth(c);
    EXPECT_LE(table->fontMetrics().horizontalAdvance(title), width) << title.toStdString();
  }

  const bool held = table->viewport()->width() < table->horizontalHeader()->length();
  // Only a main window that already spans the screen holds its grid.
  if (held) {
    EXPECT_EQ(outer.width(), available.width()) << "grid held in a main window the screen could widen";
    EXPECT_TRUE(table->horizontalScrollBar()->isVisibleTo(&grid));
    table->setFocus();
    for (int c = 1; c < table->columnCount() - 1; ++c) QTest::keyClick(table, Qt::Key_Right);
    QApplication::processEvents();
    EXPECT_EQ(table->currentColumn(), table->columnCount() - 1);
    EXPECT_TRUE(table->viewport()->rect().contains(table->visualRect(table->currentIndex())));
    EXPECT_GT(table->horizontalScrollBar()->value(), 0);
  }
  return held;
}

class Screens : public ::testing::TestWithParam<std::tuple<testsupport::DesktopFont, int>> {};

TEST_P(Screens, EveryWindowIsWithinReachAndShowsItsTexts) {
  const QSize screen = testsupport::requestedScreen();
  ASSERT_FALSE(screen.isEmpty()) << "run through CTest, which sets the screen size";
  ASSERT_EQ(QGuiApplication::primaryScreen()->size(), screen);
  const auto& [desktopFont, language] = GetParam();
  const testsupport::ScopedDesktopFont font(desktopFont);
  ASSERT_EQ(font.missing(), "");

  Program p(language);
  hw::MDIForm1& main = *p.main;
  QMdiArea* area = main.mdiArea();
  checkChannelWindow(p);

  // The menus, with the test-mode entry its gesture shows.
  QTest::mousePress(main.statusBarWidget(), Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, QPoint(4, 4));
  EXPECT_EQ(testsupport::cutMenuEntry(&main), "");

  for (const auto& c : p.openChildWindows()) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.frame, nullptr);
    EXPECT_EQ(testsupport::outOfReach(area, c.frame), "");
    EXPECT_EQ(testsupport::formFaults(c.frame->widget()), "");
  }

  EXPECT_EQ(testsupport::cutText(main.statusBarWidget()), "");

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
      SCOPED_TRACE(seen.toStdString());
      EXPECT_TRUE(desktop.contains(w->frameGeometry()));
      EXPECT_EQ(testsupport::formFaults(w), "");
      w->close();
    });
    open();
    EXPECT_FALSE(seen.isEmpty());
  }
  hwtest::cancelModalWatchers();

  // The login box's message for a wrong code, then every message the run
  // showed, each in the box the program shows it in.
  hwtest::whenModal([&](QWidget* w) {
    auto* login = qobject_cast<hw::frmShowHide*>(w);
    ASSERT_NE(login, nullptr);
    QTest::keyClicks(login->txtPassword, QStringLiteral("1"));
    login->CmdOK->click();
    login->CmdCancel->click();
  });
  main.LoginGesture();
  hwtest::cancelModalWatchers();
  ASSERT_FALSE(p.messages.shown.empty());
  EXPECT_EQ(p.messages.shown.back().title, QString());
  for (const platform::Message& m : p.messages.shown) {
    const std::unique_ptr<QMessageBox> box = platform::messageBox(&main, m);
    box->show();
    EXPECT_EQ(testsupport::cutMessageBox(box.get()), "");
  }
}

TEST(HeldChannelWindow, AScreenTooNarrowForTheChannelWindowHoldsItToTheClientAndItsGridScrolls) {
  ASSERT_FALSE(testsupport::requestedScreen().isEmpty()) << "run through CTest, which sets the screen size";
  const testsupport::ScopedDesktopFont font({"very large", QStringLiteral("DejaVu Sans"), 20});
  ASSERT_EQ(font.missing(), "");
  Program p(0);
  EXPECT_EQ(p.main->frameGeometry().width(), QGuiApplication::primaryScreen()->availableGeometry().width());
  EXPECT_TRUE(checkChannelWindow(p));
}

// The client area shows scroll bars only while a shown child window reaches
// past it: not over a hidden channel window, whatever else is open.
TEST(ClientArea, ShowsScrollBarsOnlyWhileAShownChildWindowReachesPastIt) {
  ASSERT_FALSE(testsupport::requestedScreen().isEmpty()) << "run through CTest, which sets the screen size";
  Program p(0);
  hw::MDIForm1& main = *p.main;
  QMdiArea* area = main.mdiArea();
  QMdiSubWindow* channel = p.grid().frame();
  ASSERT_NE(channel, nullptr);
  const auto bars = [area] {
    QApplication::processEvents();
    return QString("%1 %2").arg(area->horizontalScrollBar()->isVisible()).arg(area->verticalScrollBar()->isVisible());
  };
  EXPECT_EQ(bars(), "0 0");

  // The channel window moved half out of the area, as a drag leaves it.
  channel->move(channel->pos() + QPoint(area->viewport()->width() / 2, area->viewport()->height() / 2));
  EXPECT_EQ(bars(), "1 1");

  main.ToolClick(QStringLiteral("miCH-Information"));
  ASSERT_TRUE(channel->isHidden());
  EXPECT_EQ(bars(), "0 0");
  main.ToolClick(QStringLiteral("miFunctionSet"));
  EXPECT_EQ(bars(), "0 0");
  main.ToolClick(QStringLiteral("miCH-Information"));
  ASSERT_FALSE(channel->isHidden());
  EXPECT_EQ(bars(), "1 1");
  p.grid().Command1->click();  // the channel window's Close only hides it
  ASSERT_TRUE(channel->isHidden());
  EXPECT_EQ(bars(), "0 0");
}

// In a child window larger than the client area, which then scrolls, the
// keys never leave the focus or a grid's current cell out of sight: Tab from
// control to control, and the keys that move through a grid.
TEST_P(Screens, KeysNeverLeaveTheFocusOutOfSight) {
  ASSERT_FALSE(testsupport::requestedScreen().isEmpty()) << "run through CTest, which sets the screen size";
  const auto& [desktopFont, language] = GetParam();
  const testsupport::ScopedDesktopFont font(desktopFont);
  ASSERT_EQ(font.missing(), "");
  Program p(language);
  QMdiArea* area = p.main->mdiArea();
  const std::vector<Program::Child> children = p.openChildWindows();
  auto* map = qobject_cast<hw::frmMemoryMap*>(p.main->host().window(QStringLiteral("frmMemoryMap")));
  ASSERT_NE(map, nullptr);

  // Down from the top row, as far as a user goes to reach row 3D: each row
  // it marks shows, and the address label names it.
  map->msgMemory->setFocus();
  std::string hidden;
  for (int i = 1; i <= 61 && hidden.empty(); ++i) {
    testsupport::typeIntoWindow(map, {QKeyCombination(Qt::Key_Down)});
    if (const std::string out = testsupport::focusOutOfView(area); !out.empty()) {
      hidden = "Down " + std::to_string(i) + ": " + out;
    }
  }
  EXPECT_EQ(hidden, "");
  EXPECT_EQ(map->lblAddr->text(), QStringLiteral("3D0"));
  // Where the area scrolls, a key that moves nothing (Left in column 0)
  // leaves it where the user dragged it; the next key that moves the cell
  // brings the cell back.
  if (QScrollBar* bar = area->verticalScrollBar(); bar->isVisible()) {
    testsupport::typeIntoWindow(map, {QKeyCombination(Qt::ControlModifier, Qt::Key_Home)});
    testsupport::dragScrollBar(bar, bar->height());
    ASSERT_EQ(bar->value(), bar->maximum());
    ASSERT_NE(testsupport::focusOutOfView(area), "");
    testsupport::typeIntoWindow(map, {QKeyCombination(Qt::Key_Left)});
    EXPECT_EQ(bar->value(), bar->maximum());
    testsupport::typeIntoWindow(map, {QKeyCombination(Qt::Key_Right)});
    EXPECT_EQ(testsupport::focusOutOfView(area), "");
  }

  for (const auto& c : children) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(testsupport::gridKeysOutOfView(area, c.frame), "");
    EXPECT_EQ(testsupport::tabOutOfView(area, c.frame), "");
  }
}

std::string settingName(const ::testing::TestParamInfo<Screens::ParamType>& info) {
  return testsupport::testName(std::get<0>(info.param)) + (std::get<1>(info.param) == 1 ? "_Chinese" : "_English");
}

INSTANTIATE_TEST_SUITE_P(DesktopFonts, Screens,
                         ::testing::Combine(::testing::ValuesIn(testsupport::desktopFonts()), ::testing::Values(0, 1)),
                         settingName);

}  // namespace
